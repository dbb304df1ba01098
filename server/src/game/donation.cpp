/*
 * Accepts a donation count only above zero and within what is held.
 */
#include "game/donation.hpp"

namespace lumora::server {

bool canDonate(std::int64_t held, std::int64_t num) {
  return num > 0 && held >= num;
}

}  // namespace lumora::server
