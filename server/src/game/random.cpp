#include "game/random.hpp"

#include <numeric>

namespace lumora::server {

std::uint64_t SeededRandom::below(std::uint64_t n) {
  // Values under 2^64 mod n are thrown back, so every remainder is equally likely.
  const std::uint64_t skip = (0 - n) % n;
  const std::lock_guard lock(mutex_);
  for (;;) {
    const std::uint64_t x = engine_();
    if (x >= skip) return x % n;
  }
}

std::uint64_t systemSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::vector<std::size_t> drawPositions(std::size_t size, std::size_t count, RandomSource& random) {
  std::vector<std::size_t> positions(size);
  std::iota(positions.begin(), positions.end(), std::size_t{0});
  count = std::min(count, size);
  // The first steps of a Fisher-Yates shuffle.
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t j = i + static_cast<std::size_t>(random.below(size - i));
    std::swap(positions[i], positions[j]);
  }
  positions.resize(count);
  return positions;
}

}  // namespace lumora::server
