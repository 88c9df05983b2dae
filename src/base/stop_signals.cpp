#include "base/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

const int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

int wake_write_fd = -1;

void OnSignal(int) {
  const int saved = errno;
  const char byte = 0;
  // Non-blocking: with the pipe full a stop is already on its way.
  ssize_t ignored = write(wake_write_fd, &byte, 1);
  (void)ignored;
  errno = saved;
}

void Watch(int read_fd, void (*on_stop)()) {
  char byte;
  while (read(read_fd, &byte, 1) < 0 && errno == EINTR) {
  }
  // The clean-up could hang on a file system that no longer answers.
  std::thread(on_stop).detach();
  std::this_thread::sleep_for(std::chrono::seconds(StopSignals::kGraceSeconds));
  _exit(0);
}

}  // namespace

bool StopSignals::Install(void (*on_stop)()) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  if (fcntl(fds[1], F_SETFL, O_NONBLOCK) != 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  try {
    std::thread(Watch, fds[0], on_stop).detach();
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  wake_write_fd = fds[1];
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Other threads' system calls go on undisturbed; the watching thread
  // ends the process anyway.
  action.sa_flags = SA_RESTART;
  for (int signal_number : kStopSignals) sigaction(signal_number, &action, nullptr);
  return true;
}
