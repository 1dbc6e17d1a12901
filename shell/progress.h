// The progress file "data/progress.px", read into and written from the progress table.
#pragma once
#include "presentation/progress_table.h"

// Reads the file into rows 1..4; a missing file shows "Error" / "files not
// found" and ends the program.
void progress_load();
// Rewrites the file with the four sets' highest levels; false when it
// cannot be written (the old file is then left as it was).
bool progress_save();
// Replaces the file with one line per set (sets a..d in order), written in
// full to "data/progress.px.tmp" and renamed over it; false, with the old
// file intact, when any step fails.
bool progress_write(const int32_t (&levels)[level_sets]);
