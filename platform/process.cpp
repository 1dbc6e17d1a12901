// Starting other programs: executables by path or on PATH, directly (no
// shell), detached in their own session and reaped, so none lingers as a zombie.
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/process_seam.h"
#include "platform/seam.h"

extern char** environ;

namespace {
bool seam_spawn = false;

// The search path when PATH is not set.
constexpr const char* default_search_path = "/usr/local/bin:/usr/bin:/bin";

bool is_executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The file to start, "" when there is none.
std::string program_path(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return is_executable(program) ? program : "";
  const char* env = std::getenv("PATH");
  std::string dirs = env ? env : default_search_path;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = dirs.find(':', start);
    std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty entry is the working directory, as for the shell.
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
    if (is_executable(candidate)) return candidate;
    if (end == std::string::npos) return {};
    start = end + 1;
  }
}

int32_t spawn_detached(const std::string& path, const std::string& name) {
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own session: the game's terminal and its signals are not its own.
  short flags = POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  posix_spawnattr_setflags(&attr, flags);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  // Signals the game's libraries may ignore start at their defaults again.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::string arg0 = name;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return 0;
  // Someone must collect its exit status; a thread that only waits does,
  // without touching the process-wide SIGCHLD handling.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  }).detach();
  return 1;
}
}  // namespace

std::int32_t process_run(const std::string& program) {
  seam_record("process_run %s", program.c_str());
  std::string path = program_path(program);
  if (path.empty()) return 0;
  if (seam_enabled() && !seam_spawn) return 1;
  return spawn_detached(path, program);
}

void seam_process_spawn(bool spawn) { seam_spawn = spawn; }
