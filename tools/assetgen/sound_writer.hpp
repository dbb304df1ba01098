#pragma once

#include <filesystem>
#include <string>

#include "tunes.hpp"

namespace lumora::assetgen {

// Synthesises a tune and encodes it to MP3 with the `lame` encoder.
void writeSound(Tune tune, const std::filesystem::path& mp3, const std::string& lame);

}  // namespace lumora::assetgen
