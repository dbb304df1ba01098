#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "game/random.hpp"

namespace lumora::server::testing {

// Answers the given numbers in turn, so a test says exactly what is drawn.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::uint64_t> values) : values_(std::move(values)) {}
  std::uint64_t below(std::uint64_t n) override {
    if (next_ >= values_.size()) throw std::logic_error("the script has run out");
    const std::uint64_t v = values_[next_++];
    if (v >= n) throw std::logic_error("a scripted number out of range");
    return v;
  }

 private:
  std::vector<std::uint64_t> values_;
  std::size_t next_ = 0;
};

}  // namespace lumora::server::testing
