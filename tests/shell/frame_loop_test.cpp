// The game frame loop driven through the real control loop: its periods,
// time over, death and restart, pause and resume, the player images.
#include <malloc.h>

#include <gtest/gtest.h>

#include "cave/float_text.h"
#include "platform/text.h"
#include "shell/frame_data.h"
#include "shell/frame_loop.h"
#include "tests/support/game_harness.h"

namespace {

// Frames (1-based) in which a watched value changed.
struct change_watch {
  std::vector<int32_t> frames;
  int32_t last = 0;
  void start(int32_t v) { last = v; }
  void see(int32_t frame, int32_t v) {
    if (v != last) frames.push_back(frame);
    last = v;
  }
};

int32_t count_cells(int32_t code) {
  int32_t n = 0;
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) n += g_cave[x][y] == code ? 1 : 0;
  return n;
}

std::vector<int32_t> first(const std::vector<int32_t>& v, std::size_t n) {
  return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size()))};
}

// A long dirt corridor for the player, a room for a creature, a slime patch
// and one blast cell, each walled off from the others.
const level_text periods_level{
    .picture =
        {
            "########################################",
            "#P.....................................#",
            "########################################",
            "#      #....................#$#         ",
            "#      #..........S.........# #",
            "#  X   #....................###",
            "########################################",
        },
    .time = 100,
    .diamonds_needed = 99,
    .slime_active = 1,
    .slime_period = 3,
};

TEST(FrameLoop, EveryPeriodCountsFramesFromTheFirstFrameOfANewGame) {
  game_harness game;
  game.write_level("a", 1, periods_level);
  game.start(1, 1);

  change_watch tick, step, clock, slime, creature, fire;
  tick.start(tick_parity);
  step.start(player_x);
  clock.start(time_left);
  slime.start(count_cells(cell_slime));
  creature.start(creature_x(1) * 100 + creature_y(1));
  fire.start(count_cells(cell_blast_diamond));
  std::vector<int32_t> blast_settles;
  game.keys({key_right});
  for (int32_t frame = 1; frame <= 100; ++frame) {
    ASSERT_TRUE(game.step());
    tick.see(frame, tick_parity);
    step.see(frame, player_x);
    clock.see(frame, time_left);
    slime.see(frame, count_cells(cell_slime));
    creature.see(frame, creature_x(1) * 100 + creature_y(1));
    fire.see(frame, count_cells(cell_blast_diamond));
    if (g_blast_timer == 0) blast_settles.push_back(frame);
  }
  EXPECT_EQ(tick.frames, (std::vector<int32_t>{1, 11, 21, 31, 41, 51, 61, 71, 81, 91}));
  EXPECT_EQ(first(step.frames, 6), (std::vector<int32_t>{1, 7, 13, 19, 25, 31}));
  EXPECT_EQ(clock.frames, (std::vector<int32_t>{31, 62, 93}));
  EXPECT_EQ(time_left, 97);
  EXPECT_EQ(first(slime.frames, 3), (std::vector<int32_t>{4, 8, 12}));
  // From program start the slow creatures wait for the third game tick.
  EXPECT_EQ(creature.frames, (std::vector<int32_t>{21, 41, 61, 81}));
  EXPECT_EQ(blast_settles, (std::vector<int32_t>{21, 42, 63, 84}));
  EXPECT_EQ(fire.frames, (std::vector<int32_t>{21}));
  EXPECT_EQ(game.flips(), game.steps());
}

TEST(FrameLoop, CountersKeepTheirPhaseAcrossARestartOnlySlimeStartsAnew) {
  game_harness game;
  game.write_level("a", 1, periods_level);
  game.start(1, 1);
  game.run(25);  // creature count 1 after its move at frame 21; clock at 25
  player_alive = 0;
  game.run(6);  // the clock count rises on while dead: 31
  const int32_t creature_count = g_creature_timer;
  game.run_keys({key_r});
  ASSERT_EQ(g_game_state, game_state::game_frame);
  EXPECT_EQ(g_slime_timer, 0);
  EXPECT_EQ(lives, 4);
  EXPECT_EQ(time_left, 100);
  EXPECT_EQ(g_creature_timer, creature_count);
  // The count had reached 30: the reloaded level's first frame takes a unit.
  game.run_keys({});
  EXPECT_EQ(time_left, 99);
}

