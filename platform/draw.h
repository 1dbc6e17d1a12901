// 2D drawing on the screen: texts in the desktop's UI font and single pixels.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

void draw_init();
// Starts drawing on the target from screen_output; texts then lie over
// every sprite drawn before. Mode draw_mode_filled, white on black.
int32_t draw_start(std::intptr_t output);
void draw_stop();
// Text modes: a text's box is filled with the back colour, or left unpainted.
constexpr int32_t draw_mode_filled = 0;
constexpr int32_t draw_mode_transparent = 1;
void draw_set_mode(int32_t mode);
// Text with its top-left corner at (x, y); returns the x after it.
int32_t draw_text_colors(int32_t x, int32_t y, const std::string& text, int32_t front, int32_t back);
int32_t draw_text(int32_t x, int32_t y, const std::string& text, int32_t front);
// The text in front over eight copies in outline_color, one pixel off it
// each way: the pixels of those nine draw_text calls, outline first.
int32_t draw_text_outlined(int32_t x, int32_t y, const std::string& text, int32_t outline_color, int32_t front);
void draw_plot(int32_t x, int32_t y, int32_t color);
// A filled rectangle with its top-left corner at (x, y): the same pixels as
// plotting each of its points.
void draw_box(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color);
void vector_draw_init();
void vector_draw_end();
