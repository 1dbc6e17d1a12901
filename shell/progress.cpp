// The progress table and its file.
#include "shell/progress.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "shell/program.h"

int32_t g_progress[level_sets + 1][2];

namespace {
constexpr const char* progress_path = "data/progress.px";
}

void progress_load() {
  if (!file_open_read(1, progress_path)) {
    message_box("Error", "files not found");
    program_end();
    return;
  }
  for (int32_t k = 1; k <= level_sets; ++k) {
    highest_level(k) = text_to_number(file_read_line(1));
    selected_level(k) = 1;
  }
  file_close(1);
}

bool progress_save() {
  if (!file_create(1, progress_path)) return false;
  for (int32_t k = 1; k <= level_sets; ++k) file_write_line(1, number_to_text(highest_level(k)));
  file_close(1);
  return true;
}
