// Home of the values all screens share.
#include "presentation/present_data.h"

int32_t g_screen_yoff;
int32_t g_shade[41][23];
std::string g_title;
std::string g_version_text;
