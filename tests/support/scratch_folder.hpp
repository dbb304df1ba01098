#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace lumora::testing {

// A fresh folder of the test's own under the system's temporary folder, removed with all it
// holds when the object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "lumora-test") {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    // A name already taken (another test binary running at once) is never shared.
    do {
      path_ = base / (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
    } while (!std::filesystem::create_directories(path_));
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& part) const { return path_ / part; }

 private:
  std::filesystem::path path_;
};

}  // namespace lumora::testing
