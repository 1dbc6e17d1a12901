// velmora_tune: compiles the menu tune's score into a four-channel module.
// Usage: velmora_tune SCORE OUTPUT.mod
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tracker.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmora_tune SCORE OUTPUT.mod\n");
    // Exit code 2 means wrong usage; 1 means a file or score failed.
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "velmora_tune: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<uint8_t> mod;
  std::string error;
  if (!ag::compile_score(text.str(), mod, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::filesystem::path out(argv[2]);
  // A bare file name has an empty parent, which is no directory to create.
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
  // Opened only after the score compiled, so a faulty score leaves an earlier module in place.
  // Binary mode stops newline translation from altering bytes.
  std::ofstream o(out, std::ios::binary);
  o.write(reinterpret_cast<const char*>(mod.data()), static_cast<std::streamsize>(mod.size()));
  if (!o) {
    std::fprintf(stderr, "velmora_tune: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
