// The sound flush: plays every requested sound once per game tick and
// clears the requests.
#include "presentation/sound_flush.h"

#include "cave/cave_data.h"
#include "platform/sound.h"

void sound_flush_requests() {
  // Each request plays on a channel of its own, so a sound raised at
  // consecutive ticks overlaps itself.
  for (int32_t n = 1; n <= snd_request_max; ++n)
    if (g_sound_request[n] == 1) sound_play_ex(n, sound_flag_overlap, g_sound_volume[n]);
  for (int32_t n = 1; n <= snd_request_max; ++n) g_sound_request[n] = 0;
}
