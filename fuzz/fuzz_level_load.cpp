// Any pair of level files loads without a crash or undefined behaviour,
// every rule of a game tick then runs on what was loaded, and the real
// control loop plays some frames of it, so drawing, float texts and the exit
// check meet the hostile positions too. The input is the cave file, a NUL
// byte, then the info file; its bytes also choose the keys of each frame.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "cave/cave_data.h"
#include "cave/cave_rules.h"
#include "platform/keyboard.h"
#include "platform/keyboard_seam.h"
#include "platform/screen.h"
#include "platform/seam.h"
#include "shell/control.h"
#include "shell/control_loop.h"
#include "shell/level.h"
#include "shell/program_main.h"
#include "tests/support/temp_dir.h"

namespace {
void write_file(const std::filesystem::path& path, std::string_view content) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

const std::filesystem::path& level_dir() {
  static temp_dir root;
  static std::filesystem::path dir = [] {
    std::filesystem::create_directories(root.path() / "data/a/lvl/1");
    return root.path() / "data/a/lvl/1";
  }();
  return dir;
}
constexpr int loop_frames = 24;

// The offscreen screen, opened once for every input.
void screen_ready() {
  static const bool opened = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return screen_open_windowed(0, 0, 0, 1024, 600) == 1;
  }();
  if (!opened) std::abort();
}

// The keys of a frame from one input byte, a bit each; ESC and ENTER from
// the high bits only, so the digits of a level file play rather than pause.
void keys_from_byte(std::uint8_t b) {
  static constexpr std::int32_t keys[8] = {key_right, key_left, key_up, key_down, key_r, key_a, key_return, key_escape};
  seam_keys_release_all();
  for (int bit = 0; bit < 8; ++bit)
    if (b & (1u << bit)) seam_key_set(keys[bit], true);
}
}  // namespace

// The font and screen libraries the drawing goes through keep caches to the
// end on purpose; leaks of the game's own code are still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libcairo.so\nleak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\nleak:libharfbuzz.so\nleak:libfreetype.so\nleak:libSDL2\n"
         "leak:libpixman\nleak:libX11\nleak:libdbus\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  seam_enable();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find('\0');
  std::string_view cave = input.substr(0, split);
  std::string_view info = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  write_file(level_dir() / "map.px", cave);
  write_file(level_dir() / "map0.px", info);

  program_tables_start_values();
  seam_log_clear();
  g_level = 1;
  level_load();
  if (g_game_state != game_state::game_frame) return 0;
  for (int tick = 0; tick < 3; ++tick) {
    tick_parity = 1 - tick_parity;
    cave_queue_landing_sounds();
    cave_apply_gravity();
    creature_check_crushed();
    creature_move_all();
    creature_check_contacts();
    player_step();
    slime_grow();
    cave_resolve_blasts();
  }

  // The loaded level again, now through the real loop.
  screen_ready();
  program_tables_start_values();
  full_screen = 0;
  g_level = 1;
  level_load();
  for (int frame = 0; frame < loop_frames && g_game_state != game_state::ended; ++frame) {
    keys_from_byte(size > 0 ? data[static_cast<std::size_t>(frame) % size] : 0);
    control_step();
  }
  seam_keys_release_all();
  return 0;
}
