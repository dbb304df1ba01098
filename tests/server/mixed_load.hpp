#pragma once

#include <functional>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server::testing {

// Runs every job on a thread of its own, released together.
void together(const std::vector<std::function<void()>>& jobs);

// Many clients of the demo player at once through `port`, mixing everything that moves coins and
// tools: purchases, donations, tool sends, water, mission hand-ins, one request served by two
// friends. Expects every coin and tool the replies acknowledge in `storage`, and nothing else.
void expectMixedLoadLosesAndDoublesNothing(Storage& storage, unsigned short port,
                                           const std::string& token);

}  // namespace lumora::server::testing
