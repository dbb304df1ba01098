#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {

// Which downloaded pictures have landed since a renderer last looked: whoever writes a picture
// file marks it, so drawing never asks the file system whether one changed.
class PictureChanges {
 public:
  void mark(const std::filesystem::path& file) { marks_[file.string()] = ++generation_; }
  // Rises with every mark; unchanged means no picture changed.
  std::uint64_t generation() const { return generation_; }
  // The generation of the file's last mark; 0 when it was never marked.
  std::uint64_t markOf(const std::filesystem::path& file) const {
    const auto it = marks_.find(file.string());
    return it == marks_.end() ? 0 : it->second;
  }

 private:
  std::unordered_map<std::string, std::uint64_t> marks_;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
