// The art generator's drawings: every cell, overlay and picture of the game, drawn into canvases.
#pragma once
#include <string>

#include "raster.h"

namespace art {

// Palette colour by name; the generator stops with a message when a name is missing.
ag::color pal(const std::string& name);
bool palette_load(const std::string& path);

// Outline and highlight that follow the light from the top-left. mirror_sign is -1 while a
// mirrored figure is drawn so the light stays on the top-left of the screen.
extern thread_local float g_mirror_sign;
ag::shader_fn lit(const ag::sdf_fn& d, const ag::shader_fn& body, ag::color dark, ag::color light, float w = 1.0f);
ag::shader_fn solid(ag::color c);

// Cells, drawn in local units 0..25 through the frame (so they scale for the big pictures).
void cell_empty(ag::canvas& c, const ag::frame& f);
void cell_dirt(ag::canvas& c, const ag::frame& f);
void cell_stone(ag::canvas& c, const ag::frame& f, bool background = true);
void cell_steel(ag::canvas& c, const ag::frame& f);
void cell_brick(ag::canvas& c, const ag::frame& f);
void cell_crystal(ag::canvas& c, const ag::frame& f);
void cell_diamond(ag::canvas& c, const ag::frame& f, int k, bool background = true);
void cell_magic(ag::canvas& c, const ag::frame& f, int k);
void cell_exit(ag::canvas& c, const ag::frame& f, int k);
void cell_fire(ag::canvas& c, const ag::frame& f, int kind);
void cell_firefly(ag::canvas& c, const ag::frame& f, int k, bool background = true);
void cell_butterfly(ag::canvas& c, const ag::frame& f, int k, bool background = true);
void cell_slime(ag::canvas& c, const ag::frame& f, int k);
// pose: 0 still, 1..4 walking, 5 pushing; mirror draws the figure facing left.
void cell_player(ag::canvas& c, const ag::frame& f, int pose, bool mirror, bool background = true);

// Larger pictures.
ag::canvas picture_clock();
ag::canvas picture_game_over(int k);  // k 0..20
ag::canvas picture_troll();
ag::canvas picture_title();
ag::canvas picture_banner();

// Carved-stone lettering: draws text at (x, baseline) in pixels with stone texture and bevel.
void stone_text(ag::canvas& c, const std::string& text, float size, float x, float baseline, float light,
                unsigned seed);

}  // namespace art
