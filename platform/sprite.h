// Numbered sprites: images decoded once, drawn unscaled with an opacity.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

void sprite_init();
void image_use_png_decoder();
// sprite_load flag: keep the file's alpha.
constexpr int32_t sprite_flag_alpha = 8;
// Without sprite_flag_alpha, or for an image without alpha, exact black is
// the transparent colour. Non-zero on success.
int32_t sprite_load(int32_t n, const std::string& path, int32_t flags);
// Draws sprite n with its top-left corner at (x, y), opacity 0..255; an
// empty number draws nothing.
void sprite_draw_alpha(int32_t n, int32_t x, int32_t y, int32_t alpha);
void sprite_free_all();
