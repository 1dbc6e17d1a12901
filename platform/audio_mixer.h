// The audio output shared by the sounds and the tune: the device, its 32
// mixing channels and the volume scale (platform-internal).
#pragma once
#include <cstdint>

using std::int32_t;

constexpr int32_t audio_rate = 44100;
constexpr int32_t audio_out_channels = 2;  // stereo, signed 16-bit
constexpr int32_t audio_buffer_frames = 512;
constexpr int32_t audio_mix_channels = 32;
constexpr int32_t audio_volume_max = 100;  // the game's volume scale

// Opens the device once; false (and one line on stderr) when there is none.
bool audio_open();
// Halts every channel and closes the device; the tune must be detached
// first (music_detach_all).
void audio_close();
bool audio_is_open();
// A channel with nothing left to play, or -1 when all are busy. Only the
// game's thread starts channels, so a free one stays free until it does.
int32_t audio_free_channel();
// Game volume (clamped to 0..100) on the mixer's 0..128 channel scale.
int32_t audio_mix_volume(int32_t volume);

// The tune forgets its channel and its silence, before the device closes
// (music.cpp).
void music_detach_all();
