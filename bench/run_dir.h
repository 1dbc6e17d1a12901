// The benchmarks' working directory: a temporary copy of the built game's
// files, so nothing the game writes (a finished level rewrites
// data/progress.px) reaches the build's own run directory.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class bench_run_dir {
 public:
  bench_run_dir() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    for (const char* folder : {"data", "img", "sound", "music"})
      fs::copy(fs::path(VELMORA_GAME_DIR) / folder, path_ / folder, fs::copy_options::recursive);
    ok_ = chdir(path_.c_str()) == 0;
  }
  ~bench_run_dir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  bench_run_dir(const bench_run_dir&) = delete;
  bench_run_dir& operator=(const bench_run_dir&) = delete;
  bool ok() const { return ok_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
};
