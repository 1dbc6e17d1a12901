// An ending signal (SIGTERM, SIGINT, SIGHUP) ends the control loop at its
// next step from every state, as the close button would, and leaves the
// progress file as it was last written.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "platform/end_signals.h"
#include "platform/end_signals_seam.h"
#include "tests/support/game_harness.h"

namespace {

// Brings the game into seven situations and raises three signals in each, 21 runs with a fresh
// harness every time. A case's function leads to its state, which is checked before the signal is
// raised; the next step must then return false without drawing or touching the progress file.
// end_signals_watch has to run first, since the default action of these signals ends the process,
// and each run closes with seam_end_signal_forget so that its signal cannot reach the next one.
struct signal_case {
  const char* state;
  std::function<void(game_harness&)> reach;
};

TEST(EndSignals, EndTheLoopFromEveryStateLeavingTheProgress) {
  end_signals_watch();
  const level_text level{.picture = {"######", "#P. e#", "######"}, .diamonds_needed = 0};
  const signal_case cases[] = {
      {"main menu in full screen",
       [](game_harness& g) {
         g_game_state = game_state::main_menu_entry;
         g.run(2);
       }},
      {"main menu in a window",
       [](game_harness& g) {
         full_screen = 0;
         g_game_state = game_state::main_menu_entry;
         g.run(2);
       }},
      {"play",
       [](game_harness& g) {
         g.start(1, 1);
         g.run(3);
       }},
      {"pause menu",
       [](game_harness& g) {
         g.start(1, 1);
         g.run_keys({key_escape});
       }},
      {"the GO TO MENU wait",
       [](game_harness& g) {
         g.start(1, 1);
         pause_choice = 2;
         g.run_keys({key_escape});
         g.run_keys({key_return}, 3);
       }},
      {"the wait after the last life",
       [](game_harness& g) {
         g.start(1, 1);
         lives = 1;
         g.run_keys({key_escape});
         g.run_keys({key_return}, 3);
       }},
      {"level finished",
       [](game_harness& g) {
         g.start(1, 1);
         // The exit is three cells to the right, so 40 frames leave time to spare.
         g.run_keys({key_right}, 40);
       }},
  };
  // Matched to cases by index: a new case needs its state at the same place here.
  const game_state expected[] = {game_state::main_menu,     game_state::main_menu,          game_state::game_frame,
                                 game_state::paused,        game_state::pause_wait_release, game_state::main_menu_entry,
                                 game_state::level_finished};
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    for (int sig : signals) {
      SCOPED_TRACE(std::string(cases[i].state) + " signal " + std::to_string(sig));
      game_harness game;
      game.write_level("a", 1, level);
      game.dir().write("data/progress.px", "3\n1\n1\n1\n");
      cases[i].reach(game);
      ASSERT_EQ(g_game_state, expected[i]);
      const int32_t flips = game.flips();
      // raise returns only after the handler has run, so the very next step can see the signal.
      std::raise(sig);
      EXPECT_FALSE(game.step());
      EXPECT_EQ(g_game_state, game_state::ended);
      EXPECT_EQ(game.flips(), flips) << "nothing more is drawn";
      EXPECT_EQ(game.progress_file(), "3\n1\n1\n1\n");
      seam_end_signal_forget();
    }
  }
}

}  // namespace
