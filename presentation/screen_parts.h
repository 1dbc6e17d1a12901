// Pieces the screens share: colours, sprites and texts, shade grid, status
// line, time bar, flashing colour.
#pragma once
#include <cstdint>
#include <string>

#include "platform/sprite.h"
#include "presentation/present_data.h"

#include "platform/text.h"

using std::int32_t;

constexpr int32_t sprite_opaque = 255;
constexpr int32_t tile_size = 25;

// An image, opaque, at a play-area position.
inline void draw_sprite(int32_t image, int32_t x, int32_t y) {
  sprite_draw_alpha(image, x, y + g_screen_yoff, sprite_opaque);
}

// A text built in place every frame: emptied with its room kept, so that
// building it again allocates nothing.
inline std::string& text_buffer(std::string& s) {
  s.clear();
  s.reserve(160);
  return s;
}

constexpr int32_t color_black = color_rgb(0, 0, 0);
constexpr int32_t color_white = color_rgb(255, 255, 255);
constexpr int32_t color_pause_hint = color_rgb(238, 231, 191);
constexpr int32_t color_game_over = color_rgb(255, 255, 0);
constexpr int32_t color_time_left = color_rgb(255, 56, 34);
constexpr int32_t color_time_spent = color_rgb(92, 192, 248);

// Status images and the time bar, in play-area pixels.
constexpr int32_t clock_x = 1000;
constexpr int32_t clock_y = 0;
constexpr int32_t player_icon_x = 0;
constexpr int32_t diamond_icon_x = 75;
constexpr int32_t status_icon_y = 550;
constexpr int32_t time_bar_points = 515;
constexpr int32_t time_bar_left = 1011;
constexpr int32_t time_bar_right = 1013;
constexpr int32_t time_bar_top = 30;  // point i lies at y = top + i

// Rebuilds g_shade around player_x, player_y: dark, the border ring, then
// the lit window pushed back inside the cave.
void draw_shade_build();
// Fills colors[1..515] with the colour of each time-bar point, top down,
// from time_total and time_left.
void draw_time_bar_colors(int32_t (&colors)[time_bar_points + 1]);
// The level caption and the two status texts, white on black.
void draw_status_texts();
// The 515 points of the time bar (inside a drawing, in the current mode).
void draw_time_bar();
// A flashing front colour: every channel a fresh random value.
int32_t draw_flash_color();
