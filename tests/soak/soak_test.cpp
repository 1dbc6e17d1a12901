// Long random play through the real control loop on the game's own levels,
// images, sounds and tune: a million frames split into shards that run side
// by side. Each shard must keep the program running, play every level of
// every set, and keep its memory flat once the first frames are behind it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
// A quarantine of known size (ASAN_OPTIONS may still set its own).
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }
#endif

#include "cave/cave_data.h"
#include "platform/draw.h"
#include "platform/draw_seam.h"
#include "platform/keyboard.h"
#include "platform/keyboard_seam.h"
#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/seam.h"
#include "presentation/progress_table.h"
#include "shell/control.h"
#include "shell/control_loop.h"
#include "shell/program_main.h"
#include "shell/progress.h"
#include "shell/resources.h"
#include "tests/support/game_harness.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t shards = 8;
constexpr int32_t frames_per_shard = 125000;
// Memory is compared from here on: by then every screen has been drawn.
constexpr int32_t warm_frames = 1000;
#if defined(__SANITIZE_ADDRESS__)
// Freed blocks wait in the sanitizer's quarantine, resident, until it is
// full: its cap is part of the allowance.
constexpr std::int64_t quarantine_mb = 32;
#else
constexpr std::int64_t quarantine_mb = 0;
#endif
constexpr std::int64_t rss_slack = (8 + quarantine_mb) << 20;
constexpr std::int64_t heap_slack = 4 << 20;
constexpr int32_t all_levels = level_sets * levels_per_set;
constexpr const char* set_letters[level_sets + 1] = {"", "a", "b", "c", "d"};

fs::path level_folder(const fs::path& data, int32_t set, int32_t level) {
  return data / set_letters[set] / "lvl" / std::to_string(level);
}

bool level_present(const fs::path& data, int32_t set, int32_t level) {
  const fs::path folder = level_folder(data, set, level);
  return fs::is_regular_file(folder / "map.px") && fs::is_regular_file(folder / "map0.px");
}

// The built levels, as (set, level) pairs.
std::vector<std::pair<int32_t, int32_t>> levels_built(const fs::path& data) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t s = 1; s <= level_sets; ++s)
    for (int32_t l = 1; l <= levels_per_set; ++l)
      if (level_present(data, s, l)) out.emplace_back(s, l);
  return out;
}

// Level sources per set in the repository.
std::array<int32_t, level_sets + 1> level_sources() {
  std::array<int32_t, level_sets + 1> count{};
  for (int32_t s = 1; s <= level_sets; ++s) {
    const fs::path dir = fs::path(VELMORA_SOURCE_DIR) / "assets/levels" / set_letters[s];
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".lvl") ++count[static_cast<std::size_t>(s)];
  }
  return count;
}

