// Sound effects (placeholder until the mixer is built); records its calls
// under the test seam.
#include "platform/sound.h"

#include "platform/seam.h"

void sound_init() {}
void sound_use_ogg_decoder() {}
int32_t sound_load(int32_t, const std::string&) { return 0; }
int32_t sound_play(int32_t n) {
  seam_record("sound_play " + std::to_string(n));
  return 0;
}
int32_t sound_play_flags(int32_t n, int32_t flags) {
  seam_record("sound_play_flags " + std::to_string(n) + " " + std::to_string(flags));
  return 0;
}
int32_t sound_play_ex(int32_t n, int32_t flags, int32_t volume) {
  seam_record("sound_play_ex " + std::to_string(n) + " " + std::to_string(flags) + " " +
              std::to_string(volume));
  return 0;
}
void sound_set_volume(int32_t n, int32_t volume) {
  seam_record("sound_set_volume " + std::to_string(n) + " " + std::to_string(volume));
}
void sound_stop(int32_t n) { seam_record("sound_stop " + std::to_string(n)); }
void sound_free_all() {}
