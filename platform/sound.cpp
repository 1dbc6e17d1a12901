// Sound effects: numbered sounds decoded whole at load, played on the
// mixer's 32 channels; records its calls under the test seam.
#include "platform/sound.h"

#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/files.h"
#include "platform/audio_seam.h"
#include "platform/seam.h"

namespace {
constexpr int32_t sound_slots = 256;
constexpr int32_t sound_own_volume = 100;  // a sound's volume from loading on

Mix_Chunk* sounds[sound_slots] = {};

// The loaded sound under n, or null for an empty number or no device.
Mix_Chunk* sound_at(int32_t n) {
  if (!audio_is_open() || n < 0 || n >= sound_slots) return nullptr;
  return sounds[n];
}

bool channel_plays(int32_t ch, const Mix_Chunk* chunk) { return Mix_Playing(ch) != 0 && Mix_GetChunk(ch) == chunk; }

void stop_channels(const Mix_Chunk* chunk) {
  for (int32_t ch = 0; ch < audio_mix_channels; ++ch)
    if (channel_plays(ch, chunk)) Mix_HaltChannel(ch);
}

int32_t play(int32_t n, int32_t flags, int32_t volume) {
  Mix_Chunk* chunk = sound_at(n);
  if (chunk == nullptr) return 0;
  if ((flags & sound_flag_overlap) == 0) stop_channels(chunk);
  int32_t ch = audio_free_channel();
  if (ch < 0) return 0;  // all channels busy: the play is dropped
  // The volume goes on before the channel starts, so no sample is mixed at
  // the level of the channel's previous sound.
  Mix_Volume(ch, audio_mix_volume(volume));
  int loops = (flags & sound_flag_loop) != 0 ? -1 : 0;
  return Mix_PlayChannel(ch, chunk, loops) < 0 ? 0 : 1;
}
}  // namespace

void sound_init() { audio_open(); }

void sound_use_ogg_decoder() {
  if (audio_is_open()) Mix_Init(MIX_INIT_OGG);
}

int32_t sound_load(int32_t n, const std::string& path) {
  seam_record("sound_load %d %s", n, path.c_str());
  if (!audio_is_open() || n < 0 || n >= sound_slots) return 0;
  if (sounds[n] != nullptr) {
    Mix_FreeChunk(sounds[n]);  // halts its channels first
    sounds[n] = nullptr;
  }
  std::vector<unsigned char> data;
  if (!file_read_regular(path, data) || data.empty()) return 0;
  // Decoded in full here, so the bytes need not outlive the call.
  sounds[n] = Mix_LoadWAV_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
  return sounds[n] != nullptr ? 1 : 0;
}

int32_t sound_play(int32_t n) {
  seam_record("sound_play %d", n);
  return play(n, 0, sound_own_volume);
}

int32_t sound_play_flags(int32_t n, int32_t flags) {
  seam_record("sound_play_flags %d %d", n, flags);
  return play(n, flags, sound_own_volume);
}

int32_t sound_play_ex(int32_t n, int32_t flags, int32_t volume) {
  seam_record("sound_play_ex %d %d %d", n, flags, volume);
  return play(n, flags, volume);
}

void sound_set_volume(int32_t n, int32_t volume) {
  seam_record("sound_set_volume %d %d", n, volume);
  Mix_Chunk* chunk = sound_at(n);
  if (chunk == nullptr) return;
  for (int32_t ch = 0; ch < audio_mix_channels; ++ch)
    if (channel_plays(ch, chunk)) Mix_Volume(ch, audio_mix_volume(volume));
}

void sound_stop(int32_t n) {
  seam_record("sound_stop %d", n);
  Mix_Chunk* chunk = sound_at(n);
  if (chunk != nullptr) stop_channels(chunk);
}

void sound_free_all() {
  if (!audio_is_open()) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk*& chunk : sounds) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  music_detach_all();
  audio_close();
}

std::vector<std::int32_t> seam_sound_channel_volumes(std::int32_t n) {
  std::vector<std::int32_t> volumes;
  Mix_Chunk* chunk = sound_at(n);
  if (chunk == nullptr) return volumes;
  for (int32_t ch = 0; ch < audio_mix_channels; ++ch)
    if (channel_plays(ch, chunk)) volumes.push_back(Mix_Volume(ch, -1));
  return volumes;
}
