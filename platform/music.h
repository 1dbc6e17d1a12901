// The tracker-module tune, rendered into the mixer.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

void music_init();
// Unloads the slot's old tune before reading the file, so a failed read leaves the slot empty.
int32_t music_load(int32_t n, const std::string& path);
int32_t music_play(int32_t n);
void music_stop(int32_t n);
void music_seek(int32_t n, int32_t ms);
// Held to 0 to 100 percent: 50 sets 256 of 512.
void music_set_volume(int32_t n, int32_t percent);
int32_t music_get_pattern(int32_t n);
int32_t music_exists(int32_t n);
void music_free_all();
