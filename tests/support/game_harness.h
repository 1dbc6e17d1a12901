// Test harness for the whole game loop: fresh program tables, levels written
// from compact text into a temporary working directory, keys scripted per
// frame, and the real control loop stepped one frame at a time.
//
//   game_harness game;                       // tables at their start values
//   game.write_level("a", 1, {.picture = {   // data/a/lvl/1/map.px, map0.px
//       "#####",
//       "#P.*#",
//       "###E#"}, .time = 50, .diamonds_needed = 1});
//   game.start(1, 1);                        // ENTER on set 1 in the real menu
//   game.run_script("R*6 . u");              // keys per frame
//   EXPECT_EQ(game.count_log("sound_play 10"), 1);
//   game.press(key_return, 8);              // held over 8 steps, as a person does
//
// Pictures use the cave alphabet of tools/levelc/cave_alphabet.h (rows from
// 1 down, columns from 1 right; what the picture leaves out stays empty, like
// a short cave file). 'E' is steel wall where the exit opens (it sets exit_x,
// exit_y), 'e' an exit already open. The player's position comes from 'P';
// creature records are made from 'Z' and 'X' in reading order, facing up and
// turning clockwise first, slow.
//
// Key scripts: frames separated by blanks, each a group of key marks held
// together in that frame, optionally followed by "*n" to repeat it n times.
// The marks are the replay symbols (U D L R arrows, u d l r Space and the
// arrow, '.' nothing held), and marks of their own for what a replay never
// holds:   _  Space alone   E  ENTER   X  ESC
// A frame script step releases every key, holds its group and runs one
// control_step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "cave/cave_data.h"
#include "platform/keyboard.h"
#include "platform/keyboard_seam.h"
#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/seam.h"
#include "presentation/anim.h"
#include "shell/control.h"
#include "shell/control_loop.h"
#include "shell/program_main.h"
#include "shell/progress.h"
#include "tests/support/temp_dir.h"
#include "tools/levelc/cave_alphabet.h"
#include "tools/levelc/level_source.h"
#include "tools/levelc/replay_keys.h"

using std::int32_t;

struct level_text {
  std::vector<std::string> picture{};
  int32_t time = 100;
  int32_t diamonds_needed = 10;
  int32_t diamond_value = 5;
  // Where the exit opens when the picture has no 'E'.
  int32_t exit_x = 0, exit_y = 0;
  int32_t slime_active = 0;
  int32_t slime_period = 0;
};

// The level as the level compiler holds it, so that its writers make the files.
inline levelc::level harness_level(const level_text& text) {
  levelc::level lv;
  lv.time = text.time;
  lv.diamonds = text.diamonds_needed;
  lv.value = text.diamond_value;
  lv.exit_x = text.exit_x;
  lv.exit_y = text.exit_y;
  lv.slime_active = text.slime_active;
  lv.slime_period = text.slime_period;
  for (std::size_t row = 0; row < text.picture.size(); ++row) {
    for (std::size_t col = 0; col < text.picture[row].size(); ++col) {
      const char c = text.picture[row][col];
      const auto x = static_cast<int32_t>(col + 1), y = static_cast<int32_t>(row + 1);
      if (x > level_width || y > level_height) continue;
      const int32_t code = cave_alphabet_code(c);
      lv.cells[x][y] = code >= 0 ? code : cell_empty;
      if (c == 'P') lv.player_x = x, lv.player_y = y;
      if (c == 'E') lv.exit_x = x, lv.exit_y = y;
      if (c == 'Z' || c == 'X') lv.creatures.push_back({.type = code, .x = x, .y = y, .dir = dir_up});
    }
  }
  return lv;
}

class game_harness {
 public:
  // Rows of the animation table no cell of a test level uses; its countdown
  // falls by one at every tick, so it counts the animation ticks.
  static constexpr int32_t tick_probe_row = 11;
  static constexpr int32_t tick_probe_start = 1000000000;

  game_harness() {
    program_tables_start_values();
    seam_keys_release_all();
    seam_log_clear();
    for (int32_t k = 1; k <= level_sets; ++k) {
      highest_level(k) = levels_per_set;
      selected_level(k) = 1;
    }
    anim_first(tick_probe_row) = anim_image(tick_probe_row) = anim_last(tick_probe_row) = 0;
    anim_countdown(tick_probe_row) = anim_delay(tick_probe_row) = tick_probe_start;
    flips_at_start_ = seam_screen_flips();
  }
  ~game_harness() { seam_keys_release_all(); }
  game_harness(const game_harness&) = delete;
  game_harness& operator=(const game_harness&) = delete;

  const temp_dir& dir() const { return dir_; }