TEST(FrameLoop, TimeOverBlastsAroundTheEmptiedPlayerCell) {
  game_harness game;
  game.write_level("a", 1, {.picture = {"#######", "#.....#", "#..P..#", "#.....#", "#######"}, .time = 1});
  game.start(1, 1);
  game.run(30);
  EXPECT_EQ(player_alive, 1);
  game.run(1);
  EXPECT_EQ(player_alive, 0);
  EXPECT_EQ(time_left, 0);
  EXPECT_EQ(game_harness::picture(5, 7),
            (std::vector<std::string>{"#######", "#.$$$.#", "#.$$$.#", "#.$$$.#", "#######"}));
  int32_t texts = 0;
  for (int32_t i = 1; i <= float_rows; ++i) {
    if (float_active(i) == 0 || g_float_string[i] != "TIME IS OVER") continue;
    ++texts;
    EXPECT_EQ(float_x_px(i), 3 * float_cell_factor);
    EXPECT_EQ(float_color(i), color_rgb(249, 0, 2));
    EXPECT_EQ(float_speed(i), 1);
  }
  EXPECT_EQ(texts, 1);
  // The clock stands still while dead.
  game.run(40);
  EXPECT_EQ(time_left, 0);
}

TEST(FrameLoop, ALevelTimeOfZeroNeverRunsOut) {
  game_harness game;
  game.write_level("a", 1, {.picture = {"####", "#P #", "####"}, .time = 0});
  game.start(1, 1);
  game.run(31 * 3);
  EXPECT_EQ(time_left, -3);
  EXPECT_EQ(player_alive, 1);
}

const level_text small_level{.picture = {"######", "#P...#", "######"}, .time = 50};

TEST(FrameLoop, RWithLivesLeftReloadsTheLevelInTheFrameOfDeath) {
  game_harness game;
  game.write_level("a", 1, {.picture = {"######", "#P...#", "######"}, .time = 1});
  game.start(1, 1);
  score = 40;
  game.run_keys({key_right}, 7);  // two steps into the dirt
  ASSERT_EQ(player_x, 4);
  g_float_text = "x";
  float_spawn();
  game.run_keys({}, 23);
  ASSERT_EQ(player_alive, 1);
  // Frame 31: the time runs out, and the R already held restarts at once.
  game.run_keys({key_r});
  ASSERT_EQ(g_game_state, game_state::game_frame);
  EXPECT_EQ(lives, 4);
  EXPECT_EQ(player_alive, 1);
  EXPECT_EQ(time_left, 1);
  EXPECT_EQ(player_x, 2);
  EXPECT_EQ(game_harness::picture(2, 6)[1], "#P...#");
  EXPECT_EQ(score, 40);
  for (int32_t i = 1; i <= float_rows; ++i) EXPECT_EQ(float_active(i), 0);
  EXPECT_EQ(game.count_log("sound_play_flags 13 1"), 0);
}

TEST(FrameLoop, OnTheLastLifeTheTunePlaysOnceAndREndsTheGame) {
  game_harness game;
  game.write_level("a", 1, small_level);
  game.start(1, 1);
  lives = 1;
  player_alive = 0;
  game.run(50);
  EXPECT_EQ(game.log("sound_play_flags 13"), (std::vector<std::string>{"sound_play_flags 13 1"}));
  EXPECT_EQ(game.count_log("sound_set_volume 13 15"), 1);
  EXPECT_EQ(game_over_tune, 3);
  // ESC does nothing while dead.
  game.run_keys({key_escape}, 3);
  EXPECT_EQ(g_game_state, game_state::game_frame);

  const auto mark = game.log_mark();
  score = 123;
  game.run_keys({key_r});
  EXPECT_EQ(g_game_state, game_state::main_menu_entry);
  EXPECT_EQ(lives, 0);
  EXPECT_EQ(game_over_tune, 0);
  EXPECT_EQ(score, 123);
  EXPECT_EQ(game.log_since(mark, "sound_stop"), (std::vector<std::string>{"sound_stop 13", "sound_stop 20"}));
  game.run_keys({});
  EXPECT_EQ(g_game_state, game_state::main_menu);
  EXPECT_EQ(game.log_since(mark, "music_play").size(), 2u);  // entry and the restart of a missing tune
}

