// The main menu and the pause menu through the real control loop: entry,
// cursor and level latches, starting a set, the close button, the pause
// menu's three lines, and the new-game reset.
#include <gtest/gtest.h>

#include "cave/float_text.h"
#include "platform/audio_seam.h"
#include "platform/music.h"
#include "platform/screen_seam.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "platform/window_seam.h"
#include "shell/menus.h"
#include "tests/support/game_harness.h"

namespace {

// Gives the sound and music calls logged since the mark, in order; a mark of 0 takes the whole
// log. Searching backwards from position 0 can only match at the start of the line, so rfind
// serves as a prefix test.
std::vector<std::string> sound_and_music(std::size_t mark) {
  std::vector<std::string> out;
  for (const auto& line : game_harness::log_since(mark))
    if (line.rfind("sound_", 0) == 0 || line.rfind("music_", 0) == 0) out.push_back(line);
  return out;
}

TEST(MainMenu, EntryRestartsTheTuneOnceThenEachFrameRetriesAMissingTune) {
  game_harness game;
  game.step();
  EXPECT_EQ(g_game_state, game_state::main_menu);
  // No tune is loaded here. The first five calls belong to the entry; the last seek and play are
  // the menu's own frame, which already runs in the same step and finds nothing playing.
  EXPECT_EQ(sound_and_music(0),
            (std::vector<std::string>{"sound_stop 13", "music_set_volume 1 15", "music_stop 1", "music_seek 1 0",
                                      "music_play 1", "music_seek 1 0", "music_play 1"}));
  const auto mark = game.log_mark();
  game.step();
  EXPECT_EQ(sound_and_music(mark), (std::vector<std::string>{"music_seek 1 0", "music_play 1"}));
  EXPECT_EQ(game.flips(), 2);
  EXPECT_EQ(game.anim_ticks(), 2);
}

// In a script each group of letters is one frame with those keys down, "*4" repeats it for four
// frames and a dot is a frame without keys. "D*4 . D" therefore makes 4 + 1 + 1 = 6 frames and
// needs six expected values.
struct cursor_case {
  const char* name;
  game_state menu;
  int32_t start;
  const char* script;
  std::vector<int32_t> after_each_frame;
};

TEST(Menus, CursorMovesOncePerPressWithinTheLines) {
  const cursor_case cases[] = {
      {"down held moves once", game_state::main_menu, 1, "D*4 . D", {2, 2, 2, 2, 2, 3}},
      {"down while up still held moves at once", game_state::main_menu, 3, "U UD", {2, 3}},
      {"both held keep the line", game_state::main_menu, 3, "UD*3", {3, 3, 3}},
      {"both held on line 1 go to line 2", game_state::main_menu, 1, "UD*3", {2, 2, 2}},
      {"up on line 1", game_state::main_menu, 1, "U . U", {1, 1, 1}},
      {"down on EXIT", game_state::main_menu, 5, "D . D", {5, 5, 5}},
      {"release and press again", game_state::main_menu, 4, "U . U", {3, 3, 2}},
      {"pause: down on line 3", game_state::paused, 3, "D . D", {3, 3, 3}},
      {"pause: down to the bottom", game_state::paused, 1, "D . D . D", {2, 2, 3, 3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game_harness game;
    g_game_state = c.menu;
    // A reference to the live field, so the callback reads the cursor as each frame left it.
    int32_t& choice = c.menu == game_state::main_menu ? menu_choice : pause_choice;
    choice = c.start;
    std::vector<int32_t> seen;
    game.run_script(c.script, [&] { seen.push_back(choice); });
    EXPECT_EQ(seen, c.after_each_frame);
    EXPECT_EQ(g_game_state, c.menu);
  }
}

// Like cursor_case, but for the level number shown on one menu line; highest is the limit that
// line's set has reached.
struct level_choice_case {
  const char* name;
  int32_t line, highest, selected;
  const char* script;
  std::vector<int32_t> after_each_frame;
};

TEST(MainMenu, LevelChoiceLatchAndCaps) {
  // Right stops at the smaller of highest and 16, left stops at 1. With both in one frame only
  // right counts: 5 becomes 6, where acting on both would end at 5 again. With a highest level of
  // 0, right even lowers the choice from 1 to 0.
  const level_choice_case cases[] = {
      {"right capped by the highest level", 1, 3, 1, "R . R . R . R .", {2, 2, 3, 3, 3, 3, 3, 3}},
      {"left stops at 1", 1, 3, 3, "L . L . L . L .", {2, 2, 1, 1, 1, 1, 1, 1}},
      {"left added to a held right does nothing", 2, 16, 1, "R RL*3 . L", {2, 2, 2, 2, 2, 1}},
      {"both in one frame count as right", 3, 16, 5, "LR", {6}},
      {"highest above 16 offers 16", 4, 20, 16, "R . R", {16, 16, 16}},
      {"highest 0: right gives 0, left brings 1", 1, 0, 1, "R . L", {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game_harness game;
    g_game_state = game_state::main_menu;
    menu_choice = c.line;
    highest_level(c.line) = c.highest;
    selected_level(c.line) = c.selected;
    std::vector<int32_t> seen;
    game.run_script(c.script, [&] { seen.push_back(selected_level(c.line)); });
    EXPECT_EQ(seen, c.after_each_frame);
    // The keys may change only the line under the cursor; the other sets keep their level 1.
    for (int32_t k = 1; k <= level_sets; ++k)
      if (k != c.line) { EXPECT_EQ(selected_level(k), 1); }
  }
}

TEST(MainMenu, LeftAndRightOnExitChangeNothing) {
  game_harness game;
  g_game_state = game_state::main_menu;
  menu_choice = 5;
  // Set beforehand, because on EXIT the latch is not even cleared by the frames without a key.
  level_key_latch = 1;
  game.run_script("R . L .");
  EXPECT_EQ(level_key_latch, 1);
  for (int32_t k = 1; k <= level_sets; ++k) EXPECT_EQ(selected_level(k), 1);
}

TEST(MainMenu, DownAndEnterTogetherOnLine4EndTheProgram) {
  game_harness game;
  g_game_state = game_state::main_menu;
  menu_choice = 4;
  game.keys({key_down, key_return});
  EXPECT_FALSE(game.step());
  EXPECT_EQ(menu_choice, 5);
  EXPECT_EQ(g_game_state, game_state::ended);
  EXPECT_TRUE(game.log("message_box").empty());  // no level was looked for
  // Once ended, further steps go on returning false.
  EXPECT_FALSE(game.step());
}

TEST(MainMenu, StartingSetCAtLevel7AndComingBack) {
  game_harness game;
  game.write_level("c", 7, {.picture = {"#####", "#P  #", "#####"}});
  // Leftovers of an earlier game, which the start must replace with a score of 0 and five lives.
  score = 999;
  lives = 1;
  menu_choice = 3;
  selected_level(3) = 7;
  g_game_state = game_state::main_menu_entry;
  game.keys({key_return});  // ENTER acts in the menu's first frame
  game.step();
  ASSERT_EQ(g_game_state, game_state::game_frame);
  EXPECT_EQ(current_set, 3);
  EXPECT_EQ(g_set_name, "c");
  EXPECT_EQ(g_level, 7);
  EXPECT_EQ(lives, 5);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(player_x, 2);
  EXPECT_EQ(game.log("music_stop").size(), 2u);  // the entry's, then the start's

  // Back through the pause menu's "GO TO MENU".
  pause_choice = 2;
  game.run_keys({key_escape});
  game.run_keys({key_return});
  // The way back waits until ENTER is up, and this frame without keys lets it go on to the main
  // menu.
  game.run_keys({});
  ASSERT_EQ(g_game_state, game_state::main_menu);
  EXPECT_EQ(menu_choice, 1);
  EXPECT_EQ(selected_level(3), 7);
}

TEST(MainMenu, TheCloseButtonEndsTheProgramOnlyInWindowMode) {
  game_harness game;
  g_game_state = game_state::main_menu;
  // Pushed only once: the full-screen frames must leave the event in the queue, because it is the
  // same event that ends the program after the switch to window mode.
  seam_window_push_event(event_close_window, 0);
  full_screen = 1;
  EXPECT_TRUE(game.run_keys({}, 3) == 3);  // not polled in full screen
  full_screen = 0;
  EXPECT_FALSE(game.step());
  EXPECT_EQ(g_game_state, game_state::ended);
}

TEST(MainMenu, AGameStartedInTheFrameOfACloseLosesTheClose) {
  game_harness game;
  game.write_level("a", 1, {.picture = {"####", "#P #", "####"}});
  full_screen = 0;
  g_game_state = game_state::main_menu;
  // The event is already waiting when ENTER is handled, so both fall into one frame. The start
  // wins, and the close is not kept for later.
  seam_window_push_event(event_close_window, 0);
  game.keys({key_return});
  EXPECT_TRUE(game.step());
  EXPECT_EQ(g_game_state, game_state::game_frame);
  game.run_keys({}, 2);
  EXPECT_EQ(g_game_state, game_state::game_frame);  // closing does nothing in play
}

// Three dots in a row: a step to the right clears the first one, so a reloaded level can be told
// from one that merely went on.
const level_text pause_level{.picture = {"######", "#P...#", "######"}};

TEST(PauseMenu, RestartLevelTakesALifeAndReloadsTheSameLevel) {
  game_harness game;
  game.write_level("b", 2, pause_level);
  game.start(2, 2);
  lives = 3;
  score = 77;
  game.run_keys({key_right});
  // One float text in flight, which the restart has to clear along with the cave.
  g_float_text = "x";
  float_spawn();
  game.run_keys({key_escape});
  ASSERT_EQ(g_game_state, game_state::paused);
  EXPECT_EQ(pause_choice, 1);
  game.run_keys({key_return});
  ASSERT_EQ(g_game_state, game_state::game_frame);
  // A restart costs a life, 3 down to 2, but keeps the points.
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(score, 77);
  EXPECT_EQ(g_level, 2);
  EXPECT_EQ(game_harness::picture(2, 6)[1], "#P...#");
  for (int32_t i = 1; i <= float_rows; ++i) EXPECT_EQ(float_active(i), 0);

  // The next pause opens on the line chosen last time.
  pause_choice = 3;
  game.run_keys({}, 2);
  game.run_keys({key_escape});
  game.run_keys({});
  EXPECT_EQ(pause_choice, 3);
}

// With one life left the restart has nothing to reload for: lives drop to 0 and the state goes to
// the main menu's entry instead of back into play.
TEST(PauseMenu, RestartLevelOnTheLastLifeEndsTheGame) {
  game_harness game;
  game.write_level("a", 1, pause_level);
  game.start(1, 1);
  lives = 1;
  game.run_keys({key_escape});
  const auto mark = game.log_mark();
  game.run_keys({key_return});
  EXPECT_EQ(g_game_state, game_state::main_menu_entry);
  EXPECT_EQ(lives, 0);
  EXPECT_EQ(game.log_since(mark, "sound_stop"), (std::vector<std::string>{"sound_stop 13", "sound_stop 20"}));
  // ENTER is up in this frame, so the entry runs and sets the volume, once.
  game.run_keys({});
  EXPECT_EQ(g_game_state, game_state::main_menu);
  EXPECT_EQ(game.log_since(mark, "music_set_volume"), (std::vector<std::string>{"music_set_volume 1 15"}));
}

TEST(PauseMenu, GoToMenuWaitsForEnterToBeReleasedDrawingNothing) {
  game_harness game;
  // A level with active slime, because its sound 20 is what shows when the game is really left.
  game.write_level("a", 1, {.picture = {"######", "#PS..#", "######"}, .slime_active = 1, .slime_period = 1000});
  game.start(1, 1);
  pause_choice = 2;
  game.run_keys({key_escape});
  game.run_keys({key_return});
  ASSERT_EQ(g_game_state, game_state::pause_wait_release);
  const int32_t flips = game.flips(), ticks = game.anim_ticks();
  const auto mark = game.log_mark();
  game.run_keys({key_return}, 100);  // two seconds of wait turns
  EXPECT_EQ(g_game_state, game_state::pause_wait_release);
  EXPECT_EQ(game.flips(), flips);
  EXPECT_EQ(game.anim_ticks(), ticks);
  // The game's sounds are not stopped while the wait lasts; that happens only after the release.
  EXPECT_TRUE(sound_and_music(mark).empty());

  game.run_keys({});
  EXPECT_EQ(g_game_state, game_state::main_menu);
  const auto calls = sound_and_music(mark);
  // Stops the test here if there are fewer than two calls, as the two lines below index into the
  // list.
  ASSERT_GE(calls.size(), 2u);
  // The game's sound 20 is stopped first, and then the menu's entry makes its own stop of sound
  // 13.
  EXPECT_EQ(calls[0], "sound_stop 20");
  EXPECT_EQ(calls[1], "sound_stop 13");
  EXPECT_EQ(game.flips(), flips + 1);  // the main menu's first frame
}

TEST(PauseMenu, CloseButtonInThePauseItsWaitAndTheFinishedScreenIsLost) {
  game_harness game;
  game.write_level("a", 1, {.picture = {"#####", "#Pe #", "#####"}});
  // In window mode, since only there would the main menu act on a close that was left over.
  full_screen = 0;
  game.start(1, 1);
  pause_choice = 3;
  game.run_keys({key_escape});
  ASSERT_EQ(g_game_state, game_state::paused);
  // A close can arrive in two ways, as a window event and as a press noted by the screen. Both are
  // sent each time, so neither can slip through.
  seam_window_push_event(event_close_window, 0);
  seam_screen_close_press();
  game.run_keys({}, 3);
  EXPECT_EQ(g_game_state, game_state::paused);
  game.run_keys({key_return});
  ASSERT_EQ(g_game_state, game_state::game_frame);

  pause_choice = 2;
  game.run_keys({key_escape});
  game.run_keys({key_return});
  ASSERT_EQ(g_game_state, game_state::pause_wait_release);
  seam_window_push_event(event_close_window, 0);
  seam_screen_close_press();
  // ENTER stays down, so these three frames are spent inside the wait and use up the closes there.
  game.run_keys({key_return}, 3);
  EXPECT_EQ(g_game_state, game_state::pause_wait_release);
  // Both closes were taken and dropped: the main menu never sees them.
  EXPECT_TRUE(game.run_keys({}, 3) == 3);
  EXPECT_EQ(g_game_state, game_state::main_menu);

  game.keys({key_return});
  game.step();
  ASSERT_EQ(g_game_state, game_state::game_frame);
  game.run_keys({key_right});
  ASSERT_EQ(g_game_state, game_state::level_finished);
  seam_window_push_event(event_close_window, 0);
  seam_screen_close_press();
  EXPECT_TRUE(game.run_keys({}, 3) == 3);
  EXPECT_EQ(g_game_state, game_state::level_finished);
}

TEST(NewGame, ResetSetsTheFreshGameFieldsAndLeavesTheRest) {
  game_harness game;
  // 77 matches none of the values expected below, so a field that the reset missed and a field
  // that it should have left alone both show.
  for (auto& row : g_state) row[0] = row[1] = 77;
  for (int32_t i = 0; i <= creature_rows; ++i) creature_active(i) = 1;
  for (int32_t i = 1; i <= float_rows; ++i) float_active(i) = 1;
  game_reset_new();
  // Each field is paired with the value it has in a new game; next_bonus begins at 500, the first
  // score threshold for an extra life.
  const std::pair<int32_t*, int32_t> set[] = {
      {&tick_period, 9},        {&tick_countdown, 0}, {&move_period, 5}, {&move_countdown, 0},  {&tick_parity, 0},
      {&push_countdown, 0},     {&player_alive, 1},   {&time_left, 0},   {&diamonds_needed, 0}, {&time_total, 0},
      {&diamonds_collected, 0}, {&exit_state, 0},     {&score, 0},       {&next_bonus, 500},    {&slime_active, 0},
      {&menu_choice, 1},        {&menu_key_latch, 0},
  };
  for (const auto& [field, value] : set) EXPECT_EQ(*field, value);
  // lives is among the fields left alone: the reset does not hand out the five lives, so whoever
  // starts a game must set them separately.
  for (int32_t* kept : {&lives, &pause_choice, &pause_key_latch, &game_over_tune, &troll_bob, &show_troll, &full_screen,
                        &facing_x, &facing_y, &creature_fast, &diamond_value, &player_x, &player_y, &exit_x, &exit_y})
    EXPECT_EQ(*kept, 77);
  // Creature rows are cleared from row 0 on, while float texts are counted from row 1.
  for (int32_t i = 0; i <= creature_rows; ++i) EXPECT_EQ(creature_active(i), 0);
  for (int32_t i = 1; i <= float_rows; ++i) EXPECT_EQ(float_active(i), 0);
}

}  // namespace

namespace {
// "RESTART LEVEL" on the last life, with ENTER held as long as a person
// holds it: the game ends, and the menu opens only once ENTER is up, so it
// cannot start a new game with the same press.
TEST(PauseMenu, LastLifeRestartOpensTheMenuOnlyOnceEnterIsUp) {
  game_harness game;
  game.write_level("a", 1, pause_level);
  game.start(1, 1);
  lives = 1;
  game.run_keys({key_escape});
  // ESC comes up first, so that ENTER is the only key in play from here on.
  game.release_all();
  ASSERT_EQ(g_game_state, game_state::paused);
  const int32_t flips = game.flips();
  const auto mark = game.log_mark();
  // The first of the 12 frames takes the last life and draws the single flip counted below; the
  // other 11 stay in main_menu_entry because ENTER is still down.
  game.press(key_return, 12);  // the restart's frame, then ENTER still down
  EXPECT_EQ(g_game_state, game_state::main_menu_entry);
  EXPECT_EQ(lives, 0);
  EXPECT_EQ(game.flips(), flips + 1) << "the waits draw nothing";
  EXPECT_TRUE(game.log_since(mark, "music_play").empty());

  game.run(3);
  EXPECT_EQ(g_game_state, game_state::main_menu);
  EXPECT_EQ(lives, 0) << "no new game began";
  // The entry ran exactly once, however long the key was held before it.
  EXPECT_EQ(game.log_since(mark, "music_set_volume"), (std::vector<std::string>{"music_set_volume 1 15"}));
  EXPECT_EQ(game.log_since(mark, "music_seek").front(), "music_seek 1 0");

  // The next press starts a game as always.
  game.press(key_return, 1);
  EXPECT_EQ(g_game_state, game_state::game_frame);
  EXPECT_EQ(lives, 5);
}
}  // namespace

namespace {
// With the game's tune really loaded and playing, the menu's frames leave it
// alone: the only start is the entry's, and the one channel keeps playing.
TEST(MainMenu, APlayingTuneIsNotRestartedByTheMenuFrames) {
  game_harness game;
  // The sound and music parts must be running before a tune can be loaded, and the file has to lie
  // in the test's own directory, as the load uses a relative path.
  sound_init();
  music_init();
  game.copy_folder(VELMORA_GAME_DIR "/music", "music");
  ASSERT_EQ(music_load(1, "music/zuml1.mod"), 1);
  // Drops what setting up and loading logged, so the counts below belong to the menu alone.
  game.clear_log();
  game.run(60);
  EXPECT_EQ(g_game_state, game_state::main_menu);
  // Without a loaded tune each of the 60 frames would add a seek and a play; here the entry's
  // single pair is all there is.
  EXPECT_EQ(game.log("music_play"), std::vector<std::string>{"music_play 1"});
  EXPECT_EQ(game.log("music_seek"), std::vector<std::string>{"music_seek 1 0"});
  EXPECT_NE(music_get_pattern(1), 255);
  EXPECT_EQ(seam_audio_busy_channels(), 1);
  // Given back in the reverse order of the setup: the tunes first, then the sounds.
  music_free_all();
  sound_free_all();
}
}  // namespace
