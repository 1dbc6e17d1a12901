// The tracker-module tune: rendered by libmodplug into one mixer channel;
// records its calls under the test seam.
//
// A playing tune holds a channel that loops silence; an effect on that
// channel overwrites each piece with the module's next samples, so the tune
// takes one of the 32 channels, like a sound, and halting the channel (under
// the mixer's lock) ends its rendering.
#include "platform/music.h"

#include <SDL_mixer.h>
#include <libmodplug/modplug.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/files.h"
#include "platform/audio_seam.h"
#include "platform/seam.h"

namespace {
constexpr int32_t music_slots = 16;
constexpr int32_t music_volume_full = 512;  // the module's master volume scale
constexpr int32_t frame_bytes = audio_out_channels * 2;

ModPlugFile* tunes[music_slots] = {};
// The channel each tune plays on, -1 while it is not playing.
std::array<int32_t, music_slots> tune_channel = [] {
  std::array<int32_t, music_slots> none;
  none.fill(-1);
  return none;
}();

// Guards every module between the game's thread and the audio thread. The
// game's thread never calls the mixer while holding it (the audio thread
// takes it under the mixer's lock).
std::mutex module_mutex;

// What a tune's channel plays under the effect: any sound of the right
// length would do, the effect replaces it.
std::int16_t silence[audio_buffer_frames * audio_out_channels] = {};
Mix_Chunk* silence_chunk = nullptr;

ModPlugFile* tune_at(int32_t n) {
  if (n < 0 || n >= music_slots) return nullptr;
  return tunes[n];
}

void apply_settings() {
  ModPlug_Settings settings;
  ModPlug_GetSettings(&settings);
  settings.mFrequency = audio_rate;
  settings.mBits = 16;
  settings.mChannels = audio_out_channels;
  settings.mLoopCount = -1;
  ModPlug_SetSettings(&settings);
}

// Runs on the audio thread: the module's next samples in place of the
// channel's silence. The library's loop setting does not repeat a song,
// it ends; so the end is rewound here and the tune repeats endlessly.
void SDLCALL render(int, void* stream, int len, void* udata) {
  auto n = static_cast<int32_t>(reinterpret_cast<std::intptr_t>(udata));
  auto* out = static_cast<std::uint8_t*>(stream);
  int filled = 0;
  {
    std::lock_guard<std::mutex> lock(module_mutex);
    ModPlugFile* file = tune_at(n);
    bool rewound = false;
    while (file != nullptr) {
      int want = (len - filled) / frame_bytes * frame_bytes;
      if (want <= 0) break;
      int got = ModPlug_Read(file, out + filled, want);
      if (got > 0) {
        filled += got;
        rewound = false;
      } else if (rewound) {
        break;  // a module that plays nothing even from its start
      } else {
        ModPlug_Seek(file, 0);
        rewound = true;
      }
    }
  }
  if (filled < len) std::memset(out + filled, 0, static_cast<std::size_t>(len - filled));
}

void halt(int32_t n) {
  if (tune_channel[n] < 0) return;
  Mix_HaltChannel(tune_channel[n]);  // returns with the effect removed
  tune_channel[n] = -1;
}

void unload(int32_t n) {
  halt(n);
  std::lock_guard<std::mutex> lock(module_mutex);
  ModPlug_Unload(tunes[n]);
  tunes[n] = nullptr;
}
}  // namespace

void music_init() { apply_settings(); }

int32_t music_load(int32_t n, const std::string& path) {
  seam_record("music_load %d %s", n, path.c_str());
  if (!audio_is_open() || n < 0 || n >= music_slots) return 0;
  if (tunes[n] != nullptr) unload(n);
  std::vector<unsigned char> data;
  if (!file_read_regular(path, data) || data.empty()) return 0;
  apply_settings();
  // The library copies what it needs; the file's bytes can go.
  ModPlugFile* file = ModPlug_Load(data.data(), static_cast<int>(data.size()));
  if (file == nullptr) return 0;
  std::lock_guard<std::mutex> lock(module_mutex);
  tunes[n] = file;
  return 1;
}

int32_t music_play(int32_t n) {
  seam_record("music_play %d", n);
  if (!audio_is_open() || tune_at(n) == nullptr) return 0;
  halt(n);
  if (silence_chunk == nullptr) silence_chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence), sizeof silence);
  int32_t ch = audio_free_channel();
  if (silence_chunk == nullptr || ch < 0) return 0;
  Mix_Volume(ch, MIX_MAX_VOLUME);
  if (Mix_PlayChannel(ch, silence_chunk, -1) < 0) return 0;
  if (Mix_RegisterEffect(ch, render, nullptr, reinterpret_cast<void*>(std::intptr_t{n})) == 0) {
    Mix_HaltChannel(ch);
    return 0;
  }
  tune_channel[n] = ch;
  return 1;
}

void music_stop(int32_t n) {
  seam_record("music_stop %d", n);
  if (tune_at(n) != nullptr) halt(n);
}

void music_seek(int32_t n, int32_t ms) {
  seam_record("music_seek %d %d", n, ms);
  ModPlugFile* file = tune_at(n);
  if (file == nullptr) return;
  std::lock_guard<std::mutex> lock(module_mutex);
  ModPlug_Seek(file, std::max(ms, 0));
}

void music_set_volume(int32_t n, int32_t percent) {
  seam_record("music_set_volume %d %d", n, percent);
  ModPlugFile* file = tune_at(n);
  if (file == nullptr) return;
  // The module keeps it across stops and plays. Wide, so a huge percent
  // clamps instead of overflowing.
  const auto volume = static_cast<int32_t>(
      std::clamp<std::int64_t>(std::int64_t{percent} * music_volume_full / 100, 0, music_volume_full));
  std::lock_guard<std::mutex> lock(module_mutex);
  ModPlug_SetMasterVolume(file, static_cast<unsigned int>(volume));
}

int32_t music_get_pattern(int32_t n) {
  ModPlugFile* file = tune_at(n);
  if (file == nullptr || tune_channel[n] < 0) return 0;
  std::lock_guard<std::mutex> lock(module_mutex);
  return ModPlug_GetCurrentPattern(file);
}

int32_t music_exists(int32_t n) { return tune_at(n) != nullptr ? 1 : 0; }

void music_free_all() {
  for (int32_t n = 0; n < music_slots; ++n)
    if (tunes[n] != nullptr) unload(n);
}

void music_detach_all() {
  tune_channel.fill(-1);
  if (silence_chunk != nullptr) Mix_FreeChunk(silence_chunk);
  silence_chunk = nullptr;
}

std::int32_t seam_music_master_volume(std::int32_t n) {
  ModPlugFile* file = tune_at(n);
  if (file == nullptr) return 0;
  std::lock_guard<std::mutex> lock(module_mutex);
  return static_cast<std::int32_t>(ModPlug_GetMasterVolume(file));
}
