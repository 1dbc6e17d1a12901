// Sprites (placeholder until the screen is built).
#include "platform/sprite.h"

void sprite_init() {}
void image_use_png_decoder() {}
int32_t sprite_load(int32_t, const std::string&, int32_t) { return 0; }
void sprite_draw_alpha(int32_t, int32_t, int32_t, int32_t) {}
void sprite_free_all() {}
