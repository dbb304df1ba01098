// Background music through SDL_mixer, with a dummy device or none at all.
#include "engine/sdl/mixer_sound.hpp"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(MixerSoundTest, MusicTrackHoldsOneStreamAndTracksWhatPlays) {
  // Files that do not exist: what plays is tracked all the same, as with no sound device.
  sdl::MixerSound sound("/nonexistent");
  const int start = sound.openStream("sound/start.mp3");
  const int play = sound.openStream("sound/play.mp3");
  ASSERT_NE(start, play);
  EXPECT_EQ(sound.play(99, 1, -1), 0) << "no such stream";

  const int first = sound.play(start, 1, -1);
  EXPECT_TRUE(sound.playing(first));
  const int second = sound.play(play, 1, -1);
  EXPECT_FALSE(sound.playing(first)) << "starting a stream replaces what played";
  EXPECT_TRUE(sound.playing(second));
  sound.stop(first);
  EXPECT_TRUE(sound.playing(second)) << "stopping a stale handle stops nothing";
  sound.stop(second);
  EXPECT_FALSE(sound.playing(second));
  sound.stop(0);
}

}  // namespace
}  // namespace engine::testing
