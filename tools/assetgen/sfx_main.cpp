// velmora_sfx: synthesizes every sound of the game's file table from the recipe file into <game>/sound.
// Usage: velmora_sfx RECIPES GAME_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "presentation/resource_files.h"
#include "synth.h"

namespace {
// The recipes make exactly the sounds of the game's file table, each under its file's name.
bool recipes_match_table(const std::vector<ag::sound_recipe>& recipes) {
  bool ok = recipes.size() == std::size(g_sound_files);
  for (const resource_file& sound : g_sound_files) {
    bool found = false;
    for (const ag::sound_recipe& r : recipes) found |= "sound/" + r.name + ".ogg" == sound.path;
    if (!found) std::fprintf(stderr, "velmora_sfx: no recipe for %s\n", sound.path);
    ok &= found;
  }
  return ok;
}
}  // namespace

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
  if (!recipes_match_table(recipes)) {
    std::fprintf(stderr, "%s: the recipes and the game's sounds differ\n", argv[1]);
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
