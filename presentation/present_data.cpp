// Home of the values all screens share.
#include "presentation/present_data.h"

int32_t g_screen_yoff;
int32_t g_shade[level_width + 1][level_height + 1];
std::string g_title;
std::string g_version_text;
