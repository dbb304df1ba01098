#pragma once

#include <string>

namespace lumora::panel {

// The shop draws a slot by its place across the pages of its kind: slot s (1 to 4) of page p
// shows picture n = (p - 1) x 4 + s, "assets/obj/" + n + "_" + type + ".png".
std::string shopPicture(int page, int slot, int type);

// The bag draws a tool below 16 by its id and kind, a later one by the 16th and 17th characters
// of its picture path ("images/special/NN.png" gives "assets/obj/NN.png"); "" when that path is
// too short to name one.
std::string bagPicture(const std::string& toolid, const std::string& pic, int type);

}  // namespace lumora::panel
