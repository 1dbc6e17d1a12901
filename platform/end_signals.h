// The signals that end the game (SIGTERM, SIGINT, SIGHUP): the game's own
// handlers note them in a flag every loop reads, and a pipe wakes the
// toolkit's waits.
#pragma once

// Installs the handlers and stops SDL from installing its own; called
// before anything else starts, since the audio opens SDL early.
void end_signals_watch();
// True once an ending signal arrived.
bool end_signal_received();
// The pipe end that becomes readable when one arrives; -1 before watching.
int end_signal_wake_fd();
// Empties the wake pipe (the flag stays).
void end_signal_wake_drain();
