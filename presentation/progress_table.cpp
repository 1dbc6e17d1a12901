// Home of the progress table.
#include "presentation/progress_table.h"

int32_t g_progress[level_sets + 1][2];
