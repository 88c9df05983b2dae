#include "stop_signal.h"

#include <signal.h>

namespace {

volatile sig_atomic_t stop_signal = 0;
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void StopSignal::OnSignal(int number) {
  if (stop_signal == 0) {
    stop_signal = number;
    return;
  }
  // A second signal: the export did not stop (a call that never returns),
  // so the program ends now, as it would without a handler.
  signal(number, SIG_DFL);
  raise(number);
}

void StopSignal::Install() {
  struct sigaction action = {};
  action.sa_handler = &StopSignal::OnSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and writes of the copy carry on, rather than fail
  // the item being copied with EINTR.
  action.sa_flags = SA_RESTART;
  for (int number : kSignals) sigaction(number, &action, nullptr);
}

void StopSignal::Uninstall() {
  for (int number : kSignals) signal(number, SIG_DFL);
}

bool StopSignal::Requested() { return stop_signal != 0; }

int StopSignal::Number() { return stop_signal; }
