// Test harness for the whole game loop: fresh program tables, levels written
// from compact text into a temporary working directory, keys scripted per
// frame, and the real control loop stepped one frame at a time.
//
//   game_harness game;                       // tables at their start values
//   game.write_level("a", 1, {.picture = {   // data/a/lvl/1/map.px, map0.px
//       "#####",
//       "#P.d#",
//       "###X#"}, .time = 50, .diamonds_needed = 1});
//   game.start(1, 1);                        // ENTER on set 1 in the real menu
//   game.run_script("> *6 . ^_");            // keys per frame
//   EXPECT_EQ(game.count_log("sound_play 10"), 1);
//   game.press(key_return, 8);              // held over 8 steps, as a person does
//
// Picture characters (rows from 1 down, columns from 1 right; what the
// picture leaves out stays empty, like a short cave file):
//   .  empty        :  dirt         o  stone        d  diamond
//   #  steel wall   =  wall         P  player       z  creature 7
//   x  creature 8   s  slime        m  magic wall   c  crystal
//   E  open exit    *  blast (diamonds)  %  blast (empty)  !  magic flash
//   X  steel wall where the exit opens (sets exit_x, exit_y)
// The player's position comes from 'P'; creature records are made from 'z'
// and 'x' in reading order unless the level lists its own.
//
// Key scripts: frames separated by blanks, each a group of key marks held
// together in that frame, optionally followed by "*n" to repeat it n times.
//   >  right   <  left   ^  up   v  down   (arrow keys)
//   a d w s  the letter keys   _  space   E  ENTER   X  ESC   r  R
//   .  nothing held
// A frame script step releases every key, holds its group and runs one
// control_step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "cave/cave_data.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/seam.h"
#include "presentation/anim.h"
#include "shell/control.h"
#include "shell/program.h"
#include "shell/progress.h"
#include "tests/support/temp_dir.h"

using std::int32_t;

struct creature_record {
  int32_t fast = 0;
  int32_t x = 0, y = 0;
  int32_t dir = dir_up;
  int32_t type = cell_creature_z;
  int32_t turn = 0;
};

struct level_text {
  std::vector<std::string> picture{};
  int32_t time = 100;
  int32_t diamonds_needed = 10;
  int32_t diamond_value = 5;
  // Where the exit opens when the picture has no 'X'.
  int32_t exit_x = 0, exit_y = 0;
  // Creature records made from the picture share these.
  int32_t creature_fast = 0;
  int32_t creature_dir = dir_up;
  int32_t creature_turn = 0;
  bool creatures_from_picture = true;
  std::vector<creature_record> creatures{};  // used as given when not empty
  int32_t slime_active = 0;
  int32_t slime_period = 0;
};

inline int32_t harness_cell_for_char(char c) {
  switch (c) {
    case ':': return cell_dirt;
    case 'o': return cell_stone;
    case 'd': return cell_diamond;
    case '#': case 'X': return cell_steel_wall;
    case '=': return cell_wall;
    case 'P': return cell_player;
    case 'z': return cell_creature_z;
    case 'x': return cell_creature_x;
    case 's': return cell_slime;
    case 'm': return cell_magic_wall;
    case 'c': return cell_crystal;
    case 'E': return cell_exit;
    case '*': return cell_blast_diamond;
    case '%': return cell_blast_empty;
    case '!': return cell_magic_flash;
    default: return cell_empty;
  }
}

inline char harness_char_for_cell(int32_t code) {
  static const std::string chars = ".:od#=Pzxsm";
  if (code >= 0 && code < static_cast<int32_t>(chars.size())) return chars[static_cast<std::size_t>(code)];
  switch (code) {
    case cell_crystal: return 'c';
    case cell_exit: return 'E';
    case cell_blast_diamond: return '*';
    case cell_blast_empty: return '%';
    case cell_magic_flash: return '!';
    default: return '?';
  }
}

// The two level files of a level, as their text.
inline std::string harness_map_px(const level_text& level) {
  std::string out;
  for (int32_t x = 1; x <= level_width; ++x) {
    for (int32_t y = 1; y <= level_height; ++y) {
      char c = '.';
      const auto row = static_cast<std::size_t>(y - 1);
      const auto col = static_cast<std::size_t>(x - 1);
      if (row < level.picture.size() && col < level.picture[row].size()) c = level.picture[row][col];
      out += std::to_string(harness_cell_for_char(c)) + "\n";
    }
  }
  return out;
}

inline std::string harness_map0_px(const level_text& level) {
  int32_t px = 0, py = 0, ex = level.exit_x, ey = level.exit_y;
  std::vector<creature_record> records = level.creatures;
  for (std::size_t row = 0; row < level.picture.size(); ++row) {
    for (std::size_t col = 0; col < level.picture[row].size(); ++col) {
      const char c = level.picture[row][col];
      const auto x = static_cast<int32_t>(col + 1), y = static_cast<int32_t>(row + 1);
      if (c == 'P') px = x, py = y;
      if (c == 'X') ex = x, ey = y;
      if ((c == 'z' || c == 'x') && level.creatures.empty() && level.creatures_from_picture)
        records.push_back({level.creature_fast, x, y, level.creature_dir, harness_cell_for_char(c),
                           level.creature_turn});
    }
  }
  std::string out;
  auto line = [&out](int32_t v) { out += std::to_string(v) + "\n"; };
  for (int32_t v : {px, py, ex, ey, level.time, level.diamonds_needed, level.diamond_value}) line(v);
  line(static_cast<int32_t>(records.size()));
  if (records.empty()) line(0);
  for (const auto& r : records)
    for (int32_t v : {r.fast, r.x, r.y, r.dir, r.type, r.turn}) line(v);
  line(0);  // separator
  line(level.slime_active);
  line(level.slime_period);
  return out;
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
    write_level_files(set, level, harness_map_px(text), harness_map0_px(text));
  }
  void write_level_files(const std::string& set, int32_t level, const std::string& map_px,
                         const std::string& map0_px) const {
    const std::string folder = "data/" + set + "/lvl/" + std::to_string(level) + "/";
    dir_.write(folder + "map.px", map_px);
    dir_.write(folder + "map0.px", map0_px);
  }
  // Copies a folder of real game files (say VELMORA_GAME_DIR "/data") into
  // the working directory under the name given ("data").
  void copy_folder(const std::filesystem::path& from, const std::string& to) const {
    std::filesystem::copy(from, dir_.path() / to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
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
      for (; i < script.size() && script[i] != ' ' && script[i] != '*'; ++i) {
        const int32_t key = key_for_mark(script[i]);
        if (key != 0) held.push_back(key);
      }
      int32_t repeat = 1;
      if (i < script.size() && script[i] == '*') {
        ++i;
        repeat = 0;
        for (; i < script.size() && script[i] >= '0' && script[i] <= '9'; ++i)
          repeat = repeat * 10 + (script[i] - '0');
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

  static int32_t key_for_mark(char mark) {
    switch (mark) {
      case '>': return key_right;
      case '<': return key_left;
      case '^': return key_up;
      case 'v': return key_down;
      case 'a': return key_a;
      case 'd': return key_d;
      case 'w': return key_w;
      case 's': return key_s;
      case '_': return key_space;
      case 'E': return key_return;
      case 'X': return key_escape;
      case 'r': return key_r;
      default: return 0;
    }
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
      for (int32_t x = 1; x <= cols; ++x) line += harness_char_for_cell(cave_get(x, y));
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
