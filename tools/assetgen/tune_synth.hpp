#pragma once

#include <cstdint>
#include <vector>

#include "tunes.hpp"

namespace lumora::assetgen {

inline constexpr int kSampleRate = 44100;

// A few seconds of music as mono 16-bit samples. Notes that ring past the end wrap round to
// the start, so the stream loops without a click.
std::vector<std::int16_t> synthesiseTune(Tune tune);

}  // namespace lumora::assetgen
