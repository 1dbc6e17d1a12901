// Program-wide values every screen shares: the play area's vertical offset,
// the shade grid and the program's texts.
#pragma once
#include <cstdint>
#include <string>

#include "cave/cave_data.h"

using std::int32_t;

extern int32_t g_screen_yoff;
extern int32_t g_shade[level_width + 1][level_height + 1];  // image number per cell, rebuilt every game frame
extern std::string g_title;
extern std::string g_version_text;