std::int64_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Bytes the program holds on the heap (freed blocks waiting in the
// sanitizer's quarantine do not count).
std::int64_t heap_bytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

// Chooses the keys of every frame from what the game shows: random play in
// the cave, with pauses, restarts and trips through the menus, and every so
// often a jump to the next level of its tour through all sets and levels,
// made the player's way (ESC, "GO TO MENU", cursor, Left/Right, ENTER).
class soak_player {
 public:
  soak_player(std::uint32_t seed, std::vector<std::pair<int32_t, int32_t>> tour, int32_t frames_per_visit)
      : rng_(seed), tour_(std::move(tour)), frames_per_visit_(frames_per_visit) {}

  // Sets the keys for the next control_step.
  void choose_keys() {
    switch (g_game_state) {
      case game_state::main_menu_entry:
      case game_state::main_menu: menu_keys(); break;
      case game_state::game_frame:
      case game_state::game_frame_resume: cave_keys(); break;
      case game_state::paused: pause_keys(); break;
      case game_state::pause_wait_release:
        // ENTER stays held for a few turns of the wait before it goes up.
        press(chance(3) ? std::vector<int32_t>{key_return} : std::vector<int32_t>{}, 1);
        break;
      case game_state::level_finished:
        ++levels_finished_;
        press(chance(8) ? std::vector<int32_t>{key_return} : std::vector<int32_t>{}, 1);
        break;
      case game_state::ended: break;
    }
    apply();
  }

  int32_t levels_finished() const { return levels_finished_; }
  int32_t games_started() const { return games_started_; }
  int32_t pauses() const { return pauses_; }
  int32_t visits() const { return next_; }

 private:
  bool chance(int32_t one_in) { return static_cast<int32_t>(rng_() % static_cast<std::uint32_t>(one_in)) == 0; }
  int32_t pick(int32_t lo, int32_t hi) {
    return lo + static_cast<int32_t>(rng_() % static_cast<std::uint32_t>(hi - lo + 1));
  }
  // Holds keys for n frames; the press ends with a released frame so the
  // menus' latches see every press.
  void press(std::vector<int32_t> keys, int32_t n) {
    held_ = std::move(keys);
    hold_frames_ = n;
  }
  void apply() {
    seam_keys_release_all();
    if (hold_frames_ > 0) {
      --hold_frames_;
      for (int32_t k : held_) seam_key_set(k, true);
    }
  }
  // A tap: one frame held (apply), one released (the frame after).
  bool between_taps() {
    gap_ = !gap_;
    return gap_;
  }

  void menu_keys() {
    if (between_taps()) return press({}, 0);
    if (target_set_ == 0) {
      const auto [set, level] = tour_[static_cast<std::size_t>(next_ % tour_.size())];
      target_set_ = set;
      target_level_ = level;
      ++next_;
    }
    // Now and then a stray press of a cursor or level key; never Down past
    // the last set, where "EXIT" would end the game.
    if (chance(10)) {
      const int32_t stray[] = {key_up, key_left, key_right, key_down};
      int32_t k = stray[pick(0, 3)];
      if (k == key_down && menu_choice >= level_sets) k = key_up;
      return press({k}, 1);
    }
    if (menu_choice != target_set_) return press({menu_choice < target_set_ ? key_down : key_up}, 1);
    const int32_t chosen = selected_level(target_set_);
    if (chosen != target_level_) return press({chosen < target_level_ ? key_right : key_left}, 1);
    ++games_started_;
    level_frames_ = 0;
    target_set_ = 0;
    press({key_return}, 1);
  }

  void pause_keys() {
    if (between_taps()) return press({}, 0);
    if (pause_target_ == 0) {
      // A pause for the tour leaves for the menu; the others mostly go back
      // to the cave, sometimes restart, rarely leave.
      pause_target_ = want_menu_ ? 2 : (chance(6) ? 1 : (chance(10) ? 2 : 3));
      if (chance(4)) return press({key_up}, 1);
    }
    if (pause_choice != pause_target_) return press({pause_choice < pause_target_ ? key_down : key_up}, 1);
    pause_target_ = 0;
    want_menu_ = false;
    press({key_return}, pick(1, 4));
  }

  void cave_keys() {
    ++level_frames_;
    if (hold_frames_ > 0) return;
    if (player_alive == 0) {
      // Dead: look at the troll face for a while, then R.
      return press(chance(12) ? std::vector<int32_t>{key_r} : std::vector<int32_t>{}, pick(1, 6));
    }
    if (level_frames_ > frames_per_visit_) want_menu_ = true;
    if (want_menu_ || chance(400)) {
      ++pauses_;
      return press({key_escape}, 1);
    }
    static constexpr int32_t directions[] = {key_right, key_left, key_up, key_down, key_d, key_a, key_w, key_s};
    std::vector<int32_t> keys;
    const int32_t kind = pick(0, 9);
    if (kind == 0) {
      // nothing held
    } else if (kind <= 6) {
      keys.push_back(directions[pick(0, 7)]);
    } else if (kind <= 8) {
      keys.push_back(key_space);
      keys.push_back(directions[pick(0, 7)]);
    } else {
      keys.push_back(directions[pick(0, 7)]);
      keys.push_back(directions[pick(0, 7)]);
      if (chance(3)) keys.push_back(key_r);
    }
    press(keys, pick(1, 8));
  }

  std::mt19937 rng_;
  std::vector<std::pair<int32_t, int32_t>> tour_;
  int32_t frames_per_visit_;
  std::vector<int32_t> held_;
  int32_t hold_frames_ = 0;
  bool gap_ = false;
  std::size_t next_ = 0;
  int32_t target_set_ = 0, target_level_ = 0;
  int32_t pause_target_ = 0;
  bool want_menu_ = false;
  int32_t level_frames_ = 0;
  int32_t levels_finished_ = 0, games_started_ = 0, pauses_ = 0;
};

// The game's data in the working directory, with every level slot filled:
// while the level sets are incomplete, missing slots get copies of the
// levels that exist, so every path of the menus leads to a level.
void game_files_install(const game_harness& game, const std::vector<std::pair<int32_t, int32_t>>& built) {
  const fs::path from = VELMORA_GAME_DIR;
  for (const char* folder : {"data", "img", "sound", "music"}) game.copy_folder(from / folder, folder);
  const fs::path data = game.dir().path() / "data";
  std::size_t n = 0;
  for (int32_t s = 1; s <= level_sets; ++s)
    for (int32_t l = 1; l <= levels_per_set; ++l) {
      if (level_present(data, s, l)) continue;
      const auto [fs_set, fs_level] = built[n++ % built.size()];
      fs::create_directories(level_folder(data, s, l));
      for (const char* file : {"map.px", "map0.px"})
        fs::copy_file(level_folder(data, fs_set, fs_level) / file, level_folder(data, s, l) / file,
                      fs::copy_options::overwrite_existing);
    }
}

class soak : public ::testing::TestWithParam<int32_t> {};

TEST_P(soak, random_play_through_every_level_keeps_running_in_flat_memory) {
  const int32_t shard = GetParam();
  const auto built = levels_built(fs::path(VELMORA_GAME_DIR) / "data");
  ASSERT_FALSE(built.empty()) << "no level built in " << VELMORA_GAME_DIR;

  game_harness game;
  game_files_install(game, built);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  // Start-up as the game does it, the launcher's choice made here: window
  // mode in even shards, full screen in odd ones.
  char name[] = "velmora";
  char* argv[] = {name, nullptr};
  program_start(1, argv);
  full_screen = shard % 2 == 0 ? 0 : 1;
  progress_load();
  ASSERT_NE(g_game_state, game_state::ended);
  screen_setup();
  resources_load();
  for (int32_t s = 1; s <= level_sets; ++s) highest_level(s) = levels_per_set;

  // Every shard tours all 64 slots in its own order, starting elsewhere.
  std::vector<std::pair<int32_t, int32_t>> tour;
  for (int32_t i = 0; i < all_levels; ++i) {
    const int32_t slot = (i + shard * (all_levels / shards)) % all_levels;
    tour.emplace_back(slot / levels_per_set + 1, slot % levels_per_set + 1);
  }
  std::shuffle(tour.begin() + 1, tour.end(), std::mt19937(static_cast<std::uint32_t>(shard)));
  soak_player player(0x5eed0000u + static_cast<std::uint32_t>(shard), tour, frames_per_shard / all_levels - 80);

  std::set<std::pair<int32_t, int32_t>> played;
  int32_t boxes = 0;
  std::int64_t rss_warm = 0, heap_warm = 0;
  const int32_t flips_before = seam_screen_flips();
  for (int32_t frame = 1; frame <= frames_per_shard; ++frame) {
    player.choose_keys();
    const bool running = control_step();
    for (const auto& line : seam_log())
      if (line.rfind("message_box", 0) == 0) ++boxes;
    // The operation log is the seam's, not the game's: it must not count.
    seam_log_clear();
    ASSERT_TRUE(running) << "the program ended at frame " << frame << " in set " << g_set_name << " level " << g_level;
    if (g_game_state == game_state::game_frame) played.emplace(current_set, g_level);
    if (frame == warm_frames) {
      rss_warm = resident_bytes();
      // The text cache grows towards its cap as new numbers show; it is
      // bounded by its own size, so the heap is compared without it.
      seam_text_cache_clear();
      heap_warm = heap_bytes();
    }
    if (frame % (frames_per_shard / 4) == 0)
      std::cout << "shard " << shard << " frame " << frame << ": rss " << resident_bytes() / 1024 << " KiB, heap "
                << heap_bytes() / 1024 << " KiB\n";
  }
  const std::int64_t rss_end = resident_bytes();
  seam_text_cache_clear();
  const std::int64_t heap_end = heap_bytes();
  const int32_t flips = seam_screen_flips() - flips_before;

  // The last frame shown is a real picture, not a black screen.
  int32_t lit = 0;
  for (int32_t y = 0; y < 600; y += 8)
    for (int32_t x = 0; x < 1024; x += 8) lit += seam_screen_pixel(x, y) != 0 ? 1 : 0;

  std::cout << "shard " << shard << ": " << frames_per_shard << " frames, " << flips << " drawn, "
            << player.games_started() << " games, " << player.pauses() << " pauses, " << player.levels_finished()
            << " level-finished frames, " << played.size() << " levels played; rss " << rss_warm / 1024 << " -> "
            << rss_end / 1024 << " KiB, heap " << heap_warm / 1024 << " -> " << heap_end / 1024 << " KiB\n";

  EXPECT_EQ(boxes, 0) << "an error box was shown";
  EXPECT_EQ(played.size(), static_cast<std::size_t>(all_levels));
  EXPECT_GT(flips, frames_per_shard * 9 / 10);
  EXPECT_GT(lit, 0);
  EXPECT_LE(rss_end - rss_warm, rss_slack);
  EXPECT_LE(heap_end - heap_warm, heap_slack);

  runtime_end_all();
}

INSTANTIATE_TEST_SUITE_P(shards, soak, ::testing::Range(0, shards));

// The soak plays what the build holds; once the level sets have begun to
// arrive in every set, all 64 must be there.
TEST(soak_levels, every_set_holds_its_sixteen_levels_once_the_sets_are_in) {
  const auto sources = level_sources();
  bool every_set_begun = true;
  for (int32_t s = 1; s <= level_sets; ++s)
    every_set_begun = every_set_begun && sources[static_cast<std::size_t>(s)] > 0;
  const auto built = levels_built(fs::path(VELMORA_GAME_DIR) / "data");
  if (!every_set_begun) {
    GTEST_SKIP() << built.size() << " of " << all_levels << " levels built; the level sets are still being made";
  }
  EXPECT_EQ(built.size(), static_cast<std::size_t>(all_levels));
  for (int32_t s = 1; s <= level_sets; ++s)
    EXPECT_EQ(sources[static_cast<std::size_t>(s)], levels_per_set) << "set " << set_letters[s];
}

}  // namespace
