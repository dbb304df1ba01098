#include <gtest/gtest.h>

#include "game/finish_rank.hpp"
#include "game/run.hpp"

namespace lumora::server {
namespace {

Zone testZone() {
  Zone z;
  z.id = 9;
  z.route = {1, 2, 3, 4};
  z.stretchKm = {30, 50, 40};
  return z;
}

struct Band {
  double water;
  int speed;
  double kmPerDay;
};
void PrintTo(const Band& b, std::ostream* os) {
  *os << "water " << b.water;
}

class WaterBandTest : public ::testing::TestWithParam<Band> {};

TEST_P(WaterBandTest, DistanceOverADayFollowsTheBandsSpeed) {
  Settings s;
  s.water_drain_per_hour = 0;  // hold the band for the whole day
  Zone z;
  z.route = {1, 2};
  z.stretchKm = {10000};
  RunState run;
  run.water = GetParam().water;
  EXPECT_EQ(currentSpeed(run), GetParam().speed);
  advanceRun(run, z, s, 0, 24);
  EXPECT_NEAR(run.kilometer, GetParam().kmPerDay, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Bands, WaterBandTest,
                         ::testing::Values(Band{100, 40, 96}, Band{76, 40, 96}, Band{75, 30, 72},
                                           Band{51, 30, 72}, Band{50, 20, 48}, Band{26, 20, 48},
                                           Band{25, 10, 24}, Band{0, 10, 24}),
                         [](const auto& info) {
                           return "Water" + std::to_string(static_cast<int>(info.param.water));
                         });

TEST(RunRules, DistanceIsIntegratedAsWaterDrainsThroughTheBands) {
  Settings s;  // 2 water an hour, a tenth of each hour running
  Zone z;
  z.route = {1, 2};
  z.stretchKm = {10000};
  RunState run;  // water 100
  advanceRun(run, z, s, 0, 24);
  // 12.5 h at 40 (to water 75), then 11.5 h at 30.
  EXPECT_NEAR(run.kilometer, 12.5 * 4 + 11.5 * 3, 1e-6);
  EXPECT_NEAR(run.water, 52, 1e-9);
  EXPECT_EQ(shownWater(run.water), 52);
  // Three days more: 52 -> 50 at 30, 50 -> 25 at 20, 25 -> 0 at 10, then 10 for the rest.
  advanceRun(run, z, s, 0, 72);
  EXPECT_NEAR(run.kilometer, 84.5 + 1 * 3 + 12.5 * 2 + 12.5 * 1 + (72 - 26) * 1, 1e-6);
  EXPECT_EQ(run.water, 0);
  EXPECT_EQ(currentSpeed(run), 10);
}

TEST(RunRules, SplittingTheTimeGivesTheSameRun) {
  Settings s;
  const Zone z = testZone();
  RunState once, inSteps;
  once.water = inSteps.water = 90;
  advanceRun(once, z, s, 0, 30);
  for (int i = 0; i < 30; ++i)
    advanceRun(inSteps, z, s, 0, 1);
  EXPECT_NEAR(once.kilometer, inSteps.kilometer, 1e-6);
  EXPECT_EQ(once.stretch, inSteps.stretch);
  EXPECT_NEAR(once.stretchKm, inSteps.stretchKm, 1e-6);
}

TEST(RunRules, PassingAProvinceCarriesTheExcess) {
  Settings s;
  s.water_drain_per_hour = 0;
  const Zone z = testZone();
  RunState run;  // 40 km/h: 4 km a game hour
  run.stretchKm = 28;
  advanceRun(run, z, s, 0, 1);
  EXPECT_EQ(run.stretch, 1);
  EXPECT_NEAR(run.stretchKm, 2, 1e-9);
  EXPECT_NEAR(run.kilometer, 4, 1e-9);
  EXPECT_EQ(passedProvinces(run, z), (std::vector<int>{1}));
  EXPECT_FALSE(run.finished());
}

TEST(RunRules, SeveralProvincesCanPassInOneStep) {
  Settings s;
  s.water_drain_per_hour = 0;
  const Zone z = testZone();
  RunState run;
  advanceRun(run, z, s, 0, 21);  // 84 km: past 30 and 30 + 50
  EXPECT_EQ(run.stretch, 2);
  EXPECT_NEAR(run.stretchKm, 4, 1e-9);
  EXPECT_EQ(passedProvinces(run, z), (std::vector<int>{1, 2}));
}

TEST(RunRules, TheLastStretchFinishesTheRunAtTheMomentItIsReached) {
  Settings s;
  s.water_drain_per_hour = 0;
  s.time_scale = 2;
  const Zone z = testZone();
  RunState run;
  run.stretch = 2;
  run.stretchKm = 38;  // 2 km to go: half a game hour, a quarter of a real hour
  EXPECT_TRUE(advanceRun(run, z, s, 1000, 10));
  ASSERT_TRUE(run.finished());
  EXPECT_EQ(*run.finishedAtMs, 1000 + 15 * 60 * 1000);
  EXPECT_EQ(run.stretch, 3);  // the last province stays current
  EXPECT_NEAR(run.kilometer, 2, 1e-9);
  EXPECT_EQ(passedProvinces(run, z), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_DOUBLE_EQ(stretchLength(run, z), 40);
  // Nothing moves after the finish.
  EXPECT_FALSE(advanceRun(run, z, s, 0, 10));
  EXPECT_NEAR(run.kilometer, 2, 1e-9);
}

TEST(RunRules, AnItemBoostAddsInStepsAndEnds) {
  Settings s;
  s.water_drain_per_hour = 0;
  Zone z;
  z.route = {1, 2};
  z.stretchKm = {10000};
  RunState run;
  run.water = 40;  // 20 km/h
  run.boostKmh = 10;
  run.boostHours = 2;
  EXPECT_EQ(currentSpeed(run), 30);
  advanceRun(run, z, s, 0, 3);
  EXPECT_NEAR(run.kilometer, 2 * 3 + 1 * 2, 1e-9);
  EXPECT_EQ(run.boostKmh, 0);
  run.water = 90;
  run.boostKmh = 20;
  run.boostHours = 1;
  EXPECT_EQ(currentSpeed(run), 40);  // never above 40
}

TEST(RunRules, WaterShownRoundsUpToMatchTheDrinkingRule) {
  EXPECT_EQ(shownWater(75.0), 75);
  EXPECT_EQ(shownWater(75.01), 76);
  EXPECT_EQ(baseSpeed(75.01), 40);
  EXPECT_EQ(baseSpeed(75.0), 30);
  EXPECT_EQ(shownWater(100), 100);
  EXPECT_EQ(shownWater(0), 0);
}

TEST(FinishRules, AStoredRunFinishesWhereTimeAloneTakesIt) {
  Settings s;
  s.time_scale = 3;
  const Zone z = testZone();
  Player p;
  p.zoneid = 9;
  p.runStartedAt = 0;
  p.runUpdatedAt = 5000;
  p.run.water = 60;
  p.run.stretch = 1;
  p.run.stretchKm = 20;
  const auto moment = finishMoment(p, z, s);
  ASSERT_TRUE(moment);
  // The same run brought up to date an hour at a time, as its player's requests would.
  RunState stepped = p.run;
  for (std::int64_t t = 5000; !stepped.finished(); t += 3600000)
    advanceRun(stepped, z, s, t, gameHoursBetween(t, t + 3600000, s));
  EXPECT_NEAR(static_cast<double>(*moment), static_cast<double>(*stepped.finishedAtMs), 1);
  // No run could have covered the 70 km left faster than at the top speed.
  EXPECT_GE(*moment - 5000, 70 / topKmPerRealMs(s));

  p.run.finishedAtMs = 1234;  // finished: the stored moment
  EXPECT_EQ(finishMoment(p, z, s), 1234);
  Player none;  // no zone yet
  EXPECT_FALSE(finishMoment(none, z, s));
  EXPECT_TRUE(finishedAhead(1, 9, 2, 1));
  EXPECT_TRUE(finishedAhead(2, 1, 2, 9));
  EXPECT_FALSE(finishedAhead(2, 9, 2, 1));
}

}  // namespace
}  // namespace lumora::server
