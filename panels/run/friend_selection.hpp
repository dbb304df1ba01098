#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace lumora::select_friends {

// The friends marked for a tool request, in the order they were marked, at most ten. Ids compare
// as text.
class FriendSelection {
 public:
  static constexpr std::size_t kMost = 10;
  enum class Tap { Marked, Unmarked, Ignored };

  // A tap on a friend marks or unmarks them; with ten marked nothing changes until the selection
  // is emptied, not even an unmarking.
  Tap tap(const std::string& friendid);
  bool has(const std::string& friendid) const;
  bool full() const { return ids_.size() == kMost; }
  void clear() { ids_.clear(); }
  const std::vector<std::string>& ids() const { return ids_; }
  // The ten friend fields of a request: the selection in its order, then empty values.
  std::array<std::string, kMost> fields() const;

 private:
  std::vector<std::string> ids_;
};

// How many of the tool to ask for: 1 to 10, moved one at a time.
class AskCount {
 public:
  static constexpr int kLeast = 1;
  static constexpr int kMost = 10;

  int value() const { return value_; }
  void up() {
    if (value_ < kMost) ++value_;
  }
  void down() {
    if (value_ > kLeast) --value_;
  }
  void reset() { value_ = kLeast; }

 private:
  int value_ = kLeast;
};

}  // namespace lumora::select_friends
