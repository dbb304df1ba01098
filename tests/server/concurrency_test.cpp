// Many clients of one player at once, mixing everything that moves coins and tools: every coin
// and tool the replies acknowledge is in the database, and nothing else is.
#include "mixed_load.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using ConcurrencyTest = ServerTest;

TEST_F(ConcurrencyTest, MixedRequestsOfOnePlayerLoseAndDoubleNothing) {
  expectMixedLoadLosesAndDoublesNothing(server_->storage(), port(), login(player));
}

}  // namespace
}  // namespace lumora::server::testing
