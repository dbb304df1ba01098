/*
 * Keeps the provinces in one table ordered by id and splits it into five zones by the first id of
 * each. Since a zone is an unbroken run of ids, both finding a province's zone and cutting out a
 * zone's spots need only those boundaries. Zones count from 1, so lookups subtract one.
 */
#include "zones.hpp"

#include <array>
#include <stdexcept>

namespace lumora::assetgen {

namespace {

// The sixth value is an end mark one past the last id, so zone 5 has an upper bound like the
// others.
constexpr std::array<int, 6> kFirstProvince{1, 21, 37, 57, 64, 78};

// Row i must hold id i + 1, because provinceSpots finds rows by position and does not check ids.
constexpr std::array<ProvinceSpot, 77> kSpots{{
    {1, 40, -67},    {2, 0, -70},     {3, 25, -45},    {4, -20, -35},  {5, -42, 82},
    {6, -78, 8},     {7, -85, -55},   {8, -138, -103}, {9, -70, -140}, {10, -12, -135},
    {11, -14, -107}, {12, 25, -130},  {13, 25, -110},  {14, 50, -95},  {15, 75, -130},
    {16, 97, -110},  {17, 128, -87},  {18, 85, -77},   {19, 72, -65},  {20, 87, -48},
    {21, -70, -70},  {22, 62, -167},  {23, 77, -112},  {24, 140, -87}, {25, 90, -5},
    {26, 95, 45},    {27, 140, 105},  {28, 75, 102},   {29, 65, 150},  {30, -5, 105},
    {31, -65, 52},   {32, 17, 27},    {33, 60, -40},   {34, 15, -55},  {35, -50, -25},
    {36, -142, -52}, {37, -70, -20},  {38, -146, -72}, {39, -90, -72}, {40, -42, -77},
    {41, -55, -109}, {42, 25, -130},  {43, 30, -87},   {44, 90, -92},  {45, 90, -42},
    {46, 18, -43},   {47, -28, 5},    {48, 22, 10},    {49, 65, 5},    {50, 108, 2},
    {51, 138, 45},   {52, 75, 72},    {53, 16, 75},    {54, -47, 92},  {55, -122, 85},
    {56, -135, 10},  {57, -65, -52},  {58, -30, -82},  {59, 8, -112},  {60, 40, -85},
    {61, 50, -35},   {62, 68, 15},    {63, -38, -15},  {64, -80, -42}, {65, -18, -5},
    {66, 15, 50},    {67, 65, 88},    {68, 120, 90},   {69, 140, 125}, {70, 94, 120},
    {71, 0, 98},     {72, -30, 60},   {73, -75, 17},   {74, -147, 40}, {75, -137, -7},
    {76, -100, -95}, {77, -55, -140},
}};

}  // namespace

// The first boundary above the id decides: 57 is not below 57 but is below 64, so it gives zone 4.
// Ids from 78 up throw.
int zoneOfProvince(int province) {
  for (int zone = 1; zone <= 5; ++zone)
    if (province < kFirstProvince[zone]) return zone;
  throw std::out_of_range("no zone holds province " + std::to_string(province));
}

std::string zoneName(int zone) {
  static const std::array<const char*, 5> names{"ภาคกลาง", "ภาคเหนือ", "ภาคตะวันออกเฉียงเหนือ",
                                                "ภาคตะวันออก", "ภาคใต้"};
  // at() throws for a zone outside 1 to 5; zone 0 becomes a huge unsigned index.
  return names.at(zone - 1);
}

Tone zoneTone(int zone) {
  constexpr std::array<Tone, 5> tones{Tone::Sunrise, Tone::Leaf, Tone::Gold, Tone::Sea,
                                      Tone::Water};
  return tones.at(zone - 1);
}

std::vector<ProvinceSpot> provinceSpots(int zone) {
  // The end is exclusive: zone 4 takes indices 56 to 62, ids 57 to 63.
  return {kSpots.begin() + (kFirstProvince.at(zone - 1) - 1),
          kSpots.begin() + (kFirstProvince.at(zone) - 1)};
}

}  // namespace lumora::assetgen
