// Start and end routines of the platform libraries that have nothing of
// their own to do, and the end sequence.
#pragma once

void locale_init_from_environment();
void strbuf_init();
void strbuf_free();
void memory_init();
void memory_end();
void image_codec_init();
void image_use_bmp_codec();
void list_init();
void map_init();
void event_init();
void requester_init();
void array_init();
void process_init();
void runtime_end_stub();
void object_end();
void screen_plugin_unload();
