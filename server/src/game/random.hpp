#pragma once

#include <cstdint>
#include <mutex>
#include <random>
#include <vector>

namespace lumora::server {

// Where the game's draws come from. The server seeds one at start; tests give a seed of their own
// or a scripted sequence, so what is drawn can be checked by value.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number from 0 to n - 1; n is at least 1.
  virtual std::uint64_t below(std::uint64_t n) = 0;
};

// A seeded generator that the server's threads share. One seed gives the same numbers with any
// compiler and library.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t below(std::uint64_t n) override;

 private:
  std::mutex mutex_;
  std::mt19937_64 engine_;
};

// A seed from the system's entropy.
std::uint64_t systemSeed();

// `count` distinct positions of `size`, in the order drawn; every choice is equally likely.
std::vector<std::size_t> drawPositions(std::size_t size, std::size_t count, RandomSource& random);

}  // namespace lumora::server
