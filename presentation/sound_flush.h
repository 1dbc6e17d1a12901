// Plays every requested sound once per game tick and clears the requests.
#pragma once

void sound_flush_requests();
