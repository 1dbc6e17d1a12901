// Numbered text files over stdio.
#include "platform/files.h"

#include <fcntl.h>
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

bool files_keep(int32_t n, std::FILE* f, bool reading) {
  if (!f) return false;
  files[n] = {f, reading};
  return true;
}

// An open that cannot hang on a FIFO or a device; -1 unless the path names
// a regular file (a symlink to one counts).
int open_regular(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  // Regular files never block; plain reads from here on.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::FILE* fd_stream(int fd, const char* mode) {
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, mode);
  if (!f) close(fd);
  return f;
}
}  // namespace

void file_init() {}

int32_t file_open_read(int32_t n, const std::string& path) {
  file_close(n);
  return files_keep(n, fd_stream(open_regular(path), "rb"), true) ? 1 : 0;
}

int32_t file_create(int32_t n, const std::string& path) {
  file_close(n);
  // Never through a symlink at the name, never into a FIFO or device (the
  // non-blocking open fails at once on a FIFO nobody reads).
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = open(path.c_str(), flags, 0666);
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0)) {
    close(fd);
    fd = -1;
  }
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return files_keep(n, fd_stream(fd, "wb"), false) ? 1 : 0;
}

int32_t file_create_new(int32_t n, const std::string& path) {
  file_close(n);
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  return files_keep(n, fd_stream(open(path.c_str(), flags, 0666), "wb"), false) ? 1 : 0;
}

bool file_read_regular(const std::string& path, std::vector<unsigned char>& data) {
  data.clear();
  int fd = open_regular(path);
  if (fd < 0) return false;
  unsigned char chunk[65536];
  bool ok = true;
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    // A file still growing past any game file is no game file.
    if (data.size() + static_cast<std::size_t>(got) > file_read_max) {
      ok = false;
      break;
    }
    data.insert(data.end(), chunk, chunk + got);
  }
  close(fd);
  if (!ok) data.clear();
  return ok;
}

bool file_is_leftover(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == geteuid();
}

int32_t folder_sync(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  bool ok = fsync(fd) == 0 || errno == EINVAL;
  if (close(fd) != 0) ok = false;
  return ok ? 1 : 0;
}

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
