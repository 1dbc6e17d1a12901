// Any pair of level files loads without a crash or undefined behaviour, and
// every rule of a game tick then runs on what was loaded. The input is the
// cave file, a NUL byte, then the info file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "cave/cave_data.h"
#include "cave/cave_rules.h"
#include "platform/seam.h"
#include "shell/control.h"
#include "shell/level.h"
#include "shell/program.h"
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
}  // namespace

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
  return 0;
}