TEST(FrameLoop, ReturnToGameFinishesTheInterruptedPassWithoutAFrameOfItsOwn) {
  game_harness game;
  game.write_level("a", 1, {.picture = {"#####", "#P* #", "###E#"}, .diamonds_needed = 1});
  game.start(1, 1);
  pause_choice = 3;
  // First frame: the step collects the diamond, then ESC opens the pause
  // before the end-of-frame check could open the exit.
  game.run_keys({key_right, key_escape});
  ASSERT_EQ(g_game_state, game_state::paused);
  EXPECT_EQ(diamonds_collected, 1);
  EXPECT_EQ(exit_state, 0);

  const int32_t tick = tick_countdown, move = move_countdown, clock = g_time_timer, blast = g_blast_timer,
                px = player_x;
  const int32_t ticks_before = game.anim_ticks();
  game.run_keys({key_right}, 20);  // nothing of the cave world advances
  EXPECT_EQ(g_game_state, game_state::paused);
  EXPECT_EQ(tick_countdown, tick);
  EXPECT_EQ(move_countdown, move);
  EXPECT_EQ(g_time_timer, clock);
  EXPECT_EQ(g_blast_timer, blast);
  EXPECT_EQ(player_x, px);
  EXPECT_EQ(exit_state, 0);
  EXPECT_EQ(game.anim_ticks(), ticks_before + 20);

  const int32_t flips = game.flips(), ticks = game.anim_ticks();
  game.run_keys({key_return});
  EXPECT_EQ(g_game_state, game_state::game_frame);
  EXPECT_EQ(exit_state, 1);  // the rest of the ESC pass ran in this step
  EXPECT_EQ(g_cave[4][3], cell_exit);
  EXPECT_EQ(game.count_log("sound_play 10"), 1);
  EXPECT_EQ(game.flips(), flips + 1);  // the pause frame only
  EXPECT_EQ(game.anim_ticks(), ticks + 1);
  EXPECT_EQ(tick_countdown, tick);

  game.run_keys({});
  EXPECT_EQ(tick_countdown, tick - 1);  // the next step is a whole new pass
  EXPECT_EQ(game.count_log("sound_play 10"), 1);
}

TEST(FrameLoop, TrollFaceBobsSixFramesUpFiveDownWhileDead) {
  game_harness game;
  game.write_level("a", 1, small_level);
  game.start(1, 1);
  player_alive = 0;
  std::string bob;
  for (int32_t i = 0; i < 22; ++i) {
    game.step();
    bob += troll_bob == 5 ? 'u' : troll_bob == 0 ? 'd' : '?';
  }
  EXPECT_EQ(bob,
            "uuuuuddddduuuuuuddddd"
            "u");
  show_troll = 0;
  troll_bob = 7;
  game.run(3);
  EXPECT_EQ(troll_bob, 7);
}

// The player-image choice from one frame's keys and the player's state.
struct image_case {
  const char* name;
  std::vector<int32_t> keys;
  int32_t facing_x, facing_y, push, mode_before;
  int32_t image, first, last, delay, mode_after;
};

