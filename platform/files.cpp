// Numbered text files over stdio.
#include "platform/files.h"

#include <cstdio>
#include <map>

namespace {
struct open_file {
  std::FILE* handle = nullptr;
  bool reading = false;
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
  std::fwrite(text.data(), 1, text.size(), f);
  std::fputc('\n', f);
}

void file_close(int32_t n) {
  auto it = files.find(n);
  if (it == files.end()) return;
  std::fclose(it->second.handle);
  files.erase(it);
}

void file_close_all() {
  for (auto& [n, f] : files) std::fclose(f.handle);
  files.clear();
}
