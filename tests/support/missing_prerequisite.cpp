#include "missing_prerequisite.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

// Whether a missing tool or privilege fails the test.
bool MissingPrerequisiteFails() {
  const char* ci = getenv("CI");
  return ci && strcmp(ci, "true") == 0;
}

class SkipLog : public testing::EmptyTestEventListener {
 public:
  explicit SkipLog(std::string path) : path_(std::move(path)) {}

  void OnTestEnd(const testing::TestInfo& test) override {
    const testing::TestResult& result = *test.result();
    if (!result.Skipped()) return;
    std::string why;
    for (int i = 0; i < result.total_part_count(); ++i) {
      const testing::TestPartResult& part = result.GetTestPartResult(i);
      if (part.skipped()) why = part.message();
    }
    for (char& c : why) {
      if (c == '\n' || c == '\t') c = ' ';
    }
    const std::string line = program_invocation_short_name + std::string("\t") +
                             test.test_suite_name() + "." + test.name() + "\t" + why + "\n";
    // One write of the whole line: tests run side by side append to it.
    const int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const ssize_t written = write(fd, line.data(), line.size());
    (void)written;  // a line lost leaves only the summary shorter
    close(fd);
  }

 private:
  std::string path_;
};

}  // namespace

testing::TestPartResult::Type MissingPrerequisiteResult() {
  return MissingPrerequisiteFails() ? testing::TestPartResult::kFatalFailure
                                    : testing::TestPartResult::kSkip;
}

std::string MissingPrerequisiteMessage(const std::string& why) {
  return MissingPrerequisiteFails() ? "CI=true needs this test to run, but " + why : why;
}

void LogSkippedTests() {
  const char* path = getenv("TABFERRO_SKIP_LOG");
  if (!path || !*path) return;
  testing::UnitTest::GetInstance()->listeners().Append(new SkipLog(path));
}
