// The test seam's switch and its operation log.
#include "platform/seam.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {
bool seam_on = false;
std::vector<std::string> seam_lines;
}  // namespace

void seam_enable() { seam_on = true; }
bool seam_enabled() { return seam_on; }
// The live list, not a copy: a later seam_record can move its lines in memory.
std::vector<std::string>& seam_log() { return seam_lines; }
void seam_log_clear() { seam_lines.clear(); }
void seam_record(const char* format, ...) {
  if (!seam_on) return;
  std::va_list args, again;
  va_start(args, format);
  // Measuring uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string line(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  // "sound_stop 7" measures 12; 13 bytes are written, the last a null over the string's own
  // terminator.
  if (size > 0) std::vsnprintf(line.data(), line.size() + 1, format, again);
  va_end(again);
  seam_lines.push_back(std::move(line));
}
// Gives copies in recorded order, which outlast seam_log_clear; an empty prefix matches every
// line.
std::vector<std::string> seam_log_matching(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& line : seam_lines)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  return out;
}
