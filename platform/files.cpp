// Numbered text files over stdio.
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>

namespace {
struct open_file {
  std::FILE* handle = nullptr;
  bool reading = false;
  bool write_failed = false;
};
std::map<int32_t, open_file> files;

std::FILE* file_of(int32_t n) {
  auto it = files.find(n);
  return it == files.end() ? nullptr : it->second.handle;
}

int32_t file_open_mode(int32_t n, const std::string& path, const char* mode, bool reading) {
  file_close(n);
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f) return 0;
  // A folder opens for reading but holds no lines: it cannot be read.
  struct stat st;
  if (reading && (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode))) {
    std::fclose(f);
    return 0;
  }
  files[n] = {f, reading};
  return 1;
}
}  // namespace

void file_init() {}

int32_t file_open_read(int32_t n, const std::string& path) { return file_open_mode(n, path, "rb", true); }

int32_t file_create(int32_t n, const std::string& path) { return file_open_mode(n, path, "wb", false); }

std::string file_read_line(int32_t n) {
  std::FILE* f = file_of(n);
  std::string line;
  if (!f || !files[n].reading) return line;
  for (;;) {
    int c = std::fgetc(f);
    if (c == EOF || c == '\n') break;
    if (c == '\r') {
      int next = std::fgetc(f);
      if (next != '\n' && next != EOF) std::ungetc(next, f);
      break;
    }
    if (line.size() < file_line_max) line.push_back(static_cast<char>(c));
  }
  return line;
}

bool file_at_end(int32_t n) {
  std::FILE* f = file_of(n);
  if (!f || !files[n].reading) return true;
  int c = std::fgetc(f);
  if (c == EOF) return true;
  std::ungetc(c, f);
  return false;
}

void file_write_line(int32_t n, const std::string& text) {
  std::FILE* f = file_of(n);
  if (!f || files[n].reading) return;
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fputc('\n', f) == EOF)
    files[n].write_failed = true;
}

int32_t file_close(int32_t n) {
  auto it = files.find(n);
  if (it == files.end()) return 0;
  std::FILE* f = it->second.handle;
  bool ok = !it->second.write_failed;
  if (!it->second.reading) {
    // Callers replace files by renaming a written one over them: its bytes
    // must be on the disk before the rename.
    if (std::fflush(f) != 0 || std::ferror(f)) ok = false;
    // EINVAL: a special file (a pipe, /dev/null) that has no disk to sync.
    if (ok && fsync(fileno(f)) != 0 && errno != EINVAL) ok = false;
  }
  if (std::fclose(f) != 0) ok = false;
  files.erase(it);
  return ok ? 1 : 0;
}

void file_close_all() {
  for (auto& [n, f] : files) std::fclose(f.handle);
  files.clear();
}

int32_t file_rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 1 : 0;
}

int32_t file_delete(const std::string& path) { return std::remove(path.c_str()) == 0 ? 1 : 0; }
