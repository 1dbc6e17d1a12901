// Desktop sizes (placeholder until the screen is built).
#include "platform/desktop.h"

namespace {
int32_t seam_width = 0, seam_height = 0;
}

void desktop_examine() {}
int32_t desktop_width(int32_t n) { return n == 0 ? seam_width : 0; }
int32_t desktop_height(int32_t n) { return n == 0 ? seam_height : 0; }
void seam_desktop_set(int32_t width, int32_t height) {
  seam_width = width;
  seam_height = height;
}
