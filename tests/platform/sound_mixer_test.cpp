// Sound effects on the mixer: loading, flags, volumes, stopping, the channel
// limit, and what the mix sounds like.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio_seam.h"
#include "platform/seam.h"
#include "platform/sound.h"
#include "tests/platform/audio_render.h"
#include "tests/platform/ogg_fixture.h"
#include "tests/support/temp_dir.h"

namespace {
constexpr std::int32_t tone = 1;    // 0.5 s tone
constexpr std::int32_t other = 2;   // a second sound from the same file
constexpr std::int32_t blip = 3;    // 0.05 s tone
constexpr std::int32_t full = 128;  // mixer volume of 100

class SoundMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    sound_init();
    sound_use_ogg_decoder();
    dir.write("sound/tone.ogg", ogg_tone(0.5));
    dir.write("sound/blip.ogg", ogg_tone(0.05));
    ASSERT_EQ(sound_load(tone, "sound/tone.ogg"), 1);
    ASSERT_EQ(sound_load(other, "sound/tone.ogg"), 1);
    ASSERT_EQ(sound_load(blip, "sound/blip.ogg"), 1);
    seam_log_clear();
  }
  void TearDown() override { sound_free_all(); }

  temp_dir dir;
};

using volumes = std::vector<std::int32_t>;

TEST_F(SoundMixer, LoadLeavesMissingAndBrokenFilesEmptyAndReplacesOldSounds) {
  dir.write("sound/broken.ogg", "OggS but nothing after it");
  EXPECT_EQ(sound_load(4, "sound/missing.ogg"), 0);
  EXPECT_EQ(sound_load(5, "sound/broken.ogg"), 0);
  EXPECT_EQ(sound_play(4), 0);
  EXPECT_EQ(sound_play(5), 0);

  // A failed reload leaves the number empty, and the old sound is gone.
  ASSERT_EQ(sound_play_flags(tone, sound_flag_loop), 1);
  EXPECT_EQ(sound_load(tone, "sound/missing.ogg"), 0);
  EXPECT_EQ(seam_audio_busy_channels(), 0);
  EXPECT_EQ(sound_play(tone), 0);

  // A good reload stops the old sound's channels too.
  ASSERT_EQ(sound_play_flags(other, sound_flag_loop), 1);
  EXPECT_EQ(sound_load(other, "sound/blip.ogg"), 1);
  EXPECT_EQ(seam_audio_busy_channels(), 0);
  EXPECT_EQ(sound_play(other), 1);
  EXPECT_EQ(seam_log_matching("sound_load"),
            (std::vector<std::string>{"sound_load 4 sound/missing.ogg", "sound_load 5 sound/broken.ogg",
                                      "sound_load 1 sound/missing.ogg", "sound_load 2 sound/blip.ogg"}));
}

TEST_F(SoundMixer, VolumeIsClampedToZeroToHundredOnTheMixerScale) {
  struct row {
    std::int32_t volume, mixer;
  };
  for (row r : {row{-5, 0}, row{0, 0}, row{1, 1}, row{15, 19}, row{20, 25}, row{30, 38}, row{99, 126}, row{100, full},
                row{101, full}, row{255, full}}) {
    SCOPED_TRACE(r.volume);
    ASSERT_EQ(sound_play_ex(tone, sound_flag_loop, r.volume), 1);
    EXPECT_EQ(seam_sound_channel_volumes(tone), volumes{r.mixer});
    sound_set_volume(tone, r.volume);
    EXPECT_EQ(seam_sound_channel_volumes(tone), volumes{r.mixer});
  }
}

TEST_F(SoundMixer, OverlapFlagKeepsEarlierCopiesElseTheyStop) {
  sound_play_ex(tone, sound_flag_loop, 50);
  sound_play_ex(tone, sound_flag_loop, 30);
  EXPECT_EQ(seam_sound_channel_volumes(tone), volumes{38});

  sound_play_ex(tone, sound_flag_loop | sound_flag_overlap, 20);
  sound_play_ex(tone, sound_flag_overlap, 100);
  volumes v = seam_sound_channel_volumes(tone);
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (volumes{25, 38, full}));

  sound_play_flags(tone, sound_flag_overlap);
  EXPECT_EQ(seam_sound_channel_volumes(tone).size(), 4u);
  sound_play_flags(tone, sound_flag_loop);
  EXPECT_EQ(seam_sound_channel_volumes(tone), volumes{full});
  sound_play_ex(tone, sound_flag_overlap, 10);
  sound_play(tone);  // stops the copies, plays once at its own volume 100
  EXPECT_EQ(seam_sound_channel_volumes(tone), volumes{full});
  EXPECT_EQ(seam_audio_busy_channels(), 1);
}

