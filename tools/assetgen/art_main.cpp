// velmora_art: draws every image of the game from the palette into <game>/img.
// Usage: velmora_art PALETTE GAME_DIR [CONTACT_SHEET.png]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "art.h"

using namespace ag;

namespace {

struct cell_image {
  std::string name;
  std::function<void(canvas&, const frame&)> draw;
};

canvas shade(float a) {
  canvas c(25, 25);
  for (auto& p : c.px) p = {0, 0, 0, a};
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: velmora_art PALETTE GAME_DIR [SHEET.png]\n");
    return 2;
  }
  if (!art::palette_load(argv[1])) {
    std::fprintf(stderr, "velmora_art: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string out = argv[2];
  std::filesystem::create_directories(out + "/img/kvz");

  std::vector<cell_image> cells = {
      {"img/00b.png", art::cell_empty},
      {"img/01b.png", art::cell_dirt},
      {"img/02b.png", [](canvas& c, const frame& f) { art::cell_stone(c, f); }},
      {"img/04b.png", art::cell_steel},
      {"img/05b.png", art::cell_brick},
      {"img/cris.png", art::cell_crystal},
  };
  for (int k = 0; k < 3; ++k)
    cells.push_back({"img/fire" + std::to_string(k + 1) + ".png", [k](canvas& c, const frame& f) { art::cell_fire(c, f, k); }});
  for (int k = 0; k < 6; ++k)
    cells.push_back({"img/kvz/z" + std::to_string(k + 1) + ".png", [k](canvas& c, const frame& f) { art::cell_firefly(c, f, k); }});
  for (int k = 0; k < 4; ++k)
    cells.push_back({"img/kvz/x" + std::to_string(k + 1) + ".png", [k](canvas& c, const frame& f) { art::cell_butterfly(c, f, k); }});
  for (int k = 0; k < 4; ++k)
    cells.push_back({"img/kvz/m" + std::to_string(k + 1) + ".png", [k](canvas& c, const frame& f) { art::cell_slime(c, f, k); }});
  for (int k = 0; k < 4; ++k)
    cells.push_back({"img/kvz/r" + std::to_string(k + 1) + ".png", [k](canvas& c, const frame& f) { art::cell_magic(c, f, k); }});
  for (int k = 0; k < 2; ++k)
    cells.push_back({"img/kvz/ex" + std::to_string(k + 1) + ".png", [k](canvas& c, const frame& f) { art::cell_exit(c, f, k); }});
  for (int k = 0; k < 6; ++k)
    cells.push_back({"img/kvz/a" + std::to_string(k + 1) + ".png", [k](canvas& c, const frame& f) { art::cell_diamond(c, f, k); }});
  // Player: b0 still, b1..b4 walking right, b5 pushing right, b6..b9 walking left, b10 pushing left.
  cells.push_back({"img/kvz/b0.png", [](canvas& c, const frame& f) { art::cell_player(c, f, 0, false); }});
  for (int k = 1; k <= 5; ++k)
    cells.push_back({"img/kvz/b" + std::to_string(k) + ".png", [k](canvas& c, const frame& f) { art::cell_player(c, f, k, false); }});
  for (int k = 1; k <= 5; ++k)
    cells.push_back({"img/kvz/b" + std::to_string(k + 5) + ".png", [k](canvas& c, const frame& f) { art::cell_player(c, f, k, true); }});

  bool ok = true;
  std::vector<canvas> drawn;
  // The diamond and the player also serve as the menu cursor and the status icons on black:
  // they leave off the floor they stand on, which the cave draws under them.
  canvas floor(25, 25);
  art::cell_empty(floor, frame{});
  for (const cell_image& ci : cells) {
    canvas c(25, 25);
    ci.draw(c, frame{});
    if (ci.name.rfind("img/kvz/a", 0) == 0 || ci.name.rfind("img/kvz/b", 0) == 0) lift_off(c, floor);
    ok &= write_png(c, out + "/" + ci.name);
    drawn.push_back(c);
  }
  ok &= write_png(shade(0), out + "/img/_0.png");
  ok &= write_png(shade(150 / 255.0f), out + "/img/_1.png");
  ok &= write_png(shade(210 / 255.0f), out + "/img/_2.png");
  ok &= write_png(art::picture_clock(), out + "/img/clock.png");
  for (int k = 0; k < 21; ++k) {
    // Frames 1..10, then 10_5, then 11..20.
    std::string name = k < 10 ? std::to_string(k + 1) : (k == 10 ? "10_5" : std::to_string(k));
    ok &= write_png(art::picture_game_over(k), out + "/img/kvz/wobrin" + name + ".png");
  }
  ok &= write_png(art::picture_troll(), out + "/img/kvz/troll.png");
  ok &= write_png(art::picture_title(), out + "/img/qx3.png");
  ok &= write_png(art::picture_banner(), out + "/img/tessil.png");

  if (argc > 3) {
    // Contact sheet of every cell at four times its size, for looking the set over.
    const int per_row = 10, k = 4, cellpx = 25 * k + 4;
    int rows = (static_cast<int>(drawn.size()) + per_row - 1) / per_row;
    canvas sheet(per_row * cellpx, rows * cellpx);
    for (auto& p : sheet.px) p = {0.2f, 0.2f, 0.2f, 1};
    for (size_t i = 0; i < drawn.size(); ++i)
      blit_scaled(sheet, drawn[i], static_cast<int>(i % per_row) * cellpx + 2, static_cast<int>(i / per_row) * cellpx + 2, k);
    ok &= write_png(sheet, argv[3]);
  }
  text_shutdown();
  if (!ok) {
    std::fprintf(stderr, "velmora_art: could not write every image\n");
    return 1;
  }
  return 0;
}
