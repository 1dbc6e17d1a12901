// Test seam of program starts: recorded, and run only when a test asks.
#pragma once

// process_run records "process_run <name>" and checks the file as usual,
// but starts it only after seam_process_spawn(true).
void seam_process_spawn(bool spawn);
