// The "Setup" launcher window: its gadgets, its event loop, the progress
// clearing and the partner shortcut.
#include "shell/launcher.h"

#include <cstdlib>

#include "cave/cave_data.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/window.h"
#include "presentation/resource_files.h"
#include "shell/program.h"
#include "shell/progress.h"

namespace {
// Setting: the partner's channel, unless the environment names another.
constexpr const char* partner_channel_url_default = "https://www.youtube.com/results?search_query=cave+digging+game";
constexpr const char* partner_channel_url_variable = "VELMORA_PARTNER_URL";

constexpr int32_t launcher_window = 0;
constexpr int32_t launcher_width = 505;
constexpr int32_t launcher_height = 105;
// Offsets that put the window near the desktop's centre.
constexpr int32_t launcher_centre_dx = 250;
constexpr int32_t launcher_centre_dy = 50;

// The banner lives in the toolkit's image store, not among the sprites.
constexpr int32_t img_partner_banner = 999;

// The event loop tells the gadgets apart by these numbers alone, so each must stay unique within
// the window.
constexpr int32_t gadget_start_full = 1;
constexpr int32_t gadget_start_window = 2;
constexpr int32_t gadget_clear_progress = 3;
constexpr int32_t gadget_show_troll = 6;
constexpr int32_t gadget_partner_text = 7;
constexpr int32_t gadget_partner_banner = 8;

// Level loading and the progress file also use file number 1, so every user has to close it before
// the next one opens it.
constexpr int32_t shortcut_file = 1;
constexpr const char* shortcut_path = "site.url";

void launcher_gadgets_create() {
  gadget_button(gadget_start_full, 0, 0, 120, 20, "Start - Full Scrn");
  gadget_button(gadget_start_window, 0, 25, 120, 20, "Start - Win Scrn");
  gadget_button(gadget_clear_progress, 0, 75, 120, 20, "Clear Progress");
  gadget_checkbox(gadget_show_troll, 0, 50, 120, 20, "Show Troll Face");
  // Unticked at first, so pressing a start button straight away sets show_troll to 0, whereas a
  // launcher that never opened leaves the variable at its start value.
  gadget_set_state(gadget_show_troll, 0);
  gadget_text(gadget_partner_text, 125, 0, 370, 20,
              "Recommended YouTube channel from a Partner:", gadget_text_centred + gadget_text_framed);
  gadget_image_button(gadget_partner_banner, 125, 20, 370, 75, image_handle(img_partner_banner));
}

void launcher_clear_progress() {
  // Only the file goes back to level 1 for each set. The table in memory is not touched here; it
  // gets the new values when progress_load runs after the launcher.
  const int32_t first_levels[level_sets] = {1, 1, 1, 1};
  if (progress_write(first_levels)) message_box("Good", "Progress Cleared");
}

void launcher_partner_banner() {
  if (file_create(shortcut_file, shortcut_path)) {
    file_write_line(shortcut_file, "[InternetShortcut]");
    file_write_line(shortcut_file, "URL=" + partner_channel_url());
    file_write_line(shortcut_file, "Modified=B0CAAE594F5DCE01FC");
    file_close(shortcut_file);
  }
  // Whatever the desktop does with the shortcut is its business.
  process_run(shortcut_path);
}
}  // namespace

std::string partner_channel_url() {
  const char* url = std::getenv(partner_channel_url_variable);
  // A variable that is set but empty counts as unset: its first character is the terminator, so
  // the default is used.
  return url && *url ? url : partner_channel_url_default;
}

void launcher_event_loop() {
  for (;;) {
    g_event = window_event_wait_blocking();
    g_event_gadget = event_gadget();
    if (g_event == event_gadget_action) {
      if (g_event_gadget == gadget_start_full || g_event_gadget == gadget_start_window) {
        // These two variables are the launcher's whole result. They must be set before the return,
        // because screen_setup and resources_load branch on full_screen later.
        full_screen = g_event_gadget == gadget_start_full ? 1 : 0;
        show_troll = gadget_get_state(gadget_show_troll);
        return;
      }
      // Neither action leaves the loop, so the window stays up and a start button can still
      // follow.
      if (g_event_gadget == gadget_clear_progress) launcher_clear_progress();
      if (g_event_gadget == gadget_partner_banner) launcher_partner_banner();
    }
    if (g_event == event_close_window) {
      // program_end only marks the state as ended and comes back, so the loop has to be left by
      // hand; startup_chain_run then sees the mark and skips its other steps.
      program_end();
      return;
    }
  }
}

bool launcher_open() {
  desktop_examine();
  // The offsets are roughly half the window's 505 by 105. On a 1920 by 1080 desktop it opens at
  // 960 - 250 = 710 and 540 - 50 = 490.
  if (!window_open(launcher_window, desktop_width(0) / 2 - launcher_centre_dx,
                   desktop_height(0) / 2 - launcher_centre_dy, launcher_width, launcher_height, "Setup"))
    return false;
  // Has to come before the gadgets are created, since the banner button is given this image's
  // handle.
  image_load(img_partner_banner, g_banner_file);
  launcher_gadgets_create();
  return true;
}

void launcher_hide() { window_hide(launcher_window); }

void launcher_run() {
  // No window: the game starts with the start values (full screen, troll face).
  if (launcher_open()) launcher_event_loop();
}
