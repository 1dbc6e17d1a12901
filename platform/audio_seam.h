// Test seam of the audio output: what the mixer plays, and its channels.
//
// The mix is heard through a post-mix hook on the real device; under ctest
// that is SDL's dummy driver (SDL_AUDIODRIVER=dummy, which the seam also
// picks when nothing is set), whose thread mixes in real time. So a render
// returns the next samples the mixer produces after the call, and takes
// about as long as they last.
#pragma once
#include <cstdint>
#include <vector>

// Fills out with the next `frames` stereo frames (interleaved left, right)
// of the mix; returns the frames captured (0 without a device, fewer after
// a 5 s time-out). Missing frames are zero.
std::int32_t seam_audio_render(std::int16_t* out, std::int32_t frames);
// Channels busy now, sounds and the tune together.
std::int32_t seam_audio_busy_channels();
// Mixer volumes (0..128) of the channels now playing sound n, by channel.
std::vector<std::int32_t> seam_sound_channel_volumes(std::int32_t n);
// The module's master volume (0..512); 0 when music n is not loaded.
std::int32_t seam_music_master_volume(std::int32_t n);
