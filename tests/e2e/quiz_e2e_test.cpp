// The quizzes of the demo player's province on the real game server: the slogan quiz answered
// and the knowledge card shared through the Facebook stand-in, as a QA script would drive them.
#include <gtest/gtest.h>

#include "end_to_end.hpp"

namespace e2e {
namespace {

#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

class QuizEndToEnd : public EndToEnd {};

// The demo player runs in สมุทรสงคราม, whose slogan misses "หอยหลอด", the second answer.
TEST_F(QuizEndToEnd, TheSloganQuizAndTheKnowledgeCardPayTheirCoins) {
  const std::string base = startDemoServer(LUMORA_E2E_LUMORA_SERVER);
  ASSERT_FALSE(base.empty()) << "lumora-server did not come up";
  ASSERT_TRUE(startApp(LUMORA_E2E_LUMORA, base).started());
  auto coins = [&] { return me()["coin"].get<long>(); };

  settle();
  ASSERT_EQ(tap("startButton"), "startButton");
  settle();
  ASSERT_EQ(screen(), "playGame");
  if (shown("popupDaily")) tap("backButton");
  const long start = coins();

  ASSERT_TRUE(shown("btn_slogan"));
  ASSERT_EQ(tap("btn_slogan"), "btn_slogan");
  ASSERT_EQ(tap("bButton"), "bButton");
  EXPECT_EQ(tap("aButton"), "popupLoad") << "the overlay takes a tap while the answer runs";
  settle();
  EXPECT_EQ(onlyAlert(), "ตอบถูก ได้รับเหรียญทอง 50");
  EXPECT_EQ(coins(), start + 50);
  EXPECT_FALSE(shown("btn_slogan"));
  EXPECT_FALSE(shown("popupSlogan"));

  ASSERT_TRUE(shown("btn_knowledge"));
  ASSERT_EQ(tap("btn_knowledge"), "btn_knowledge");
  ASSERT_EQ(tap("shareButton"), "shareButton");
  settle();
  EXPECT_EQ(onlyAlert(), "แชร์เรียบร้อยแล้ว ได้รับเหรียญทอง 50");
  EXPECT_EQ(coins(), start + 100);
  EXPECT_FALSE(shown("btn_knowledge"));
  EXPECT_FALSE(shown("popupKnowledge"));
  EXPECT_EQ(tap("btn_drink"), "btn_drink") << "the run screen is usable again";
  settle();
  EXPECT_EQ(onlyAlert(), "ดื่มน้ำแล้วสดชื่นจังเลย");
  EXPECT_EQ(quit(), 0);
}

#endif
}  // namespace
}  // namespace e2e
