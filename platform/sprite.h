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
// Sprite under, then sprite over, at (x, y), both at full opacity. When the
// under one is opaque, the over one fits on it and nothing is scaled, the
// pair is composed once and drawn as one plain copy of the same pixels.
void sprite_draw_pair(int32_t under, int32_t over, int32_t x, int32_t y);
// The same with a middle sprite between them (an empty number: none).
void sprite_draw_layers(int32_t under, int32_t middle, int32_t over, int32_t x, int32_t y);
// True while sprites are drawn at their own size, not scaled to a monitor:
// sprites side by side then neither overlap nor leave a gap.
bool sprite_unscaled();
// Size of sprite n; 0 for an empty number.
int32_t sprite_width(int32_t n);
int32_t sprite_height(int32_t n);
void sprite_free_all();
