// velmora_sfx: synthesizes every sound effect of the game from the recipe file into <game>/sound.
// Usage: velmora_sfx RECIPES GAME_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "synth.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmora_sfx RECIPES GAME_DIR\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "velmora_sfx: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<ag::sound_recipe> recipes;
  std::string error;
  if (!ag::parse_recipes(text.str(), recipes, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::string dir = std::string(argv[2]) + "/sound";
  std::filesystem::create_directories(dir);
  uint32_t serial = 1;
  for (const ag::sound_recipe& r : recipes) {
    std::vector<float> s = ag::render(r);
    if (!ag::write_ogg(s, dir + "/" + r.name + ".ogg", serial++)) {
      std::fprintf(stderr, "velmora_sfx: cannot write %s.ogg\n", r.name.c_str());
      return 1;
    }
  }
  return 0;
}
