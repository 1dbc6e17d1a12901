// The level compiler: turns one readable level source into the game's two
// level files, refusing a level the game could not play safely.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/levelc/level_source.h"

namespace fs = std::filesystem;

namespace {
bool write_file(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: levelc SOURCE.lvl OUTPUT_FOLDER\n";
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path folder = argv[2];
  // Messages name the level by set and number, e.g. "a/07".
  const std::string name = source.parent_path().filename().string() + "/" + source.stem().string();
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << "levelc: " << name << ": cannot read " << source.string() << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  levelc::level lv;
  std::string error;
  if (!levelc::parse(text.str(), name, lv, error)) {
    std::cerr << "levelc: " << error << "\n";
    return 1;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!write_file(folder / "map.px", levelc::cave_file(lv)) || !write_file(folder / "map0.px", levelc::info_file(lv))) {
    std::cerr << "levelc: " << name << ": cannot write into " << folder.string() << "\n";
    return 1;
  }
  return 0;
}
