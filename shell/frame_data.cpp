// Home of the frame loop's counters.
#include "shell/frame_data.h"

// These start at 0 as globals; shell_variables_clear resets them by name, so a new variable must
// be added there too.
int32_t g_troll_timer;
int32_t g_player_walk_mode;
int32_t g_key_right;
int32_t g_key_left;
int32_t g_key_up;
int32_t g_key_down;
int32_t g_key_any;
int32_t g_menu_entry_wait;

void shell_variables_clear() {
  g_frame_counters = frame_counters{};
  g_troll_timer = g_player_walk_mode = 0;
  g_key_right = g_key_left = g_key_up = g_key_down = g_key_any = 0;
  g_menu_entry_wait = 0;
}
