// The tune: loading, playing through one mixer channel, stopping, seeking,
// master volume, the pattern query and the endless repeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio_seam.h"
#include "platform/music.h"
#include "platform/seam.h"
#include "platform/sound.h"
#include "tests/platform/audio_render.h"
#include "tests/platform/mod_fixture.h"
#include "tests/platform/ogg_fixture.h"
#include "tests/support/temp_dir.h"

namespace {
constexpr std::int32_t tune = 1;

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    music_init();
    sound_init();
    dir.write("music/tune.mod", mod_test_tune());
    ASSERT_EQ(music_load(tune, "music/tune.mod"), 1);
    seam_log_clear();
  }
  void TearDown() override {
    music_free_all();
    sound_free_all();
  }

  temp_dir dir;
};

TEST_F(Music, MissingOrBrokenModuleLeavesTheNumberEmpty) {
  dir.write("music/broken.mod", "not a module");
  for (const char* path : {"music/missing.mod", "music/broken.mod"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(music_load(2, path), 0);
    EXPECT_EQ(music_exists(2), 0);
    music_set_volume(2, 15);
    music_seek(2, 0);
    EXPECT_EQ(music_play(2), 0);
    EXPECT_EQ(music_get_pattern(2), 0);
    music_stop(2);
  }
  EXPECT_EQ(music_exists(tune), 1);
  EXPECT_EQ(music_exists(0), 0);
  EXPECT_EQ(music_exists(-3), 0);
  EXPECT_EQ(music_play(99), 0);
  EXPECT_EQ(seam_audio_busy_channels(), 0);

  // Loading over a playing tune stops it first.
  ASSERT_EQ(music_play(tune), 1);
  EXPECT_EQ(music_load(tune, "music/missing.mod"), 0);
  EXPECT_EQ(music_exists(tune), 0);
  EXPECT_EQ(seam_audio_busy_channels(), 0);
}

TEST_F(Music, PlaysThroughOneChannelUntilStopped) {
  EXPECT_EQ(music_get_pattern(tune), 0);  // loaded, not playing
  EXPECT_EQ(peak(render(1024)), 0);

  ASSERT_EQ(music_play(tune), 1);
  EXPECT_EQ(seam_audio_busy_channels(), 1);
  EXPECT_GT(peak(render(4410)), 1000);
  EXPECT_EQ(music_get_pattern(tune), 1);  // order 0 plays pattern 1

  // Playing again restarts it on a single channel.
  ASSERT_EQ(music_play(tune), 1);
  EXPECT_EQ(seam_audio_busy_channels(), 1);

  music_stop(tune);
  EXPECT_EQ(seam_audio_busy_channels(), 0);
  EXPECT_EQ(music_get_pattern(tune), 0);
  EXPECT_EQ(peak(render(2048)), 0);  // rendering has stopped
  music_stop(tune);                  // stopping again does nothing
}

TEST_F(Music, TheTuneTakesOneOfThe32Channels) {
  dir.write("sound/tone.ogg", ogg_tone(0.2));
  sound_use_ogg_decoder();
  ASSERT_EQ(sound_load(1, "sound/tone.ogg"), 1);
  ASSERT_EQ(music_play(tune), 1);
  std::int32_t started = 0;
  for (std::int32_t i = 0; i < 32; ++i) started += sound_play_ex(1, sound_flag_loop | sound_flag_overlap, 10);
  EXPECT_EQ(started, 31);
  // Stopping a sound leaves the tune's channel alone.
  sound_stop(1);
  EXPECT_EQ(seam_audio_busy_channels(), 1);
  EXPECT_GT(peak(render(2048)), 1000);
}

TEST_F(Music, SeekIsInMillisecondsAndNegativeMeansTheStart) {
  ASSERT_EQ(music_play(tune), 1);
  music_seek(tune, 8000);  // into the second order entry
  render(1024);
  EXPECT_EQ(music_get_pattern(tune), 2);
  music_seek(tune, -500);
  render(1024);
  EXPECT_EQ(music_get_pattern(tune), 1);

  // Playing goes on from the position where the tune stands.
  music_stop(tune);
  music_seek(tune, 8000);
  ASSERT_EQ(music_play(tune), 1);
  render(1024);
  EXPECT_EQ(music_get_pattern(tune), 2);
}

TEST_F(Music, MasterVolumeIsPercentOf512AndHoldsAcrossStopAndPlay) {
  struct row {
    std::int32_t percent, master;
  };
  // Far outside 0..100 still clamps, however large the product would be;
  // the library's own floor is 1.
  for (row r : {row{15, 76}, row{1, 5}, row{50, 256}, row{99, 506}, row{100, 512}, row{150, 512}, row{-15, 1},
                row{4194304, 512}, row{INT_MAX, 512}, row{INT_MIN, 1}}) {
    music_set_volume(tune, r.percent);
    EXPECT_EQ(seam_music_master_volume(tune), r.master) << r.percent;
  }

  music_set_volume(tune, 100);
  ASSERT_EQ(music_play(tune), 1);
  render(2048);  // let the library's volume ramp settle
  std::int32_t loud = peak(render(4410));
  music_set_volume(tune, 15);
  music_stop(tune);
  music_seek(tune, 0);
  ASSERT_EQ(music_play(tune), 1);
  EXPECT_EQ(seam_music_master_volume(tune), 76);
  render(2048);
  std::int32_t quiet = peak(render(4410));
  EXPECT_GT(quiet, 0);
  EXPECT_LT(quiet, loud / 3);
}

TEST_F(Music, TheEndOfTheTuneRunsOnIntoItsStart) {
  dir.write("music/short.mod", mod_short_tune());
  ASSERT_EQ(music_load(2, "music/short.mod"), 1);
  ASSERT_EQ(music_play(2), 1);
  // 480 ms of song and the library's 100 ms fade, then about 120 ms of the
  // second time through.
  std::vector<std::int16_t> mix = render(44100 * 7 / 10);
  EXPECT_EQ(music_get_pattern(2), 1);
  EXPECT_GT(peak(mix, mix.size() - 2048), 1000);
  EXPECT_GT(peak(render(2048)), 1000);
  EXPECT_EQ(seam_audio_busy_channels(), 1);
}

TEST_F(Music, CallsAreLoggedInTheFormTheGameTestsRead) {
  music_set_volume(1, 15);
  music_stop(1);
  music_seek(1, 0);
  music_play(1);
  music_get_pattern(1);
  music_exists(1);
  EXPECT_EQ(seam_log(),
            (std::vector<std::string>{"music_set_volume 1 15", "music_stop 1", "music_seek 1 0", "music_play 1"}));
  music_load(3, "music/zuml1.mod");
  EXPECT_EQ(seam_log().back(), "music_load 3 music/zuml1.mod");
}

}  // namespace
