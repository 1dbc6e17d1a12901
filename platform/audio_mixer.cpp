// The audio device: opening it in the game's output format, its channels,
// and the post-mix capture that the test seam listens through.
#include "platform/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio_seam.h"
#include "platform/seam.h"

namespace {
bool device_open = false;

// Capture state, written by the audio thread under the device lock.
std::int16_t* capture_out = nullptr;
std::int32_t capture_want = 0;
std::atomic<std::int32_t> capture_have{0};

void SDLCALL capture_post_mix(void*, Uint8* stream, int len) {
  std::int32_t have = capture_have.load();
  std::int32_t frames = std::min<std::int32_t>(len / (audio_out_channels * 2), capture_want - have);
  if (frames <= 0) return;
  std::memcpy(capture_out + have * audio_out_channels, stream,
              static_cast<std::size_t>(frames) * audio_out_channels * 2);
  capture_have.store(have + frames);
}
}  // namespace

bool audio_open() {
  if (device_open) return true;
  // Tests mix on SDL's dummy device unless told otherwise.
  if (seam_enabled()) setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "velmora: no audio output (%s), playing silently\n", SDL_GetError());
    return false;
  }
  // No format changes allowed: SDL converts to the device behind the mixer,
  // so sounds are decoded straight into 44100 Hz, 16-bit stereo.
  if (Mix_OpenAudioDevice(audio_rate, AUDIO_S16SYS, audio_out_channels, audio_buffer_frames, nullptr, 0) != 0) {
    std::fprintf(stderr, "velmora: no audio output (%s), playing silently\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(audio_mix_channels);
  device_open = true;
  return true;
}

void audio_close() {
  if (!device_open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_open = false;
}

bool audio_is_open() { return device_open; }

int32_t audio_free_channel() {
  for (int32_t ch = 0; ch < audio_mix_channels; ++ch)
    if (Mix_Playing(ch) == 0) return ch;
  return -1;
}

int32_t audio_mix_volume(int32_t volume) {
  return std::clamp(volume, 0, audio_volume_max) * MIX_MAX_VOLUME / audio_volume_max;
}

std::int32_t seam_audio_render(std::int16_t* out, std::int32_t frames) {
  std::fill(out, out + static_cast<std::size_t>(frames) * audio_out_channels, std::int16_t{0});
  if (!device_open || frames <= 0) return 0;
  capture_out = out;
  capture_want = frames;
  capture_have.store(0);
  Mix_SetPostMix(capture_post_mix, nullptr);
  constexpr std::int32_t timeout_ms = 5000;
  Uint32 start = SDL_GetTicks();
  while (capture_have.load() < frames && SDL_GetTicks() - start < static_cast<Uint32>(timeout_ms)) SDL_Delay(1);
  Mix_SetPostMix(nullptr, nullptr);  // takes the device lock: no write after this
  capture_out = nullptr;
  return capture_have.load();
}

std::int32_t seam_audio_busy_channels() {
  if (!device_open) return 0;
  return Mix_Playing(-1);
}
