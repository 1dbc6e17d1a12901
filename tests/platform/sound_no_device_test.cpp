// Without an audio output every sound and music operation does nothing and
// returns 0, and the game goes on silently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>

#include "platform/audio_seam.h"
#include "platform/music.h"
#include "platform/seam.h"
#include "platform/sound.h"
#include "tests/platform/mod_fixture.h"
#include "tests/platform/ogg_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs in a fresh child process, so no device of another test is open.
int silent_run() {
  setenv("SDL_AUDIODRIVER", "velmora-no-such-driver", 1);
  temp_dir dir;
  dir.write("sound/tone.ogg", ogg_tone(0.1));
  dir.write("music/tune.mod", mod_test_tune());
  music_init();
  sound_init();
  sound_use_ogg_decoder();
  int faults = 0;
  auto expect_zero = [&faults](int value, const char* what) {
    if (value != 0) {
      std::fprintf(stderr, "%s gave %d\n", what, value);
      ++faults;
    }
  };
  expect_zero(sound_load(1, "sound/tone.ogg"), "sound_load");
  expect_zero(sound_play(1), "sound_play");
  expect_zero(sound_play_flags(1, sound_flag_loop), "sound_play_flags");
  expect_zero(sound_play_ex(1, sound_flag_loop | sound_flag_overlap, 50), "sound_play_ex");
  sound_set_volume(1, 20);
  sound_stop(1);
  expect_zero(music_load(1, "music/tune.mod"), "music_load");
  music_set_volume(1, 15);
  music_seek(1, 0);
  expect_zero(music_play(1), "music_play");
  expect_zero(music_get_pattern(1), "music_get_pattern");
  expect_zero(music_exists(1), "music_exists");
  music_stop(1);
  std::int16_t out[64];
  expect_zero(seam_audio_render(out, 32), "seam_audio_render");
  expect_zero(seam_audio_busy_channels(), "seam_audio_busy_channels");
  music_free_all();
  sound_free_all();
  // The calls are still seen.
  if (seam_log_matching("sound_play_ex 1 3 50").size() != 1) ++faults;
  return faults;
}

TEST(SoundNoDevice, EveryOperationDoesNothingAndReturnsZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(silent_run()), ::testing::ExitedWithCode(0), "no audio output");
}

}  // namespace
