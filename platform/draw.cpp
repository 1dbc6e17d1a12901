// 2D drawing (placeholder until the screen is built).
#include "platform/draw.h"

void draw_init() {}
int32_t draw_start(std::intptr_t) { return 0; }
void draw_stop() {}
void draw_set_mode(int32_t) {}
int32_t draw_text_colors(int32_t x, int32_t, const std::string&, int32_t, int32_t) { return x; }
int32_t draw_text(int32_t x, int32_t, const std::string&, int32_t) { return x; }
void draw_plot(int32_t, int32_t, int32_t) {}
void vector_draw_init() {}
void vector_draw_end() {}
