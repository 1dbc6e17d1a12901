// The benchmarks' working directory: a temporary copy of the built game's
// files, so nothing the game writes (a finished level rewrites
// data/progress.px) reaches the build's own run directory.
#pragma once
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/seam.h"
#include "tests/support/temp_dir.h"

class bench_run_dir {
 public:
  bench_run_dir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* folder : {"data", "img", "sound", "music"})
      if (!ec) fs::copy(fs::path(VELMORA_GAME_DIR) / folder, dir_.path() / folder, fs::copy_options::recursive, ec);
    ok_ = !ec;
  }
  bool ok() const { return ok_; }

 private:
  temp_dir dir_;
  bool ok_ = false;
};

// The entry every benchmark program shares: seam on, drivers that need no
// hardware, the copied run directory as working directory.
inline int bench_main(int argc, char** argv) {
  seam_enable();
  // The figures are the game's own: no copy of each shown frame for tests.
  seam_screen_keep_frames(false);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The window surface in plain memory, not a GL texture.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  // The game opens its files relative to its working directory.
  bench_run_dir run_dir;
  if (!run_dir.ok()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
