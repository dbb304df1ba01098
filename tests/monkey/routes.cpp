/*
 * Holds the ways into the game as one fixed table and gives callers a read-only view of it, with
 * nothing copied.
 */
#include "routes.hpp"

namespace monkey {

namespace {

const Route kRoutes[] = {
    {"a player mid-run", "100000000000001"},
    {"a newcomer who signs up", "100000000000002"},
    {"a player without a runner", "100000000000013"},
    {"a player whose run is over", "100000000000010"},
    {"a player who does not like the page", "100000000000006"},
    {"a refused sign-in", "999999999999999"},
    {"a closed campaign", "100000000000001", true},
};

}  // namespace

std::span<const Route> routes() {
  // The table is static, so the view stays valid for the whole run.
  return kRoutes;
}

}  // namespace monkey
