// How the program ends, and the window event of the current pass: what the
// start-up steps and the states below the program's top need of it.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

// The window event the current pass waited for, its gadget, and how long a
// non-blocking wait may sleep.
extern int32_t g_event_timeout;
extern int32_t g_event;
extern int32_t g_event_gadget;

// Ends the program: the control loop stops and the end routines run.
void program_end();
// Ends the program as a failure: the reason as one line on stderr and in an
// "Error" box where a desktop can show one; the exit status becomes 1.
void program_end_failed(const std::string& why);
// The process's exit status: 0, or 1 after program_end_failed.
int program_exit_status();
void program_exit_status_clear();
