/*
 * Checks seeded random numbers, the drawing of distinct positions and the weighted prize draw. For
 * the last two a scripted source supplies the draws, so the exact result can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include "game/blink.hpp"
#include "game/random.hpp"
#include "scripted_random.hpp"

namespace lumora::server {
namespace {

using testing::ScriptedRandom;

TEST(RandomRules, OneSeedGivesOneSequenceWithinRange) {
  SeededRandom a(42), b(42), c(43);
  std::vector<std::uint64_t> fromA, fromB, fromC;
  for (int i = 0; i < 20; ++i) {
    fromA.push_back(a.below(7));
    fromB.push_back(b.below(7));
    fromC.push_back(c.below(7));
  }
  EXPECT_EQ(fromA, fromB);
  // A neighbouring seed must give another sequence; the seeds are fixed, so this outcome is the
  // same on every run.
  EXPECT_NE(fromA, fromC);
  for (std::uint64_t v : fromA)
    EXPECT_LT(v, 7u);
  EXPECT_EQ(a.below(1), 0u);
}

TEST(RandomRules, DrawnPositionsAreDistinctAndFollowTheDraws) {
  ScriptedRandom random({3, 0});
  // From 0..4: position 3, then the first of what is left (1, since 0 took 3's place).
  EXPECT_EQ(drawPositions(5, 2, random), (std::vector<std::size_t>{3, 1}));
  // The script is empty because nothing can be drawn from zero positions.
  ScriptedRandom none({});
  EXPECT_TRUE(drawPositions(0, 2, none).empty());
  ScriptedRandom one({0});
  EXPECT_EQ(drawPositions(1, 2, one), (std::vector<std::size_t>{0}));  // fewer than asked
}

struct PrizeDraw {
  std::uint64_t drawn;  // below the total weight, 8
  int expectedNum;
};
void PrintTo(const PrizeDraw& d, std::ostream* os) {
  *os << "draw " << d.drawn;
}

class PrizeDrawTest : public ::testing::TestWithParam<PrizeDraw> {};

TEST_P(PrizeDrawTest, EachPrizeTakesAsManyDrawsAsItsWeight) {
  // The last number is the weight: 5 + 2 + 1 = 8. Draws 0 to 4 give the first prize, 5 and 6 the
  // second and 7 the third, so the cases sit on the edges of those ranges.
  const std::vector<Prize> prizes = {{0, 20, 5}, {0, 50, 2}, {1, 1, 1}};
  ScriptedRandom random({GetParam().drawn});
  EXPECT_EQ(drawPrize(prizes, random).num, GetParam().expectedNum);
}

INSTANTIATE_TEST_SUITE_P(Weights, PrizeDrawTest,
                         ::testing::Values(PrizeDraw{0, 20}, PrizeDraw{4, 20}, PrizeDraw{5, 50},
                                           PrizeDraw{6, 50}, PrizeDraw{7, 1}),
                         [](const auto& info) {
                           // GoogleTest needs unique test names without spaces, hence the draw
                           // joined to a word.
                           return "Draw" + std::to_string(info.param.drawn);
                         });

}  // namespace
}  // namespace lumora::server
