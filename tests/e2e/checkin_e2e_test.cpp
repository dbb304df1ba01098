// The built app against the real game server's demo world, as a runner who has reached the
// check-in place of the stretch: the check-in button stands in the right-hand column clear of
// the button above it and of the friends running beside the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "end_to_end.hpp"

namespace e2e {
namespace {

#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER) && \
    defined(LUMORA_E2E_SCREENSHOTS)

using nlohmann::json;

const std::string kAtCheckin = "100000000000003";  // วิชัย: past the middle of his stretch
// A runner's sheet draws its figure within this many of its frame's pixels either side of the
// frame's middle; the frame's clear margins may overlap anything.
constexpr double kFigureHalfWidthPx = 45;

struct Box {
  double x, y, w, h;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

Box boxOf(const json& n) {
  return {n["x"].get<double>(), n["y"].get<double>(), n["width"].get<double>(),
          n["height"].get<double>()};
}

bool overlap(const Box& a, const Box& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

class CheckinEndToEnd : public EndToEnd, public ::testing::WithParamInterface<const char*> {
 protected:
  // The drawn part of a runner's sprite, from its frame's width in the sheet's descriptor.
  static Box figureOf(const json& sprite) {
    std::string sheet = sprite["image"].get<std::string>();
    sheet.replace(sheet.size() - 4, 4, ".json");
    std::ifstream in(std::filesystem::path(LUMORA_E2E_LUMORA).parent_path() / sheet);
    const json descriptor = json::parse(in);
    const double framePx = descriptor["frames"][0]["textureRect"]["width"].get<double>();
    const Box frame = boxOf(sprite);
    const double half = kFigureHalfWidthPx * frame.w / framePx;
    return {frame.x + frame.w / 2 - half, frame.y, 2 * half, frame.h};
  }
};

TEST_P(CheckinEndToEnd, TheButtonStandsClearOfTheColumnAndTheFriends) {
  const std::string base = startDemoServer(LUMORA_E2E_LUMORA_SERVER);
  ASSERT_FALSE(base.empty()) << "lumora-server did not come up";
  startRunning(LUMORA_E2E_LUMORA, base, kAtCheckin, {"--screen", GetParam()});
  if (HasFatalFailure()) return;
  command({{"cmd", "advance"}, {"ms", 1000}});
  settle();

  json checkin, message;
  std::vector<json> runners;
  for (const auto& n : shownNodes()) {
    if (n.value("id", json()) == "btn_checkin") checkin = n;
    if (n.value("id", json()) == "btn_message") message = n;
    const std::string image = n.value("image", "");
    if (n.value("type", "") == "sprite" && image.rfind("assets/char/char", 0) == 0)
      runners.push_back(n);
  }
  ASSERT_TRUE(checkin.is_object()) << "the check-in place is reached: its button shows";
  EXPECT_TRUE(checkin.value("enabled", false));
  ASSERT_TRUE(message.is_object());
  const Box button = boxOf(checkin);
  EXPECT_FALSE(overlap(button, boxOf(message))) << "the check-in button touches the message one";
  EXPECT_GE(button.y - boxOf(message).bottom(), 2.0) << "no gap under the message button";
  ASSERT_EQ(runners.size(), 3u) << "the player and two friends";
  for (const auto& r : runners) {
    EXPECT_FALSE(overlap(figureOf(r), button)) << r["image"] << " runs under the check-in button";
  }

  // Beside the tour's folders, which each tour clears when it starts.
  const auto shots = std::filesystem::path(LUMORA_E2E_SCREENSHOTS) / "checkin";
  std::filesystem::create_directories(shots);
  const auto file = shots / (std::string(GetParam()) + ".png");
  EXPECT_EQ(command({{"cmd", "screenshot"}, {"path", file.string()}})["path"], file.string());
  EXPECT_EQ(quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CheckinEndToEnd,
                         ::testing::Values("540x960", "1080x2340", "720x1280", "1440x3200",
                                           "1536x2048"),
                         [](const auto& info) { return std::string(info.param); });

#endif
}  // namespace
}  // namespace e2e
