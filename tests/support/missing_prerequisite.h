// A test that cannot run here for a missing tool or privilege (an encoder,
// a program, a mount) skips where a developer runs it, but fails under
// CI=true: CI installs every tool and runs as root, so a skip there would be
// a test that silently never runs. Each skip, for whatever reason, is also
// written to the file named by TABFERRO_SKIP_LOG, which scripts/test sums up.
#ifndef TABFERRO_TESTS_MISSING_PREREQUISITE_H
#define TABFERRO_TESTS_MISSING_PREREQUISITE_H

#include <gtest/gtest.h>

#include <string>

// Skipped, or a fatal failure under CI=true.
testing::TestPartResult::Type MissingPrerequisiteResult();
// why, and under CI=true that the test must run there.
std::string MissingPrerequisiteMessage(const std::string& why);

// Ends the test: skipped, or failed under CI=true, saying why. A single
// statement (as GTEST_SKIP is), so that it stands after an if.
#define SKIP_FOR_MISSING(why)                                                           \
  return GTEST_MESSAGE_AT_(__FILE__, __LINE__, MissingPrerequisiteMessage(why).c_str(), \
                           MissingPrerequisiteResult())

// Registers the listener that writes each skipped test to TABFERRO_SKIP_LOG
// (program, test and why, apart by tabs, a line); the test mains call it.
void LogSkippedTests();

#endif