TEST(FrameLoop, PlayerImageChoiceTable) {
  const image_case cases[] = {
      {"push right", {key_right}, 2, 0, 3, 1, 1009, 1009, 1009, 0, 1},
      {"push left with 'a'", {key_a}, 1, 0, 0, 2, 1010, 1010, 1010, 0, 2},
      {"still", {}, 2, 2, 5, 4, 1000, 1000, 1000, 0, 0},
      {"walk right starts", {key_right}, 2, 0, 5, 0, 1001, 1001, 1004, 10, 1},
      {"walk right with 'd' runs on", {key_d}, 2, 0, 5, 1, 1003, 1001, 1004, 10, 1},
      {"walk left", {key_left}, 1, 0, 5, 0, 1005, 1005, 1008, 10, 2},
      {"up facing left", {key_w}, 1, 1, 5, 0, 1005, 1005, 1008, 10, 3},
      {"up facing right", {key_up}, 2, 1, 0, 0, 1001, 1001, 1004, 10, 4},
      {"down facing left", {key_s}, 1, 2, 5, 0, 1005, 1005, 1008, 10, 5},
      {"down facing right", {key_down}, 2, 2, 5, 0, 1001, 1001, 1004, 10, 6},
      {"right while facing left: no rule", {key_right}, 1, 0, 5, 0, 1003, 1001, 1004, 10, 0},
      {"right and up facing right and up", {key_right, key_up}, 2, 1, 5, 4, 1001, 1001, 1004, 10, 4},
      {"left and down facing right: only g", {key_left, key_down}, 2, 2, 5, 0, 1001, 1001, 1004, 10, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game_harness game;
    for (int32_t k : c.keys) game.hold(k);
    facing_x = c.facing_x;
    facing_y = c.facing_y;
    push_countdown = c.push;
    g_player_walk_mode = c.mode_before;
    // A row mid-walk, so "unchanged" shows.
    anim_image(cell_player) = 1003;
    anim_first(cell_player) = 1001;
    anim_last(cell_player) = 1004;
    anim_delay(cell_player) = 10;
    anim_countdown(cell_player) = 7;
    game_player_images();
    EXPECT_EQ(anim_image(cell_player), c.image);
    EXPECT_EQ(anim_first(cell_player), c.first);
    EXPECT_EQ(anim_last(cell_player), c.last);
    EXPECT_EQ(anim_delay(cell_player), c.delay);
    EXPECT_EQ(anim_countdown(cell_player), 7);
    EXPECT_EQ(g_player_walk_mode, c.mode_after);
  }
}

TEST(FrameLoop, RightAndUpTogetherRestartTheWalkEveryFrame) {
  game_harness game;
  game.write_level("a", 1, {.picture = {"#####", "#   #", "# P #", "#####"}});
  game.start(1, 1);
  facing_x = 2;
  facing_y = 1;
  game.keys({key_right, key_up});
  // Between frames the tick moves the image on; every frame writes 1001 back.
  for (int32_t i = 0; i < 30; ++i) {
    anim_image(cell_player) = 1002;
    game.step();
    EXPECT_EQ(anim_image(cell_player), 1001);
  }
}

TEST(FrameLoop, TenThousandRestartsRunInBoundedMemory) {
  game_harness game;
  game.write_level("a", 1, periods_level);
  game.start(1, 1);
  lives = 20000;
  auto cycle = [&game] {
    player_alive = 0;
    game.keys({key_r});
    EXPECT_TRUE(game.step());
    game.keys({});
    EXPECT_TRUE(game.step());
    game.clear_log();
  };
  for (int32_t i = 0; i < 100; ++i) cycle();  // let every buffer reach its size
  const std::size_t heap_before = mallinfo2().uordblks;
  for (int32_t i = 0; i < 10000; ++i) cycle();
  const std::size_t heap_after = mallinfo2().uordblks;
  // Each restart returned to this loop: nothing ran nested.
  EXPECT_EQ(g_game_state, game_state::game_frame);
  EXPECT_EQ(lives, 20000 - 10100);
  EXPECT_LT(heap_after, heap_before + 4096);
  int32_t active = 0;
  for (int32_t i = 0; i <= creature_rows; ++i) active += creature_active(i);
  EXPECT_EQ(active, 1);
}

}  // namespace
