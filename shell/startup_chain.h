// The start-up chain after the tables: launcher, progress file, screen and
// resources, then the main menu.
#pragma once

void startup_chain_run();
