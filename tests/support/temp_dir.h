// A fresh temporary working directory for one test, benchmark run or fuzz target; the old one
// comes back and the folder is removed afterwards.
#pragma once
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class temp_dir {
 public:
  temp_dir() : old_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
    // Without a folder of its own nothing the test writes could be told apart: stop here.
    if (!mkdtemp(pattern.data())) {
      std::perror("temp_dir: mkdtemp");
      std::abort();
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~temp_dir() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes a file (parents created) relative to the directory.
  void write(const std::string& name, const std::string& content) const {
    std::filesystem::path p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};
