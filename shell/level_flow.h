// From one level to the next: exit, extra life and the level-finished screen.
#pragma once

// End of every frame-loop pass: leaves for the level-finished screen once
// the player is in the exit, else opens the exit when enough diamonds are
// collected; then at most one extra life.
void level_check_exit_and_bonus();
// One frame of the level-finished screen; ENTER moves on to the next level.
void level_finished_frame();
