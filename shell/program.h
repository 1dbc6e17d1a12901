// The program's life: start-up with every table's start values, and the end.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

extern int32_t g_event_timeout;
extern int32_t g_event;
extern int32_t g_event_gadget;

// The process entry; returns the exit status: 0, or 1 after
// program_end_failed.
int program_main(int argc, char** argv);
// Clears every variable, starts the platform libraries and gives every
// table its start values (steps before the launcher).
void program_start(int argc, char** argv);
// Ends the program: the control loop stops and the end routines run.
void program_end();
// Ends the program as a failure: the reason as one line on stderr and in an
// "Error" box where a desktop can show one; the exit status becomes 1.
void program_end_failed(const std::string& why);
// The platform libraries' end routines, in their order.
void runtime_end_all();
// Gives every program-wide variable and table of the game its start values.
void program_tables_start_values();
