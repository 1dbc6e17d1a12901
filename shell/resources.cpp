// Opening the game screen and loading every image, sound and the tune.
#include "shell/resources.h"

#include <string>

#include "cave/cave_data.h"
#include "platform/desktop.h"
#include "platform/mouse.h"
#include "platform/music.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/window.h"
#include "presentation/images.h"
#include "presentation/present_data.h"
#include "shell/launcher.h"
#include "shell/program.h"

namespace {
constexpr int32_t game_window = 0;
constexpr int32_t play_width = 1024;
constexpr int32_t play_height = 600;
constexpr int32_t full_screen_height = 768;
constexpr int32_t full_screen_depth = 32;
constexpr int32_t frame_rate = 50;
constexpr int32_t music_tune = 1;

struct resource_file {
  int32_t number;
  const char* path;
};

// In the order they are loaded.
constexpr resource_file image_files[] = {
    {img_empty, "img/00b.png"},
    {img_dirt, "img/01b.png"},
    {img_stone, "img/02b.png"},
    {img_steel_wall, "img/04b.png"},
    {img_wall, "img/05b.png"},
    {img_crystal, "img/cris.png"},
    {img_fire, "img/fire1.png"},
    {img_fire + 1, "img/fire2.png"},
    {img_fire + 2, "img/fire3.png"},
    {img_creature_z, "img/kvz/z1.png"},
    {img_creature_z + 1, "img/kvz/z2.png"},
    {img_creature_z + 2, "img/kvz/z3.png"},
    {img_creature_z + 3, "img/kvz/z4.png"},
    {img_creature_z + 4, "img/kvz/z5.png"},
    {img_creature_z + 5, "img/kvz/z6.png"},
    {img_creature_x, "img/kvz/x1.png"},
    {img_creature_x + 1, "img/kvz/x2.png"},
    {img_creature_x + 2, "img/kvz/x3.png"},
    {img_creature_x + 3, "img/kvz/x4.png"},
    {img_slime, "img/kvz/m1.png"},
    {img_slime + 1, "img/kvz/m2.png"},
    {img_slime + 2, "img/kvz/m3.png"},
    {img_slime + 3, "img/kvz/m4.png"},
    {img_magic_wall, "img/kvz/r1.png"},
    {img_magic_wall + 1, "img/kvz/r2.png"},
    {img_magic_wall + 2, "img/kvz/r3.png"},
    {img_magic_wall + 3, "img/kvz/r4.png"},
    {img_exit, "img/kvz/ex1.png"},
    {img_exit + 1, "img/kvz/ex2.png"},
    {img_shade_lit, "img/_0.png"},
    {img_shade_dark, "img/_1.png"},
    {img_shade_border, "img/_2.png"},
    {img_clock, "img/clock.png"},
    {img_game_over, "img/kvz/wobrin1.png"},
    {img_game_over + 1, "img/kvz/wobrin2.png"},
    {img_game_over + 2, "img/kvz/wobrin3.png"},
    {img_game_over + 3, "img/kvz/wobrin4.png"},
    {img_game_over + 4, "img/kvz/wobrin5.png"},
    {img_game_over + 5, "img/kvz/wobrin6.png"},
    {img_game_over + 6, "img/kvz/wobrin7.png"},
    {img_game_over + 7, "img/kvz/wobrin8.png"},
    {img_game_over + 8, "img/kvz/wobrin9.png"},
    {img_game_over + 9, "img/kvz/wobrin10.png"},
    {img_game_over + 10, "img/kvz/wobrin10_5.png"},
    {img_game_over + 11, "img/kvz/wobrin11.png"},
    {img_game_over + 12, "img/kvz/wobrin12.png"},
    {img_game_over + 13, "img/kvz/wobrin13.png"},
    {img_game_over + 14, "img/kvz/wobrin14.png"},
    {img_game_over + 15, "img/kvz/wobrin15.png"},
    {img_game_over + 16, "img/kvz/wobrin16.png"},
    {img_game_over + 17, "img/kvz/wobrin17.png"},
    {img_game_over + 18, "img/kvz/wobrin18.png"},
    {img_game_over + 19, "img/kvz/wobrin19.png"},
    {img_game_over + 20, "img/kvz/wobrin20.png"},
    {img_troll, "img/kvz/troll.png"},
    {img_player_still, "img/kvz/b0.png"},
    {img_player_walk_right, "img/kvz/b1.png"},
    {img_player_walk_right + 1, "img/kvz/b2.png"},
    {img_player_walk_right + 2, "img/kvz/b3.png"},
    {img_player_walk_right + 3, "img/kvz/b4.png"},
    {img_player_walk_left, "img/kvz/b6.png"},
    {img_player_walk_left + 1, "img/kvz/b7.png"},
    {img_player_walk_left + 2, "img/kvz/b8.png"},
    {img_player_walk_left + 3, "img/kvz/b9.png"},
    {img_player_push_right, "img/kvz/b5.png"},
    {img_player_push_left, "img/kvz/b10.png"},
    {img_diamond, "img/kvz/a1.png"},
    {img_diamond + 1, "img/kvz/a2.png"},
    {img_diamond + 2, "img/kvz/a3.png"},
    {img_diamond + 3, "img/kvz/a4.png"},
    {img_diamond + 4, "img/kvz/a5.png"},
    {img_diamond + 5, "img/kvz/a6.png"},
    {img_title, "img/qx3.png"},
};

constexpr resource_file sound_files[] = {
    {snd_stone, "sound/stone.ogg"},
    {snd_blast, "sound/fire.ogg"},
    {snd_diamond, "sound/almaz.ogg"},
    {snd_dirt, "sound/dirt.ogg"},
    {snd_push, "sound/stone_left.ogg"},
    {snd_slime_diamonds, "sound/almaz2.ogg"},
    {snd_step_empty, "sound/step1.ogg"},
    {snd_step_dirt, "sound/step2.ogg"},
    {snd_magic_wall, "sound/magic.ogg"},
    {snd_exit_open, "sound/door.ogg"},
    {snd_extra_life, "sound/life2.ogg"},
    {snd_game_over, "sound/wobrin.ogg"},
    {snd_slime, "sound/slime.ogg"},
};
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
    if (!screen_open(play_width, full_screen_height, full_screen_depth, g_title,
                     screen_flip_vsync)) {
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
  for (const auto& image : image_files) sprite_load(image.number, image.path, sprite_flag_alpha);
  for (const auto& sound : sound_files) sound_load(sound.number, sound.path);
  music_load(music_tune, "music/zuml1.mod");
  if (full_screen == 0) mouse_release(1);
}
