// The sound flush plays each raised request once, in number order, with
// the overlap flag and its volume, then clears every request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_data.h"
#include "platform/seam.h"
#include "presentation/sound_flush.h"

namespace {
using lines = std::vector<std::string>;

class SoundFlush : public ::testing::Test {
 protected:
  void SetUp() override {
    cave_state_start_values();
    for (int32_t& flag : g_sound_request) flag = 0;
    seam_log_clear();
  }
};

TEST_F(SoundFlush, PlaysEachRaisedRequestOnceAndClearsThemAll) {
  g_sound_request[snd_step_dirt] = 1;
  g_sound_request[snd_stone] = 1;
  g_sound_request[snd_magic_wall] = 1;
  g_sound_request[snd_dirt] = 1;
  g_sound_request[snd_push] = 2;  // only 1 is a request
  g_sound_request[snd_blast] = -1;
  g_sound_request[0] = 1;  // outside 1..10: neither played nor cleared
  sound_flush_requests();
  EXPECT_EQ(seam_log(),
            (lines{"sound_play_ex 1 2 255", "sound_play_ex 4 2 255", "sound_play_ex 8 2 20", "sound_play_ex 9 2 100"}));
  for (int32_t n = 1; n <= snd_request_max; ++n) EXPECT_EQ(g_sound_request[n], 0) << n;
  EXPECT_EQ(g_sound_request[0], 1);

  seam_log_clear();
  sound_flush_requests();
  EXPECT_TRUE(seam_log().empty());
}

TEST_F(SoundFlush, EveryNumberPlaysAtItsOwnVolume) {
  for (int32_t n = 1; n <= snd_request_max; ++n) g_sound_request[n] = 1;
  sound_flush_requests();
  EXPECT_EQ(seam_log(),
            (lines{"sound_play_ex 1 2 255", "sound_play_ex 2 2 255", "sound_play_ex 3 2 255", "sound_play_ex 4 2 255",
                   "sound_play_ex 5 2 255", "sound_play_ex 6 2 255", "sound_play_ex 7 2 20", "sound_play_ex 8 2 20",
                   "sound_play_ex 9 2 100", "sound_play_ex 10 2 255"}));
}

}  // namespace
