// The options panel of the title screen and its information pages.
#include <algorithm>

#include "engine/image.hpp"
#include "title_fixture.hpp"

namespace lumora::testing {
namespace {

// The ids menuEnabled() counts. Some of them, "backButton" for one, also name buttons inside the
// information panels, so an id alone does not say whose button it is.
const char* const kMenu[] = {"detailButton", "rulesButton",  "howtoButton", "rankingButton",
                             "donateButton", "doctorButton", "pageButton",  "backButton"};

class OptionTest : public TitleFixture {
 protected:
  // The panel is expected only after the member check has been answered, here with the default
  // member. The assertion ends this helper alone: a test that calls it runs on after a failure.
  void openOptions() {
    start();
    signIn("optionButton");
    answerMember(member());
    ASSERT_TRUE(panelShown("popupOption"));
  }
  // The cast is dereferenced unchecked, so popupOption has to be in the home view and has to be a
  // group.
  engine::Group& option() { return *dynamic_cast<engine::Group*>(homeView().find("popupOption")); }
  // Whether all eight menu buttons are enabled (true) or all disabled (false).
  bool menuEnabled() {
    int enabled = 0, found = 0;
    // The menu's own buttons, not those of the information panels it holds.
    for (const auto& child : option().children()) {
      // The cast gives null for a child that is not a button, such as a nested panel, and that
      // child is passed over.
      auto* b = dynamic_cast<engine::Button*>(child.get());
      if (!b || std::find(std::begin(kMenu), std::end(kMenu), b->id) == std::end(kMenu)) continue;
      ++found;
      if (b->enabled()) ++enabled;
    }
    // Without this count a missing or renamed button would go unnoticed: with none found, enabled
    // stays 0 and the menu would count as properly disabled.
    EXPECT_EQ(found, 8);
    // A mixed state fails the test and still returns false: 7 of 8 enabled is reported as such and
    // then read as disabled.
    EXPECT_TRUE(enabled == 0 || enabled == 8) << enabled << " of 8 enabled";
    return enabled == 8;
  }
  // The page picture a paged panel shows.
  std::string pageOf(const char* panel) {
    std::string file;
    auto* p = dynamic_cast<engine::Group*>(homeView().find(panel));
    // The picture sits one level down, in a child group of the panel. Buttons and other children
    // that are not groups are skipped, and the result stays "" when no image is found.
    for (const auto& child : p->children()) {
      auto* holder = dynamic_cast<engine::Group*>(child.get());
      if (!holder) continue;
      // Turning a page has to replace the picture: one left underneath the new one would make this
      // count 2.
      EXPECT_EQ(holder->children().size(), 1u) << "one page picture at a time";
      for (const auto& picture : holder->children()) {
        if (auto* image = dynamic_cast<engine::Image*>(picture.get())) file = image->file();
      }
    }
    return file;
  }
};

// The four information panels close with one and the same button.
TEST_F(OptionTest, EveryInformationPanelClosesWithTheSameButton) {
  openOptions();
  // Same picture and scale, but not the same id: the doctor panel's close button is called
  // backButton.
  const std::pair<const char*, const char*> closes[] = {{"popupCampaigndetail", "gobackButton"},
                                                        {"popupPrize", "gobackButton"},
                                                        {"popupHowtoplay", "gobackButton"},
                                                        {"popupTalkdoctor", "backButton"}};
  for (const auto& [panel, id] : closes) {
    SCOPED_TRACE(panel);
    auto* p = dynamic_cast<engine::Group*>(homeView().find(panel));
    ASSERT_NE(p, nullptr);
    // Searched from the panel, not from the home view, because several panels hold a button with
    // this id.
    auto* close = dynamic_cast<engine::Button*>(p->find(id));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->pictures().normal, "assets/back-button.png");
    EXPECT_FLOAT_EQ(close->xScale, 0.5f);
  }
}

TEST_F(OptionTest, PagesStopAtBothEndsAndEachPanelKeepsItsOwnPage) {
  openOptions();
  ASSERT_TRUE(tap("howtoButton"));
  EXPECT_TRUE(panelShown("popupHowtoplay"));
  EXPECT_FALSE(menuEnabled());
  EXPECT_EQ(pageOf("popupHowtoplay"), "assets/bg-manual1.png");
  // In a paged panel backButton turns to the previous page and gobackButton closes the panel, so
  // this tap must neither close it nor leave page 1.
  ASSERT_TRUE(tap("backButton"));
  EXPECT_EQ(pageOf("popupHowtoplay"), "assets/bg-manual1.png") << "no page before the first";
  // Three taps lead from page 1 to page 4; the fourth, after the loop, must change nothing.
  for (int n = 2; n <= 4; ++n) {
    ASSERT_TRUE(tap("nextButton"));
    EXPECT_EQ(pageOf("popupHowtoplay"), "assets/bg-manual" + std::to_string(n) + ".png");
  }
  ASSERT_TRUE(tap("nextButton"));
  EXPECT_EQ(pageOf("popupHowtoplay"), "assets/bg-manual4.png") << "no page after the last";
  ASSERT_TRUE(tap("gobackButton"));
  EXPECT_FALSE(panelShown("popupHowtoplay"));
  EXPECT_TRUE(menuEnabled());

  ASSERT_TRUE(tap("detailButton"));
  EXPECT_EQ(pageOf("popupCampaigndetail"), "assets/campaigndetail-bg1.png")
      << "paging one panel leaves the others alone";
  ASSERT_TRUE(tap("nextButton"));
  ASSERT_TRUE(tap("gobackButton"));
  ASSERT_TRUE(tap("detailButton"));
  EXPECT_EQ(pageOf("popupCampaigndetail"), "assets/campaigndetail-bg2.png") << "the page is kept";
  ASSERT_TRUE(tap("gobackButton"));
  ASSERT_TRUE(tap("rulesButton"));
  EXPECT_EQ(pageOf("popupPrize"), "assets/bg-prize1.png");
  ASSERT_TRUE(tap("gobackButton"));
  EXPECT_TRUE(menuEnabled());
  // Read while the panel is closed: its page survives both the closing and the paging done in the
  // other panel.
  EXPECT_EQ(pageOf("popupHowtoplay"), "assets/bg-manual4.png");
}

TEST_F(OptionTest, DoctorLinksAndTheSponsorPageOpenTheirSitesAndLeaveThePanelsOpen) {
  openOptions();
  const Settings settings;
  ASSERT_TRUE(tap("pageButton"));
  EXPECT_TRUE(panelShown("popupOption"));
  EXPECT_TRUE(menuEnabled());
  ASSERT_TRUE(tap("doctorButton"));
  EXPECT_FALSE(menuEnabled());
  for (int n = 1; n <= 7; ++n)
    ASSERT_TRUE(tap("linkButton" + std::to_string(n)));
  EXPECT_TRUE(panelShown("popupTalkdoctor"));
  // The comparison covers order and number as well: the sponsor page was opened first, then the
  // links in the order of linkButton1 to linkButton7, eight addresses in all.
  std::vector<std::string> expected{settings.sponsorMobilePageUrl};
  expected.insert(expected.end(), settings.doctorLinks.begin(), settings.doctorLinks.end());
  EXPECT_EQ(engine().browser().opened(), expected);
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(panelShown("popupTalkdoctor"));
  EXPECT_TRUE(menuEnabled());
  EXPECT_EQ(sentCount(".php"), 1u) << "only the member check went to the game server";
}

TEST_F(OptionTest, RankingAndDonationReturnToTheOpenPanelWithTheTitleMusic) {
  openOptions();
  for (const char* button : {"rankingButton", "donateButton"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(tap(button));
    step();
    // Comparing the whole list shows that sound 3 plays alone, so the title's sound 1 has stopped.
    EXPECT_EQ(appData().playing(), std::vector<int>{3});
    // Both rounds share their checks and differ only in the request to answer and in the id of the
    // button that leads back.
    const bool ranking = currentScreen() == "ranking";
    if (ranking) {
      reply("ranking.php", R"({"me":{"num":4},"rank":[]})");
    } else {
      reply("load-donate.php", R"({"tool":[],"pageall":1,"donateall":0})");
    }
    ASSERT_TRUE(tap(ranking ? "backButton" : "gobackButton"));
    step();
    EXPECT_EQ(currentScreen(), "home");
    EXPECT_EQ(appData().playing(), std::vector<int>{1});
    EXPECT_TRUE(panelShown("popupOption"));
    EXPECT_TRUE(menuEnabled());
  }
  // With no information panel open, this id means the menu's own button, which closes the options.
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(panelShown("popupOption"));
  EXPECT_TRUE(titleButtonsEnabled());
}

}  // namespace
}  // namespace lumora::testing
