#pragma once

#include <string>
#include <vector>

namespace lumora::assetgen {

// What the picture pages say: the game draws no text of its own on them.
enum class InfoBook { CampaignDetail, Prizes, HowToPlay };

std::vector<std::string> infoPageLines(InfoBook book, int page);

// The seven advice sites in the order of the doctor panel's link buttons.
std::vector<std::string> doctorSiteNames();

}  // namespace lumora::assetgen
