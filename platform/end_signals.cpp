// The ending signals' flag and wake pipe.
#include "platform/end_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "platform/end_signals_seam.h"

namespace {
volatile sig_atomic_t received = 0;
int wake_pipe[2] = {-1, -1};

// Can interrupt the program anywhere, so it uses only a sig_atomic_t flag and the
// async-signal-safe write.
void on_end_signal(int) {
  // write may change errno under the interrupted code.
  const int saved = errno;
  received = 1;
  const char byte = 1;
  // A full pipe already wakes whoever waits on it.
  if (wake_pipe[1] >= 0) (void)!write(wake_pipe[1], &byte, 1);
  errno = saved;
}
}  // namespace

void end_signals_watch() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Both ends are non-blocking: the handler cannot stall on a full pipe, and draining stops at an
  // empty one.
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and writes resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool end_signal_received() { return received != 0; }

int end_signal_wake_fd() { return wake_pipe[0]; }

void end_signal_wake_drain() {
  if (wake_pipe[0] < 0) return;
  char bytes[64];
  // Several signals can leave a byte each; the empty pipe's EAGAIN ends the loop.
  while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {}
}

void seam_end_signal_forget() {
  received = 0;
  end_signal_wake_drain();
}
