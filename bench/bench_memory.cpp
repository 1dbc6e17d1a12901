// Peak memory of the game: start-up as the game does it (window mode, every
// image, sound and the tune loaded), then a few thousand frames of play
// through the real control loop across levels; the process's peak resident
// size is reported as a counter. A program of its own, so no other
// measurement adds to the peak.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cave/cave_data.h"
#include "platform/keyboard.h"
#include "platform/keyboard_seam.h"
#include "platform/seam.h"
#include "presentation/progress_table.h"
#include "shell/control.h"
#include "shell/control_loop.h"
#include "shell/program_main.h"
#include "shell/progress.h"
#include "shell/resources.h"
#include "bench/run_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t play_frames = 5000;
constexpr int32_t frames_per_level = 500;
constexpr const char* set_letters[level_sets + 1] = {"", "a", "b", "c", "d"};

bool level_built(int32_t set, int32_t level) {
  const fs::path folder = fs::path("data") / set_letters[set] / "lvl" / std::to_string(level);
  return fs::is_regular_file(folder / "map.px") && fs::is_regular_file(folder / "map0.px");
}

// Starts the next built level from the main menu, the player's way round:
// cursor to the set, Right to the level, ENTER.
void menu_start(int32_t set, int32_t level) {
  auto tap = [](int32_t key) {
    seam_keys_release_all();
    seam_key_set(key, true);
    control_step();
    seam_keys_release_all();
    control_step();
  };
  while (menu_choice < set) tap(key_down);
  while (menu_choice > set) tap(key_up);
  while (selected_level(set) < level) tap(key_right);
  while (selected_level(set) > level) tap(key_left);
  seam_keys_release_all();
  seam_key_set(key_return, true);
  control_step();
  seam_keys_release_all();
}

void BM_peak_memory_after_play(benchmark::State& state) {
  for (auto _ : state) {
    char name[] = "velmora";
    char* argv[] = {name, nullptr};
    program_start(1, argv);
    full_screen = 0;
    progress_load();
    screen_setup();
    resources_load();
    for (int32_t s = 1; s <= level_sets; ++s) highest_level(s) = levels_per_set;
    control_step();  // the first main-menu frame

    const int32_t walk[] = {key_right, key_down, key_left, key_up, key_space};
    int32_t frame = 0, slot = 0, levels = 0;
    while (frame < play_frames) {
      // Back in the menu (start, or the game ended): the next built level.
      if (g_game_state == game_state::main_menu) {
        int32_t set = 0, level = 0;
        for (int32_t tries = 0; tries < level_sets * levels_per_set && set == 0; ++tries, ++slot) {
          const int32_t s = slot % (level_sets * levels_per_set) / levels_per_set + 1;
          const int32_t l = slot % levels_per_set + 1;
          if (level_built(s, l)) set = s, level = l;
        }
        if (set == 0) break;
        menu_start(set, level);
        ++levels;
      }
      seam_keys_release_all();
      if (player_alive == 0) seam_key_set(key_r, (frame / 25) % 2 == 0);
      else seam_key_set(walk[(frame / 40) % 5], true);
      // Each level gets its share of the frames, then the pause menu's
      // "GO TO MENU" leads to the next.
      if (frame % frames_per_level == frames_per_level - 1 && player_alive == 1) {
        seam_keys_release_all();
        seam_key_set(key_escape, true);
        control_step();
        seam_keys_release_all();
        control_step();
        while (g_game_state == game_state::paused && pause_choice != 2) {
          seam_key_set(pause_choice < 2 ? key_down : key_up, true);
          control_step();
          seam_keys_release_all();
          control_step();
        }
        seam_key_set(key_return, true);
        control_step();
        seam_keys_release_all();
      }
      control_step();
      seam_log_clear();
      ++frame;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["frames"] = frame;
    state.counters["levels"] = levels;
    runtime_end_all();
  }
}
BENCHMARK(BM_peak_memory_after_play)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main(argc, argv); }