  // --- files -------------------------------------------------------------
  void write_level(const std::string& set, int32_t level, const level_text& text) const {
    write_level(set, level, harness_level(text));
  }
  // The level compiler's two files of the level.
  void write_level(const std::string& set, int32_t level, const levelc::level& lv) const {
    const std::string folder = "data/" + set + "/lvl/" + std::to_string(level) + "/";
    dir_.write(folder + "map.px", levelc::cave_file(lv));
    dir_.write(folder + "map0.px", levelc::info_file(lv));
  }
  // Copies a folder of real game files (say VELMORA_GAME_DIR "/data") into
  // the working directory under the name given ("data").
  void copy_folder(const std::filesystem::path& from, const std::string& to) const {
    std::filesystem::copy(from, dir_.path() / to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  std::string progress_file() const { return dir_.read("data/progress.px"); }

  // --- starting ----------------------------------------------------------
  // The real way in: the main menu is entered, the cursor stands on the set,
  // ENTER is held for one frame, which starts the game and loads the level.
  // Afterwards the first game frame is the next step.
  void start(int32_t set, int32_t level) {
    g_game_state = game_state::main_menu_entry;
    menu_choice = set;
    selected_level(set) = level;
    if (highest_level(set) < level) highest_level(set) = level;
    keys({key_return});
    step();
    seam_keys_release_all();
    ASSERT_EQ(g_game_state, game_state::game_frame);
  }

  // --- keys --------------------------------------------------------------
  void hold(int32_t key) const { seam_key_set(key, true); }
  void release(int32_t key) const { seam_key_set(key, false); }
  void release_all() const { seam_keys_release_all(); }
  // Exactly these keys held.
  void keys(std::initializer_list<int32_t> held) const {
    seam_keys_release_all();
    for (int32_t k : held) seam_key_set(k, true);
  }

  // A person's press: the key goes down, stays down over the next n steps
  // whatever the game does meanwhile (a change of screen, a wait turn), and
  // is let go; other keys stay as they are. The steps run.
  int32_t press(int32_t key, int32_t n) {
    hold(key);
    const int32_t done = run(n);
    release(key);
    return done;
  }

  // --- stepping ----------------------------------------------------------
  // One control_step with the keys as they are; false once the program ended.
  bool step() {
    ++steps_;
    return control_step();
  }
  // n steps with the keys as they are; stops early when the program ends.
  int32_t run(int32_t n) {
    int32_t done = 0;
    while (done < n && step()) ++done;
    return done;
  }
  // n steps holding exactly the given keys.
  int32_t run_keys(std::initializer_list<int32_t> held, int32_t n = 1) {
    keys(held);
    return run(n);
  }
  // Steps until the predicate holds (checked before each step); false when
  // it did not within the limit.
  template <typename Pred>
  bool run_until(Pred pred, int32_t limit) {
    for (int32_t i = 0; i < limit; ++i) {
      if (pred()) return true;
      if (!step()) return pred();
    }
    return pred();
  }
  // Runs a key script (see the top of this file), calling after_frame after
  // every frame; the number of frames run.
  int32_t run_script(const std::string& script, const std::function<void()>& after_frame = {}) {
    int32_t frames = 0;
    std::size_t i = 0;
    while (i < script.size()) {
      while (i < script.size() && script[i] == ' ') ++i;
      if (i >= script.size()) break;
      std::vector<int32_t> held;
      for (; i < script.size() && script[i] != ' ' && script[i] != '*'; ++i) hold_mark(script[i], held);
      int32_t repeat = 1;
      if (i < script.size() && script[i] == '*') {
        ++i;
        repeat = 0;
        for (; i < script.size() && script[i] >= '0' && script[i] <= '9'; ++i) repeat = repeat * 10 + (script[i] - '0');
      }
      for (int32_t n = 0; n < repeat; ++n) {
        seam_keys_release_all();
        for (int32_t k : held) seam_key_set(k, true);
        const bool running = step();
        ++frames;
        if (after_frame) after_frame();
        if (!running) return frames;
      }
    }
    return frames;
  }

  // Adds the keys of one script mark to a frame's group.
  static void hold_mark(char mark, std::vector<int32_t>& held) {
    switch (mark) {
      case '_': held.push_back(key_space); return;
      case 'E': held.push_back(key_return); return;
      case 'X': held.push_back(key_escape); return;
      default: break;
    }
    const levelc::step_keys keys = levelc::replay_step_keys(mark);
    if (keys.snap) held.push_back(key_space);
    if (keys.direction != 0) held.push_back(keys.direction);
  }

  // --- observing ---------------------------------------------------------
  int32_t steps() const { return steps_; }
  // Frames drawn (screen flips) since the harness was made.
  int32_t flips() const { return seam_screen_flips() - flips_at_start_; }
  // Animation ticks since the harness was made (game, main and pause menu).
  int32_t anim_ticks() const { return tick_probe_start - anim_countdown(tick_probe_row); }

  // The cave's rows 1..rows, columns 1..cols as picture text.
  static std::vector<std::string> picture(int32_t rows, int32_t cols) {
    std::vector<std::string> out;
    for (int32_t y = 1; y <= rows; ++y) {
      std::string line;
      for (int32_t x = 1; x <= cols; ++x) {
        const char symbol = cave_alphabet_symbol(cave_get(x, y));
        line += symbol != '\0' ? symbol : '?';
      }
      out.push_back(line);
    }
    return out;
  }

  // Operation log (sounds, music, boxes, ...) of the platform seam.
  static std::vector<std::string> log(const std::string& prefix) { return seam_log_matching(prefix); }
  static int32_t count_log(const std::string& line) {
    const auto& all = seam_log();
    return static_cast<int32_t>(std::count(all.begin(), all.end(), line));
  }
  // Log lines from a mark on (mark = log_mark() taken earlier).
  static std::size_t log_mark() { return seam_log().size(); }
  static std::vector<std::string> log_since(std::size_t mark, const std::string& prefix = "") {
    std::vector<std::string> out;
    const auto& all = seam_log();
    for (std::size_t i = mark; i < all.size(); ++i)
      if (all[i].compare(0, prefix.size(), prefix) == 0) out.push_back(all[i]);
    return out;
  }
  static void clear_log() { seam_log_clear(); }

 private:
  temp_dir dir_;
  int32_t steps_ = 0;
  int32_t flips_at_start_ = 0;
};
