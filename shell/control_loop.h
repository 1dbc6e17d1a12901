// The control loop that runs the states of control.h, one step at a time.
#pragma once

// Runs one step of the current state; false once the program has ended.
// A step is one displayed frame, except a turn of the "GO TO MENU" wait
// or of the wait for ENTER after the last life, which draw nothing. Steps
// that only pass through a state without drawing (the main menu's entry,
// the rest of a resumed pass) run within the step that leads to them.
bool control_step();
// Steps until the program ends.
void control_run();
