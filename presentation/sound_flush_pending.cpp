// Placeholder until the sound flush is written.
#include "presentation/sound_flush.h"

void sound_flush_requests() {}
