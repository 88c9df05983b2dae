// A stop signal ends the program whatever its threads are doing: many
// signals at once, from several threads, while the main thread is blocked
// in a system call that the handlers restart.
#include "base/stop_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "temp_dir.h"

namespace {

void EndWithStatus3() { _exit(3); }

TEST(StopSignalsDeathTest, ManySignalsInARowEndABlockedProgram) {
  struct Case {
    const char* what;
    std::vector<int> signals;
    int senders;  // threads sending them all at once
  };
  const std::vector<Case> cases = {
      {"one SIGTERM", {SIGTERM}, 1},
      {"a hundred SIGTERM from four threads", std::vector<int>(100, SIGTERM), 4},
      {"SIGHUP, SIGINT and SIGTERM mixed", {SIGHUP, SIGINT, SIGTERM, SIGHUP, SIGINT, SIGTERM}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string fifo = dir.Sub("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EXIT(
        {
          if (!StopSignals::Install(&EndWithStatus3)) _exit(1);
          for (int i = 0; i < c.senders; ++i) {
            std::thread([&c] {
              for (int signal_number : c.signals) kill(getpid(), signal_number);
            }).detach();
          }
          // Nobody opens the other end: this blocks until the process ends.
          open(fifo.c_str(), O_RDONLY);
          _exit(2);
        },
        testing::ExitedWithCode(3), "");
  }
}

}  // namespace
