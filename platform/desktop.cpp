// Desktop sizes from SDL's display bounds, else from the toolkit's
// monitors; an open full screen counts as the desktop it stands in for.
#include "platform/desktop.h"

#include <gtk/gtk.h>

#include <vector>

#include "platform/desktop_seam.h"
#include "platform/screen_internal.h"
#include "platform/seam.h"

namespace {
struct desktop_size {
  int32_t width, height;
};
// Desktop 0 is the monitor holding (0, 0), the rest in SDL's order.
std::vector<desktop_size> desktops;
bool examined = false;
bool seam_set = false;
desktop_size seam_size{0, 0};

const desktop_size* desktop_get(int32_t n) {
  if (!examined) desktop_examine();
  if (n < 0 || n >= static_cast<int32_t>(desktops.size())) return nullptr;
  return &desktops[static_cast<std::size_t>(n)];
}

// The toolkit's monitor holding (0, 0), for when SDL's video cannot start;
// false without a toolkit display.
bool desktop_from_toolkit() {
  if (seam_enabled()) return false;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return false;
  GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, 0, 0);
  if (!monitor) return false;
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  if (area.width <= 0 || area.height <= 0) return false;
  desktops.push_back({area.width, area.height});
  return true;
}
}  // namespace

void desktop_examine() {
  examined = true;
  desktops.clear();
  if (seam_enabled() && seam_set) {
    desktops.push_back(seam_size);
    return;
  }
  if (g_sdl_window && g_screen_full) {
    desktops.push_back({g_screen_width, g_screen_height});
    return;
  }
  if (!screen_video_init()) {
    desktop_from_toolkit();
    return;
  }
  int count = SDL_GetNumVideoDisplays();
  std::vector<desktop_size> others;
  bool origin_found = false;
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    SDL_Point origin{0, 0};
    desktop_size size{bounds.w, bounds.h};
    if (!origin_found && SDL_PointInRect(&origin, &bounds)) {
      desktops.push_back(size);
      origin_found = true;
    } else {
      others.push_back(size);
    }
  }
  if (!origin_found && others.empty() && desktop_from_toolkit()) return;
  // Without a monitor at (0, 0) desktop 0 stays empty.
  if (!origin_found) desktops.push_back({0, 0});
  desktops.insert(desktops.end(), others.begin(), others.end());
}

int32_t desktop_width(int32_t n) {
  const desktop_size* d = desktop_get(n);
  return d ? d->width : 0;
}

int32_t desktop_height(int32_t n) {
  const desktop_size* d = desktop_get(n);
  return d ? d->height : 0;
}

void seam_desktop_set(int32_t width, int32_t height) {
  seam_set = true;
  seam_size = {width, height};
  examined = false;
}

void seam_desktop_reset() {
  seam_set = false;
  examined = false;
}
