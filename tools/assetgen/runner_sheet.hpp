#pragma once

#include <filesystem>

#include "text_label.hpp"

namespace lumora::assetgen {

// The running animation of one character: twelve frames of its run cycle, edge to edge, with
// the descriptor beside it (same base name, .json).
void writeRunnerSheet(int character, const std::filesystem::path& sheet, FontBook& fonts);
// Seven frames of dust kicked up at top speed.
void writeSmokeSheet(const std::filesystem::path& sheet);

}  // namespace lumora::assetgen
