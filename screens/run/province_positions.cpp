/*
 * Looks up where a province stands on its zone's map and how large flags are drawn there. Both
 * public functions go through zone(), which turns a zone id into its row of kZones or null. The
 * first and last ids of that row then decide whether the province belongs to the zone before
 * kPositions is read. The two tables depend on each other: kPositions is one flat list across the
 * zones, so the ranges must stay contiguous and in step with it.
 */
#include "screens/run/province_positions.hpp"

#include <array>

#include "app/app_data.hpp"

namespace lumora::map {

namespace {

struct ZoneRange {
  int first;
  int last;
  float flagScale;
};

// The crowded maps of zones 3 and 5 take smaller flags.
constexpr std::array<ZoneRange, 5> kZones{{
    {1, 20, AppData::resolutionScale - 0.2f},
    {21, 36, AppData::resolutionScale - 0.2f},
    {37, 56, AppData::resolutionScale - 0.3f},
    {57, 63, AppData::resolutionScale - 0.2f},
    {64, 77, AppData::resolutionScale - 0.3f},
}};

// By province id, 1 to 77.
constexpr std::array<MapPosition, 77> kPositions{{
    // Zone 1.
    {40, -67},
    {0, -70},
    {25, -45},
    {-20, -35},
    {-42, 82},
    {-78, 8},
    {-85, -55},
    {-138, -103},
    {-70, -140},
    {-12, -135},
    {-14, -107},
    {25, -130},
    {25, -110},
    {50, -95},
    {75, -130},
    {97, -110},
    {128, -87},
    {85, -77},
    {72, -65},
    {87, -48},
    // Zone 2.
    {-70, -70},
    {62, -167},
    {77, -112},
    {140, -87},
    {90, -5},
    {95, 45},
    {140, 105},
    {75, 102},
    {65, 150},
    {-5, 105},
    {-65, 52},
    {17, 27},
    {60, -40},
    {15, -55},
    {-50, -25},
    {-142, -52},
    // Zone 3.
    {-70, -20},
    {-146, -72},
    {-90, -72},
    {-42, -77},
    {-55, -109},
    {25, -130},
    {30, -87},
    {90, -92},
    {90, -42},
    {18, -43},
    {-28, 5},
    {22, 10},
    {65, 5},
    {108, 2},
    {138, 45},
    {75, 72},
    {16, 75},
    {-47, 92},
    {-122, 85},
    {-135, 10},
    // Zone 4.
    {-65, -52},
    {-30, -82},
    {8, -112},
    {40, -85},
    {50, -35},
    {68, 15},
    {-38, -15},
    // Zone 5.
    {-80, -42},
    {-18, -5},
    {15, 50},
    {65, 88},
    {120, 90},
    {140, 125},
    {94, 120},
    {0, 98},
    {-30, 60},
    {-75, 17},
    {-147, 40},
    {-137, -7},
    {-100, -95},
    {-55, -140},
}};

// Zone ids start at 1, so zone 5 is row 4. An id outside 1 to 5 gives null, which both callers
// turn into an empty result.
const ZoneRange* zone(int zoneid) {
  if (zoneid < 1 || zoneid > static_cast<int>(kZones.size())) return nullptr;
  return &kZones[static_cast<std::size_t>(zoneid - 1)];
}

}  // namespace

std::optional<MapPosition> provincePosition(int zoneid, int provinceid) {
  const ZoneRange* z = zone(zoneid);
  // The range check also keeps the index below within the table. Zone 2 with province 22 reads
  // index 21, {62, -167}; zone 2 with province 20 gives nothing, since that id lies in zone 1.
  if (!z || provinceid < z->first || provinceid > z->last) return std::nullopt;
  return kPositions[static_cast<std::size_t>(provinceid - 1)];
}

std::optional<float> flagScale(int zoneid) {
  const ZoneRange* z = zone(zoneid);
  if (!z) return std::nullopt;
  return z->flagScale;
}

}  // namespace lumora::map
