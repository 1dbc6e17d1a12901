// The game's cost per frame against the 20 ms frame of 50 frames per second:
// one game tick of every rule on the busiest built level, drawing one game
// frame, the whole frame through the control loop, and start-up to the
// first main-menu frame. Runs on the test seam (offscreen software
// renderer, flips do not wait) from the built game's own files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "cave/cave_data.h"
#include "cave/cave_rules.h"
#include "cave/float_text.h"
#include "platform/keyboard.h"
#include "platform/keyboard_seam.h"
#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/seam.h"
#include "presentation/anim.h"
#include "presentation/progress_table.h"
#include "presentation/screens.h"
#include "presentation/sound_flush.h"
#include "shell/control.h"
#include "shell/control_loop.h"
#include "shell/frame_data.h"
#include "shell/level.h"
#include "shell/menus.h"
#include "shell/program_main.h"
#include "shell/progress.h"
#include "shell/resources.h"
#include "bench/run_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr double frame_budget_us = 20000.0;
constexpr const char* set_letters[level_sets + 1] = {"", "a", "b", "c", "d"};

int32_t busy_cells() {
  int32_t n = 0;
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) {
      const int32_t c = g_cave[x][y];
      n += c == cell_stone || c == cell_diamond || c == cell_creature_z || c == cell_creature_x || c == cell_slime ? 1
                                                                                                                   : 0;
    }
  return n;
}

// The built level with the most stones, diamonds, creatures and slime.
struct level_choice {
  int32_t set = 1, level = 1, cells = -1;
};
level_choice busiest_level() {
  level_choice best;
  for (int32_t s = 1; s <= level_sets; ++s)
    for (int32_t l = 1; l <= levels_per_set; ++l) {
      const fs::path folder = fs::path("data") / set_letters[s] / "lvl" / std::to_string(l);
      if (!fs::is_regular_file(folder / "map.px") || !fs::is_regular_file(folder / "map0.px")) continue;
      g_set_name = set_letters[s];
      g_level = l;
      level_load();
      const int32_t cells = busy_cells();
      if (cells > best.cells) best = {s, l, cells};
    }
  return best;
}

// The game as start-up leaves it, in window mode (or full screen on a
// monitor of width x height), with the screen open and every resource loaded.
void game_open(int32_t monitor_width = 0, int32_t monitor_height = 0) {
  char name[] = "velmora";
  char* argv[] = {name, nullptr};
  program_start(1, argv);
  full_screen = monitor_width > 0 ? 1 : 0;
  progress_load();
  screen_setup();
  if (monitor_width > 0) seam_screen_output_resize(monitor_width, monitor_height);
  resources_load();
}

// Benchmark argument 0 is the window; 1 a full screen on a 1920 x 1080 monitor.
void game_open_on(int64_t monitor) { monitor != 0 ? game_open(1920, 1080) : game_open(); }

std::string shown_on(int64_t monitor) { return monitor != 0 ? ", full screen at 1920 x 1080" : ", window"; }

void game_close() { runtime_end_all(); }

// Loads the busiest level as a new game does and lets it run a while, so
// stones are falling and creatures moving when the measuring starts.
level_choice busy_level_playing(int32_t warm_frames) {
  const level_choice level = busiest_level();
  current_set = level.set;
  game_reset_new();
  g_set_name = set_letters[level.set];
  g_level = level.level;
  lives = 5;
  level_load();
  for (int32_t i = 0; i < warm_frames && g_game_state == game_state::game_frame; ++i) {
    seam_keys_release_all();
    control_step();
  }
  seam_log_clear();
  return level;
}

