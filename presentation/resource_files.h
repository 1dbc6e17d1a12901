// Every file of the game's images, sounds and tune, named once: the loader loads these, the
// asset generators make these, and the build and the tests list them from here.
#pragma once
#include <cstdint>

#include "cave/cave_data.h"
#include "presentation/images.h"

// Pairs each resource number with its file, in one table for images and one for sounds, plus a
// single entry for the tune. Image numbers come from images.h, and the frames of a run are written
// as first + offset, each with a row of its own. The path cannot be worked out from the number:
// img_game_over + 10 is wobrin10_5.png, which shifts the later names, and b5.png is a push image
// between the two walking runs. Rows stand in loading order, not in numeric order, so img_title
// comes last although img_diamond is larger.
struct resource_file {
  // Drawing and playing code knows a resource by this number alone, so a changed constant must
  // still lead to the intended file. The struct does not say whether it is an image or a sound;
  // the table that holds the entry does.
  int32_t number;    // the sprite or sound number it is loaded under
  // Points at a string literal, which lives as long as the program: copying an entry copies just
  // the pointer, and nothing has to free it.
  const char* path;  // relative to the run directory
};

// Every image in the order it is loaded.
inline constexpr resource_file g_image_files[] = {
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

// Every sound in the order it is loaded.
inline constexpr resource_file g_sound_files[] = {
    {snd_stone, "sound/stone.ogg"},      {snd_blast, "sound/fire.ogg"},       {snd_diamond, "sound/almaz.ogg"},
    {snd_dirt, "sound/dirt.ogg"},        {snd_push, "sound/stone_left.ogg"},  {snd_slime_diamonds, "sound/almaz2.ogg"},
    {snd_step_empty, "sound/step1.ogg"}, {snd_step_dirt, "sound/step2.ogg"},  {snd_magic_wall, "sound/magic.ogg"},
    {snd_exit_open, "sound/door.ogg"},   {snd_extra_life, "sound/life2.ogg"}, {snd_game_over, "sound/wobrin.ogg"},
    {snd_slime, "sound/slime.ogg"},
};

// A single entry instead of a table, since there is one tune. Its number is written out here, and
// the same 1 is img_dirt among the images, so a number has meaning only together with its kind of
// resource.
inline constexpr resource_file g_music_file = {1, "music/zuml1.mod"};
// The launcher's banner: the toolkit's image store holds it, not the sprites.
inline constexpr const char* g_banner_file = "img/tessil.png";
