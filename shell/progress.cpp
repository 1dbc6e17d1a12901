// The progress table and its file "data/progress.px".
#include "shell/progress.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "shell/program.h"

namespace {
constexpr int32_t progress_file = 1;
constexpr const char* progress_path = "data/progress.px";
// Written in full beside the file, then renamed over it: a crash or a full
// disk halfway leaves the old progress as it was. Made new, never through
// whatever already has the name.
constexpr const char* progress_temp_path = "data/progress.px.tmp";
constexpr const char* progress_folder = "data";

bool progress_temp_create() {
  if (file_create_new(progress_file, progress_temp_path)) return true;
  // An interrupted write of ours is cleared and the write made again;
  // anything else planted there (a symlink) is cleared, never followed,
  // and this write refused.
  const bool leftover = file_is_leftover(progress_temp_path);
  file_delete(progress_temp_path);
  return leftover && file_create_new(progress_file, progress_temp_path) != 0;
}
}  // namespace

void progress_load() {
  if (!file_open_read(progress_file, progress_path)) {
    message_box("Error", "files not found");
    program_end();
    return;
  }
  for (int32_t k = 1; k <= level_sets; ++k) {
    highest_level(k) = text_to_number(file_read_line(progress_file));
    selected_level(k) = 1;
  }
  file_close(progress_file);
}

bool progress_write(const int32_t (&levels)[level_sets]) {
  if (!progress_temp_create()) return false;
  for (int32_t level : levels) file_write_line(progress_file, number_to_text(level));
  if (!file_close(progress_file) || !file_rename(progress_temp_path, progress_path)) {
    file_delete(progress_temp_path);
    return false;
  }
  // The rename lasts only once the folder holding it is on the disk.
  return folder_sync(progress_folder) != 0;
}

bool progress_save() {
  int32_t levels[level_sets];
  for (int32_t k = 1; k <= level_sets; ++k) levels[k - 1] = highest_level(k);
  return progress_write(levels);
}
