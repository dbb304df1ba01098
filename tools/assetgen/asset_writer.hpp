#pragma once

#include <filesystem>
#include <string>

#include "asset_entry.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

struct WriterSettings {
  std::filesystem::path root;  // the folder that receives assets/ and sound/
  std::string lame = "lame";   // the MP3 encoder to run
};

// Draws one manifest entry and writes it (with its descriptor, for sheets) under the root.
void writeAsset(const AssetEntry& entry, FontBook& fonts, const WriterSettings& settings);

}  // namespace lumora::assetgen
