// Any progress file loads without a crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/seam.h"
#include "shell/program_main.h"
#include "shell/progress.h"
#include "tests/support/temp_dir.h"

// Writes the input bytes unchanged to data/progress.px and closes the file before progress_load
// reads it. The directory is made once and reused, while the program tables return to their start
// values for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static temp_dir root;
  static bool ready = std::filesystem::create_directories(root.path() / "data");
  (void)ready;
  seam_enable();
  std::FILE* f = std::fopen("data/progress.px", "wb");
  if (!f) std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  program_tables_start_values();
  progress_load();
  return 0;
}
