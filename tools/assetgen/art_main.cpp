// velmora_art: draws every image of the game's file table from the palette into <game>/img.
// Usage: velmora_art PALETTE GAME_DIR [CONTACT_SHEET.png]
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "art.h"
#include "presentation/resource_files.h"

namespace {

using cell_drawing = std::function<void(ag::canvas&, const ag::frame&, int32_t k)>;

// A run of image numbers drawn by one cell drawing; k counts from 0 along the run.
struct cell_series {
  // A number n belongs to the run when first <= n < first + count, so k goes from 0 to count - 1.
  int32_t first, count;
  cell_drawing draw;
  // Also the menu cursor and the status icons on black: the cave draws the floor under it.
  bool floorless = false;
};

// Player poses: 0 still, 1..4 walking, 5 pushing; the left-facing ones are mirrored.
cell_drawing player(int32_t first_pose, bool mirror) {
  // The run's index is added to first_pose: the walking runs start at pose 1 with four images, so
  // k 0..3 gives poses 1..4. Everything is captured by value, because the returned function
  // outlives this call inside the static table.
  return [=](ag::canvas& c, const ag::frame& f, int32_t k) { art::cell_player(c, f, first_pose + k, mirror); };
}

const std::vector<cell_series>& cell_table() {
  using ag::canvas, ag::frame;
  // Built once, on the first call, and never changed afterwards, so the pointers that cell_of
  // hands out stay valid until the program ends.
  static const std::vector<cell_series> table = {
      {img_empty, 1, [](canvas& c, const frame& f, int32_t) { art::cell_empty(c, f); }},
      {img_dirt, 1, [](canvas& c, const frame& f, int32_t) { art::cell_dirt(c, f); }},
      {img_stone, 1, [](canvas& c, const frame& f, int32_t) { art::cell_stone(c, f); }},
      {img_steel_wall, 1, [](canvas& c, const frame& f, int32_t) { art::cell_steel(c, f); }},
      {img_wall, 1, [](canvas& c, const frame& f, int32_t) { art::cell_brick(c, f); }},
      {img_crystal, 1, [](canvas& c, const frame& f, int32_t) { art::cell_crystal(c, f); }},
      {img_fire, 3, art::cell_fire},
      {img_creature_z, 6, [](canvas& c, const frame& f, int32_t k) { art::cell_firefly(c, f, k); }},
      {img_creature_x, 4, [](canvas& c, const frame& f, int32_t k) { art::cell_butterfly(c, f, k); }},
      {img_slime, 4, art::cell_slime},
      {img_magic_wall, 4, art::cell_magic},
      {img_exit, 2, art::cell_exit},
      {img_diamond, 6, [](canvas& c, const frame& f, int32_t k) { art::cell_diamond(c, f, k); }, true},
      {img_player_still, 1, player(0, false), true},
      {img_player_walk_right, 4, player(1, false), true},
      {img_player_walk_left, 4, player(1, true), true},
      {img_player_push_right, 1, player(5, false), true},
      {img_player_push_left, 1, player(5, true), true},
  };
  return table;
}

const cell_series* cell_of(int32_t number) {
  // The first matching run wins, so runs must not overlap. A null result is no error: main takes
  // it to mean a picture drawn by draw_picture.
  for (const cell_series& s : cell_table())
    if (number >= s.first && number < s.first + s.count) return &s;
  return nullptr;
}

ag::canvas shade(float a) {
  ag::canvas c(25, 25);
  for (auto& p : c.px) p = {0, 0, 0, a};
  return c;
}

ag::canvas draw_cell(const cell_series& s, int32_t number) {
  ag::canvas c(25, 25);
  s.draw(c, ag::frame{}, number - s.first);
  // The floor is drawn with the same default frame as the cell, so both canvases line up pixel for
  // pixel when they are compared.
  if (s.floorless) {
    ag::canvas floor(25, 25);
    art::cell_empty(floor, ag::frame{});
    ag::lift_off(c, floor);
  }
  return c;
}

// Everything that is not a cell: the overlays and the larger pictures.
ag::canvas draw_picture(int32_t number) {
  switch (number) {
    case img_shade_lit: return shade(0);
    case img_shade_dark: return shade(150 / 255.0f);
    case img_shade_border: return shade(210 / 255.0f);
    case img_clock: return art::picture_clock();
    case img_troll: return art::picture_troll();
    case img_title: return art::picture_title();
    // Any number without a case lands here, so a new picture needs its own case above. The
    // difference becomes the frame index of the loop and must not be negative, as game_over_at
    // indexes an array with it.
    default: return art::picture_game_over(number - img_game_over);
  }
}

// Every cell at four times its size, for looking the set over.
bool write_contact_sheet(const std::vector<ag::canvas>& cells, const std::string& path) {
  // A slot is 25 * 4 + 4 = 104 pixels wide, which leaves a margin of 2 around each enlarged cell.
  const int per_row = 10, k = 4, cellpx = 25 * k + 4;
  // Rounds up so that a part-filled last row still gets its space: 41 cells give (41 + 9) / 10 = 5
  // rows.
  int rows = (static_cast<int>(cells.size()) + per_row - 1) / per_row;
  ag::canvas sheet(per_row * cellpx, rows * cellpx);
  for (auto& p : sheet.px) p = {0.2f, 0.2f, 0.2f, 1};
  // Cells fill the sheet row by row: cell 23 goes to column 3, row 2, with its corner at x = 3 *
  // 104 + 2 = 314 and y = 210.
  for (size_t i = 0; i < cells.size(); ++i)
    blit_scaled(sheet, cells[i], static_cast<int>(i % per_row) * cellpx + 2, static_cast<int>(i / per_row) * cellpx + 2,
                k);
  return write_png(sheet, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: velmora_art PALETTE GAME_DIR [SHEET.png]\n");
    return 2;
  }
  // The palette has to be loaded before anything is drawn, since the drawings look up their
  // colours by name.
  if (!art::palette_load(argv[1])) {
    std::fprintf(stderr, "velmora_art: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string out = argv[2];
  std::filesystem::create_directories(out + "/img/kvz");
  bool ok = true;
  std::vector<ag::canvas> cells;
  for (const resource_file& image : g_image_files) {
    const cell_series* cell = cell_of(image.number);
    ag::canvas c = cell ? draw_cell(*cell, image.number) : draw_picture(image.number);
    // A failed write clears ok but does not end the loop, so the remaining images are still
    // attempted and the exit code reports the failure.
    ok &= write_png(c, out + "/" + image.path);
    // The canvas is moved away only after it has been written; pictures are left out of the
    // contact sheet.
    if (cell) cells.push_back(std::move(c));
  }
  ok &= write_png(art::picture_banner(), out + "/" + g_banner_file);
  if (argc > 3) ok &= write_contact_sheet(cells, argv[3]);
  // Comes after the last drawing that uses text, the banner, and before the check of ok, so both
  // exits below pass through it.
  ag::text_shutdown();
  if (!ok) {
    std::fprintf(stderr, "velmora_art: could not write every image\n");
    return 1;
  }
  return 0;
}
