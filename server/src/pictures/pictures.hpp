#pragma once

#include <string>

namespace lumora::server {

// Pictures made on request, the same every time for the same name: no binary file is kept.

// A Facebook-style profile picture of a user: a head and shoulders on a colour of its own.
std::string profilePicturePng(const std::string& userId, int width, int height);

// A game picture (a tool, a project): a framed emblem whose colours follow the name.
std::string emblemPicturePng(const std::string& name, int width, int height);

// A gold coin, for prizes of coins.
std::string coinPicturePng(int width, int height);

}  // namespace lumora::server
