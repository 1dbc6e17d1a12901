// The game window's events from SDL: key levels and the close button.
#pragma once

// Takes in SDL's pending events: key levels update, the close button is
// remembered for screen_pump_events.
void screen_events_poll();
// Takes in the screen's pending events; true once the game window's close
// button was pressed since the previous call.
bool screen_pump_events();
// Forgets a close button press not yet reported, as when the screen ends.
void screen_events_forget();
