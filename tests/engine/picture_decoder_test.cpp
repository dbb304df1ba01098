// The decoder's worker thread and files that are no pictures, as a broken download leaves them.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/sdl/picture_decoder.hpp"
#include "support/scratch_folder.hpp"

namespace engine::sdl {
namespace {

// Under the leak checker a worker that ends without freeing what SDL keeps for its errors fails
// the whole binary at exit.
TEST(PictureDecoderTest, FilesThatAreNoPicturesAreErrorsOnTheWorkerThread) {
  lumora::testing::ScratchFolder dir("lumora-decoder");
  const std::vector<std::pair<std::string, std::string>> files = {
      {"text.png", "<html>502 Bad Gateway</html>"},
      {"half.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20)},
      {"empty.jpg", ""},
  };
  std::vector<std::filesystem::path> paths;
  for (const auto& [name, bytes] : files) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    paths.push_back(dir / name);
  }
  {
    PictureDecoder decoder;
    decoder.ahead(paths);
    // Each one decoded by the worker before it is taken.
    for (const auto& path : paths) {
      for (int i = 0; i < 1000 && !decoder.ready(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ASSERT_TRUE(decoder.ready(path)) << path;
    }
    for (const auto& path : paths) {
      const DecodedPicture ahead = decoder.take(path);
      EXPECT_FALSE(ahead.pixels) << path;
      EXPECT_FALSE(ahead.error.empty()) << path;
    }
    EXPECT_EQ(decoder.waiting(), 0u);
  }
}

}  // namespace
}  // namespace engine::sdl
