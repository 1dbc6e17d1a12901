// Sound effects: 32 mixing channels at 44100 Hz, OGG files decoded at load.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

constexpr int32_t sound_flag_loop = 1;
constexpr int32_t sound_flag_overlap = 2;

void sound_init();
void sound_use_ogg_decoder();
int32_t sound_load(int32_t n, const std::string& path);
// Plays once after stopping the sound's other channels.
int32_t sound_play(int32_t n);
int32_t sound_play_flags(int32_t n, int32_t flags);
int32_t sound_play_ex(int32_t n, int32_t flags, int32_t volume);
void sound_set_volume(int32_t n, int32_t volume);
void sound_stop(int32_t n);
void sound_free_all();
