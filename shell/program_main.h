// The program's life from the top: the process entry, start-up with every
// table's start values, and the platform's end routines.
#pragma once

// The process entry; returns the exit status: 0, or 1 after
// program_end_failed.
int program_main(int argc, char** argv);
// Clears every variable, starts the platform libraries and gives every
// table its start values (steps before the launcher).
void program_start(int argc, char** argv);
// The platform libraries' end routines, in their order.
void runtime_end_all();
// Gives every program-wide variable and table of the game its start values.
void program_tables_start_values();
