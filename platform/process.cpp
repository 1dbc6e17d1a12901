// Starting other programs (placeholder until the launcher is built).
#include "platform/process.h"

#include "platform/seam.h"

std::int32_t process_run(const std::string& program) {
  seam_record("process_run " + program);
  return 0;
}
