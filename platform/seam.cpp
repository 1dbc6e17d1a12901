// The test seam's switch and its operation log.
#include "platform/seam.h"

namespace {
bool seam_on = false;
std::vector<std::string> seam_lines;
}  // namespace

void seam_enable() { seam_on = true; }
bool seam_enabled() { return seam_on; }
std::vector<std::string>& seam_log() { return seam_lines; }
void seam_log_clear() { seam_lines.clear(); }
void seam_record(const std::string& line) {
  if (seam_on) seam_lines.push_back(line);
}
std::vector<std::string> seam_log_matching(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& line : seam_lines)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  return out;
}
