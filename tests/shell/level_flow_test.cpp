// Exit opening, extra lives and the level-finished screen through the real
// control loop, with the progress file in a temporary directory.
#include <filesystem>

#include <gtest/gtest.h>

#include "cave/float_text.h"
#include "platform/text.h"
#include "shell/frame_data.h"
#include "tests/support/game_harness.h"

namespace {

// Counts the rows that are both active and hold exactly this text. Rows run from 1 to float_rows,
// and a row that is switched off but still keeps its old string adds nothing.
int32_t float_texts(const std::string& text) {
  int32_t n = 0;
  for (int32_t i = 1; i <= float_rows; ++i) n += float_active(i) != 0 && g_float_string[i] == text;
  return n;
}

TEST(LevelFlow, AGoalOfZeroOpensTheExitAtTheEndOfTheFirstFrameOverWhateverStandsThere) {
  game_harness game;
  // Columns and rows count from 1, so exit (3, 3) is the cell of the 'o' in "# o #". Opening the
  // exit has to overwrite that object.
  game.write_level("a", 1,
                   {.picture = {"#####", "#P  #", "# o #", "#####"}, .diamonds_needed = 0, .exit_x = 3, .exit_y = 3});
  game.start(1, 1);
  game.step();
  EXPECT_EQ(exit_state, 1);
  EXPECT_EQ(g_cave[3][3], cell_exit);
  EXPECT_EQ(game.count_log("sound_play 10"), 1);
  ASSERT_EQ(float_texts("EXIT"), 1);
  // The text sits at the exit cell, and its pixel position counts cells from 0: cell 3 gives 2 *
  // float_cell_factor.
  for (int32_t i = 1; i <= float_rows; ++i) {
    if (g_float_string[i] != "EXIT") continue;
    EXPECT_EQ(float_x_px(i), 2 * float_cell_factor);
    EXPECT_EQ(float_y_px(i), 2 * float_cell_factor);
    EXPECT_EQ(float_color(i), color_rgb(249, 251, 2));
  }
  // The goal of zero stays met in all ten frames, so a second sound here would mean the exit opens
  // again and again.
  game.run(10);
  EXPECT_EQ(game.count_log("sound_play 10"), 1);
}

TEST(LevelFlow, ExtraLivesOnePerFrameOnlyPastTheThreshold) {
  game_harness game;
  game.write_level("a", 1, {.picture = {"#####", "# P #", "#####"}});
  game.start(1, 1);
  score = 500;  // equal: no life
  game.step();
  EXPECT_EQ(lives, 5);
  // 1501 is past 500, 1000 and 1500. Each frame pays for one threshold and moves next_bonus up by
  // 500, so lives go 6, 7, 8 and then stay, with next_bonus at 2000.
  score = 1501;  // three thresholds behind: one life in each of three frames
  std::vector<int32_t> seen;
  for (int32_t i = 0; i < 5; ++i) {
    game.step();
    seen.push_back(lives);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{6, 7, 8, 8, 8}));
  EXPECT_EQ(next_bonus, 2000);
  EXPECT_EQ(game.count_log("sound_play 11"), 3);
  EXPECT_EQ(float_texts("LIFE +1"), 3);
  for (int32_t i = 1; i <= float_rows; ++i)
    if (g_float_string[i] == "LIFE +1") { EXPECT_EQ(float_x_px(i), 2 * float_cell_factor); }
}

// The player stands directly left of the exit, so a single step to the right finishes the level.
const level_text exit_level{.picture = {"#####", "#Pe #", "#####"}, .time = 40};

TEST(LevelFlow, WalkingIntoTheExitShowsTheFinishedScreenUntilEnter) {
  game_harness game;
  game.write_level("a", 3, exit_level);
  game.write_level("a", 4, {.picture = {"######", "#  P #", "######"}, .time = 60});
  highest_level(1) = 3;
  game.start(1, 3);
  score = 10;
  // Marked after the start, because loading a level logs a "sound_stop 20" of its own.
  const auto mark = game.log_mark();
  game.run_keys({key_right});
  ASSERT_EQ(g_game_state, game_state::level_finished);
  EXPECT_EQ(game.log_since(mark, "sound_stop"), (std::vector<std::string>{"sound_stop 20"}));

  // Nothing runs on the finished screen: no tick, no counter, no R or ESC.
  const int32_t clock = g_time_timer, blast = g_blast_timer, ticks = game.anim_ticks();
  const int32_t flips = game.flips();
  game.run_keys({key_r, key_escape}, 30);
  EXPECT_EQ(g_game_state, game_state::level_finished);
  EXPECT_EQ(g_time_timer, clock);
  EXPECT_EQ(g_blast_timer, blast);
  EXPECT_EQ(game.anim_ticks(), ticks);
  // The finished screen is still drawn once per frame; only the game's clocks and animation stand
  // still.
  EXPECT_EQ(game.flips(), flips + 30);
  EXPECT_EQ(lives, 5);

  // A text planted by hand, to show that moving on to the next level clears the float rows.
  g_float_text = "x";
  float_spawn();
  game.run_keys({key_return});
  ASSERT_EQ(g_game_state, game_state::game_frame);
  EXPECT_EQ(g_level, 4);
  EXPECT_EQ(score, 50);  // the time left is the bonus
  EXPECT_EQ(time_left, 60);
  EXPECT_EQ(exit_state, 0);
  // Column 4 is where level 4's picture puts the player, so the new map was really loaded.
  EXPECT_EQ(player_x, 4);
  EXPECT_EQ(float_texts("x"), 0);
  EXPECT_EQ(highest_level(1), 4);
  EXPECT_EQ(game.progress_file(), "4\n16\n16\n16\n");
}

