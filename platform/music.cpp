// The tune (placeholder until the mixer is built).
#include "platform/music.h"

#include "platform/seam.h"

void music_init() {}
int32_t music_load(int32_t, const std::string&) { return 0; }
int32_t music_play(int32_t n) {
  seam_record("music_play " + std::to_string(n));
  return 0;
}
void music_stop(int32_t n) { seam_record("music_stop " + std::to_string(n)); }
void music_seek(int32_t n, int32_t ms) {
  seam_record("music_seek " + std::to_string(n) + " " + std::to_string(ms));
}
void music_set_volume(int32_t n, int32_t percent) {
  seam_record("music_set_volume " + std::to_string(n) + " " + std::to_string(percent));
}
int32_t music_get_pattern(int32_t) { return 0; }
int32_t music_exists(int32_t) { return 0; }
void music_free_all() {}
