// Start and end routines with nothing to start or release.
#include "platform/runtime.h"

#include <clocale>

void locale_init_from_environment() { std::setlocale(LC_ALL, ""); }
void strbuf_init() {}
void strbuf_free() {}
void memory_init() {}
void memory_end() {}
void image_codec_init() {}
void image_use_bmp_codec() {}
void list_init() {}
void map_init() {}
void event_init() {}
void requester_init() {}
void array_init() {}
void process_init() {}
void runtime_end_stub() {}
void object_end() {}
void screen_plugin_unload() {}