TEST(LevelFlow, ProgressIsRewrittenOnlyForANewLevelAndLevel16WrapsTo1) {
  struct finish_case {
    const char* name;
    int32_t level, highest;
    int32_t next_level, highest_after;
    bool written;
  };
  const finish_case cases[] = {
      {"below the highest: no write", 2, 5, 3, 5, false},
      {"the highest: raised", 5, 5, 6, 6, true},
      {"level 16 of 16: same values written", 16, 16, 1, 16, true},
      {"level 16 of 12: raised to 16", 16, 12, 1, 16, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game_harness game;
    game.write_level("b", c.level, exit_level);
    game.write_level("b", c.next_level, exit_level);
    // The other sets get values that differ from each other, so a progress file with its lines in
    // the wrong order would show.
    highest_level(1) = 7;
    highest_level(3) = 2;
    highest_level(4) = 1;
    game.start(2, c.level);
    // Set after the start, so nothing done there can change the value the case is about.
    highest_level(2) = c.highest;
    game.run_keys({key_right});
    ASSERT_EQ(g_game_state, game_state::level_finished);
    game.run_keys({key_return});
    EXPECT_EQ(g_game_state, game_state::game_frame);
    EXPECT_EQ(g_level, c.next_level);
    EXPECT_EQ(highest_level(2), c.highest_after);
    // Finishing a level moves g_level but not the level chosen in the menu.
    EXPECT_EQ(selected_level(2), c.level);
    if (c.written) {
      EXPECT_EQ(game.progress_file(), "7\n" + std::to_string(c.highest_after) + "\n2\n1\n");
    } else {
      EXPECT_FALSE(std::filesystem::exists("data/progress.px"));
    }
  }
}

TEST(LevelFlow, AProgressFileThatCannotBeWrittenStillRaisesTheLevel) {
  game_harness game;
  game.write_level("a", 1, exit_level);
  game.write_level("a", 2, exit_level);
  highest_level(1) = 1;
  // A directory under the file's own name makes opening it for writing fail, whatever rights the
  // user running the test has.
  std::filesystem::create_directories("data/progress.px");  // in the way
  game.start(1, 1);
  game.run_keys({key_right});
  game.run_keys({key_return});
  EXPECT_EQ(g_game_state, game_state::game_frame);
  EXPECT_EQ(highest_level(1), 2);
  EXPECT_EQ(g_level, 2);
}

TEST(LevelFlow, EnterHeldOnArrivalLeavesAfterOneFrameAndTheBonusGivesLivesInTheNextLevel) {
  game_harness game;
  game.write_level("a", 1, {.picture = {"#####", "#Pe #", "#####"}, .time = 1001});
  game.write_level("a", 2, {.picture = {"######", "#  P #", "######"}});
  game.start(1, 1);
  score = 400;  // 400 + 1001: past 500 and 1000
  // ENTER is already down in the frame that reaches the exit, so the finished screen gets just the
  // one step below before it leaves.
  game.run_keys({key_right, key_return});
  ASSERT_EQ(g_game_state, game_state::level_finished);
  game.step();
  ASSERT_EQ(g_game_state, game_state::game_frame);
  EXPECT_EQ(score, 1401);
  // No life comes with the bonus itself. The next level's frames pay for 500 and then 1000, and
  // 1401 does not reach 1500, so lives stop at 7.
  game.run_keys({});
  EXPECT_EQ(lives, 6);
  game.step();
  EXPECT_EQ(lives, 7);
  game.step();
  EXPECT_EQ(lives, 7);
  EXPECT_EQ(float_texts("LIFE +1"), 2);
  for (int32_t i = 1; i <= float_rows; ++i)
    if (g_float_string[i] == "LIFE +1") { EXPECT_EQ(float_x_px(i), 3 * float_cell_factor); }
}

TEST(LevelFlow, AMissingNextLevelEndsTheProgramWithItsBox) {
  game_harness game;
  game.write_level("a", 1, exit_level);
  game.start(1, 1);
  game.run_keys({key_right});
  // Only sets the keys, so the step below can be checked for its result: level 2 was never
  // written, and false means the program is over.
  game.keys({key_return});
  EXPECT_FALSE(game.step());
  EXPECT_EQ(game.log("message_box"), (std::vector<std::string>{"message_box Error|map.px"}));
}

}  // namespace
