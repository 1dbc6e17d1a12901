// Starting other programs.
#pragma once
#include <cstdint>
#include <string>

// Starts the program, detached, when it is an executable file found by its
// path or on the search path; non-zero when started.
std::int32_t process_run(const std::string& program);