// Time per iteration as a share of the 20 ms frame, from the seconds the
// loop took (or the measured ticks alone).
void budget_share(benchmark::State& state, double seconds) {
  if (state.iterations() == 0) return;
  state.counters["frame_%"] = 100.0 * seconds / static_cast<double>(state.iterations()) / (frame_budget_us / 1e6);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The cave world's tables, kept and put back between ticks.
struct cave_snapshot {
  decltype(g_cave) cave;
  decltype(g_state) fields;
  decltype(g_creature) creatures;
  decltype(g_slime_mark) slime;
  int32_t blast_x, blast_y, crush_x, crush_y, crush_tick;
  void take() {
    std::memcpy(cave, g_cave, sizeof cave);
    std::memcpy(fields, g_state, sizeof fields);
    std::memcpy(creatures, g_creature, sizeof creatures);
    std::memcpy(slime, g_slime_mark, sizeof slime);
    blast_x = g_blast_x, blast_y = g_blast_y;
    crush_x = g_crush_x, crush_y = g_crush_y, crush_tick = g_crush_tick;
  }
  void put_back() const {
    std::memcpy(g_cave, cave, sizeof cave);
    std::memcpy(g_state, fields, sizeof fields);
    std::memcpy(g_creature, creatures, sizeof creatures);
    std::memcpy(g_slime_mark, slime, sizeof slime);
    g_blast_x = blast_x, g_blast_y = blast_y;
    g_crush_x = crush_x, g_crush_y = crush_y, g_crush_tick = crush_tick;
  }
};

// Every rule once, in the frame loop's order: the game tick (landing
// sounds, sound flush, falling and rolling, crushed creatures, creature
// moves, contacts), a player step, slime growth and blast settling. The
// cave is put back before each tick, outside the measured time.
void BM_game_tick_every_rule(benchmark::State& state) {
  game_open();
  const level_choice level = busy_level_playing(500);
  const bool has_slime = slime_active == 1;
  seam_key_set(key_right, true);
  cave_snapshot snapshot;
  snapshot.take();
  double measured = 0;
  for (auto _ : state) {
    snapshot.put_back();
    const auto start = std::chrono::steady_clock::now();
    cave_queue_landing_sounds();
    sound_flush_requests();
    cave_apply_gravity();
    creature_check_crushed();
    creature_move_all();
    creature_check_contacts();
    player_step();
    if (has_slime) slime_grow();
    cave_resolve_blasts();
    const auto stop = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(stop - start).count();
    measured += seconds;
    state.SetIterationTime(seconds);
    seam_log_clear();
  }
  seam_keys_release_all();
  budget_share(state, measured);
  state.SetLabel(std::string(set_letters[level.set]) + "/" + std::to_string(level.level) + ", " +
                 std::to_string(level.cells) + " busy cells");
  game_close();
}
BENCHMARK(BM_game_tick_every_rule)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every cell animated (creatures, slime, magic wall, diamonds, exit, blast
// fire, the player) and all 50 float texts up at once: what the busiest
// frame could hold.
void crowd_the_frame() {
  static constexpr int32_t animated[] = {cell_creature_z,    cell_creature_x,  cell_slime,
                                         cell_magic_wall,    cell_diamond,     cell_exit,
                                         cell_blast_diamond, cell_blast_empty, cell_magic_flash};
  constexpr int32_t kinds = sizeof animated / sizeof animated[0];
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) g_cave[x][y] = animated[(x + y * 3) % kinds];
  g_cave[player_x][player_y] = cell_player;
  static const std::string texts[] = {"+ 10", "+ 150", "EXIT", "TIME IS OVER", "+ 1000"};
  for (int32_t i = 1; i <= float_rows; ++i) {
    float_active(i) = 1;
    float_x_px(i) = (i * 97) % 940;
    float_y_px(i) = 40 + (i * 53) % 500;
    float_speed(i) = 0;  // they stay up while measured
    float_color(i) = 0x22ccff + i * 4111;
    g_float_string[i] = texts[i % 5];
  }
}

// One game frame drawn, starting with its flip: in the window or in full
// screen (drawn at 1024 x 768, then scaled whole to 1440 x 1080 at the flip),
// on the busiest level or with every cell animated and every float text up.
void BM_draw_game_frame(benchmark::State& state) {
  game_open_on(state.range(0));
  const level_choice level = busy_level_playing(500);
  const bool crowded = state.range(1) != 0;
  if (crowded) crowd_the_frame();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    anim_tick_all();
    draw_game_screen();
  }
  budget_share(state, seconds_since(start));
  state.SetLabel(std::string(set_letters[level.set]) + "/" + std::to_string(level.level) + shown_on(state.range(0)) +
                 (crowded ? ", every cell animated, 50 float texts" : ""));
  game_close();
}
BENCHMARK(BM_draw_game_frame)
    ->ArgNames({"full_screen", "crowded"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

// A flip alone, of the window and of the full screen scaled to 1920 x 1080:
// their difference is what the whole-frame scaling costs.
void BM_flip(benchmark::State& state) {
  game_open_on(state.range(0));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) screen_flip();
  budget_share(state, seconds_since(start));
  state.SetLabel(shown_on(state.range(0)).substr(2));
  game_close();
}
BENCHMARK(BM_flip)->ArgName("full_screen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole frame: one control_step in the game frame state, rules and
// drawing together, the player walking about. A level that ends (death,
// finish) is started again outside the measured time. In the window or in
// full screen on a 1920 x 1080 monitor.
void BM_whole_game_frame(benchmark::State& state) {
  game_open_on(state.range(0));
  const level_choice level = busy_level_playing(0);
  const int32_t walk[] = {key_right, key_down, key_left, key_up};
  int64_t frame = 0;
  double restarts = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (g_game_state != game_state::game_frame || player_alive == 0) {
      state.PauseTiming();
      const auto restart = std::chrono::steady_clock::now();
      busy_level_playing(0);
      restarts += seconds_since(restart);
      state.ResumeTiming();
    }
    seam_keys_release_all();
    seam_key_set(walk[(frame++ / 50) % 4], true);
    control_step();
    if ((frame & 255) == 0) seam_log_clear();
  }
  budget_share(state, seconds_since(start) - restarts);
  seam_keys_release_all();
  state.SetLabel(std::string(set_letters[level.set]) + "/" + std::to_string(level.level) + shown_on(state.range(0)));
  game_close();
}
BENCHMARK(BM_whole_game_frame)->ArgName("full_screen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Start-up without the launcher: platform libraries and tables, progress
// file, screen, every image, sound and the tune, and the first main-menu
// frame.
void BM_startup_to_first_menu_frame(benchmark::State& state) {
  for (auto _ : state) {
    game_open();
    control_step();
    state.PauseTiming();
    game_close();
    seam_log_clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_startup_to_first_menu_frame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return bench_main(argc, argv); }
