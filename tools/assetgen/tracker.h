// Score compiler: a small text notation for four channels turned into a 4-channel "M.K." module
// (tune_read.cpp reads the notation, tune_module.cpp writes the module).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ag {

// Compiles the score text into module bytes; on error returns false and says where.
bool compile_score(const std::string& text, std::vector<uint8_t>& mod, std::string& error);

}  // namespace ag