TEST_F(SoundMixer, SetVolumeAndStopTouchOnlyThatSoundsPlayingChannels) {
  sound_play_ex(tone, sound_flag_loop | sound_flag_overlap, 100);
  sound_play_ex(tone, sound_flag_loop | sound_flag_overlap, 50);
  sound_play_ex(other, sound_flag_loop, 70);
  sound_set_volume(tone, 15);
  EXPECT_EQ(seam_sound_channel_volumes(tone), (volumes{19, 19}));
  EXPECT_EQ(seam_sound_channel_volumes(other), volumes{89});

  // A channel started later keeps its own volume.
  sound_play_flags(tone, sound_flag_loop | sound_flag_overlap);
  volumes v = seam_sound_channel_volumes(tone);
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (volumes{19, 19, full}));

  sound_stop(tone);
  EXPECT_TRUE(seam_sound_channel_volumes(tone).empty());
  EXPECT_EQ(seam_sound_channel_volumes(other), volumes{89});
  sound_stop(tone);  // not playing: nothing happens
  sound_set_volume(tone, 40);
  EXPECT_EQ(seam_audio_busy_channels(), 1);

  // A freed channel taken by a new play starts at the new volume, not the old one.
  sound_play_ex(blip, 0, 10);
  EXPECT_EQ(seam_sound_channel_volumes(blip), volumes{12});
}

TEST_F(SoundMixer, EmptyNumbersDoNothingAndReturnZero) {
  for (std::int32_t n : {0, 4, 12, 255, -1, 256, 100000}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(sound_play(n), 0);
    EXPECT_EQ(sound_play_flags(n, sound_flag_loop), 0);
    EXPECT_EQ(sound_play_ex(n, sound_flag_loop | sound_flag_overlap, 50), 0);
    sound_set_volume(n, 10);
    sound_stop(n);
  }
  EXPECT_EQ(seam_audio_busy_channels(), 0);
}

TEST_F(SoundMixer, PlaysAreDroppedWhenAll32ChannelsAreBusy) {
  for (std::int32_t i = 0; i < 32; ++i) ASSERT_EQ(sound_play_ex(tone, sound_flag_loop | sound_flag_overlap, 1), 1) << i;
  EXPECT_EQ(sound_play_ex(other, sound_flag_overlap, 100), 0);
  EXPECT_EQ(sound_play(other), 0);
  EXPECT_EQ(seam_audio_busy_channels(), 32);
  EXPECT_TRUE(seam_sound_channel_volumes(other).empty());
  // Without the overlap flag the sound's own channels are freed first.
  EXPECT_EQ(sound_play(tone), 1);
  EXPECT_EQ(seam_audio_busy_channels(), 1);
}

TEST_F(SoundMixer, ChannelsPlayAtTheirShareOfTheSoundsLevel) {
  constexpr std::int32_t frames = 4410;  // 0.1 s inside the 0.5 s tone
  sound_play_ex(tone, sound_flag_loop, 100);
  std::int32_t level100 = peak(render(frames));
  // The fixture's tone is at half of full scale.
  EXPECT_NEAR(level100, 16384, 1200);

  sound_play_ex(tone, sound_flag_loop, 30);
  std::int32_t level30 = peak(render(frames));
  EXPECT_NEAR(level30, level100 * 38 / 128, 60);

  // Two copies at 30 add up.
  sound_play_ex(tone, sound_flag_loop | sound_flag_overlap, 30);
  std::int32_t level_two = peak(render(frames));
  EXPECT_GT(level_two, level30 * 11 / 10);

  sound_stop(tone);
  EXPECT_EQ(peak(render(1024)), 0);
}

TEST_F(SoundMixer, AOncePlayEndsAndALoopGoesOn) {
  sound_play(blip);
  sound_play_flags(tone, sound_flag_loop);
  render(44100 * 6 / 10);  // longer than both sounds
  EXPECT_TRUE(seam_sound_channel_volumes(blip).empty());
  EXPECT_EQ(seam_sound_channel_volumes(tone), volumes{full});
  EXPECT_GT(peak(render(2048)), 8000);
}

TEST_F(SoundMixer, CallsAreLoggedInTheFormTheGameTestsRead) {
  sound_play(10);
  sound_play_flags(13, 1);
  sound_play_ex(20, 1, 30);
  sound_set_volume(13, 15);
  sound_stop(20);
  EXPECT_EQ(seam_log(), (std::vector<std::string>{"sound_play 10", "sound_play_flags 13 1", "sound_play_ex 20 1 30",
                                                  "sound_set_volume 13 15", "sound_stop 20"}));
}

}  // namespace
