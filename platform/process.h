// Starting other programs.
#pragma once
#include <cstdint>
#include <string>

// Starts the program, detached, when it is an executable file found by its
// path (a name with a '/') or on the search path; non-zero when started,
// 0 (nothing started) otherwise. It gets no arguments but its name.
std::int32_t process_run(const std::string& program);
