#pragma once

#include <span>
#include <string>

namespace lumora::assetgen {

// What a tool's picture shows.
enum class ToolLook {
  Toothbrush,
  Toothpaste,
  Floss,
  Mouthwash,
  Cup,
  Mirror,
  TongueScraper,
  InterdentalBrush,
  ElectricBrush,
  RunningShoes,
  SaltDrink,
  SunHat,
  CoolTowel,
  WaterBottle,
  Headband,
  Stopwatch,
};

// A tool of the game server's catalogue: kind 1 dental care, 2 item.
struct CatalogueTool {
  int id;
  int kind;
  const char* name;
  ToolLook look;
};

// The catalogue in the order of the server's content file. The shop names a slot's picture by
// its place among the tools of its kind, the bag by the tool's id, so both follow this list.
std::span<const CatalogueTool> toolCatalogue();
const CatalogueTool* catalogueTool(int id);

}  // namespace lumora::assetgen
