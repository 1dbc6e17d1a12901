// Opening the game screen and loading every image, sound and the tune.
#include "shell/resources.h"

#include "cave/cave_data.h"
#include "platform/desktop.h"
#include "platform/mouse.h"
#include "platform/music.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/window.h"
#include "presentation/present_data.h"
#include "shell/launcher.h"
#include "shell/program.h"
#include "presentation/resource_files.h"

namespace {
constexpr int32_t game_window = 0;
constexpr int32_t play_width = 1024;
constexpr int32_t play_height = 600;
constexpr int32_t full_screen_height = 768;
constexpr int32_t full_screen_depth = 32;
constexpr int32_t frame_rate = 50;
}  // namespace

void screen_setup() {
  if (full_screen == 0) {
    // Without the toolkit's window the screen opens at the desktop's corner
    // all the same; only the screen itself is needed.
    window_open(game_window, 0, 0, play_width, play_height, g_title);
    screen_set_fallback_title(g_title);
    if (!screen_open_windowed(window_handle(game_window), 0, 0, play_width, play_height)) {
      program_end_failed("The screen could not be opened: " + screen_failure());
      return;
    }
    g_screen_yoff = 0;
  } else {
    if (!screen_open(play_width, full_screen_height, full_screen_depth, g_title, screen_flip_vsync)) {
      program_end_failed("The screen could not be opened: " + screen_failure());
      return;
    }
    // A launcher that stops answering must not stay behind the game.
    launcher_hide();
    // Read after the switch, so the play area is centred on the new height.
    desktop_examine();
    g_screen_yoff = (desktop_height(0) - play_height) / 2;
  }
  window_set_color(game_window, color_rgb(66, 66, 214));
  screen_set_frame_rate(frame_rate);
}

void resources_load() {
  for (const auto& image : g_image_files) sprite_load(image.number, image.path, sprite_flag_alpha);
  for (const auto& sound : g_sound_files) sound_load(sound.number, sound.path);
  music_load(g_music_file.number, g_music_file.path);
  if (full_screen == 0) mouse_release(1);
}
