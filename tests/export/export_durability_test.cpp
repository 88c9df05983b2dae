// Power loss: every exported file's data is on the disk before the file gets
// its final name, so a final name never holds a partial file. The order of
// the system calls of an export by the command-line tool, traced.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "export_fixture.h"
#include "temp_dir.h"

namespace {

bool Has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

TEST(ExportDurabilityTest, DataIsSyncedBeforeAnyFileGetsItsName) {
  TempDir dir;
  ASSERT_TRUE(WriteFixture(dir.Sub("phone"), {"--preset", "empty", "--songs", "20"}));
  const std::string trace = dir.Sub("trace");
  std::string out, err;
  // Leak checking cannot run under a tracer.
  ASSERT_EQ(RunProgram({"strace", "-f", "-qq", "-E", "ASAN_OPTIONS=detect_leaks=0", "-o", trace,
                        "-e", "trace=copy_file_range,write,syncfs,fsync,fdatasync,renameat2",
                        TABFERRO_CLI, "export", dir.Sub("phone"), "music", "--to", dir.Sub("out")},
                       &out, &err),
            0)
      << out << err;
  // "PID call(arguments) = result", one line per call.
  std::istringstream lines(ReadFile(trace));
  bool unsynced = false;
  int renames = 0;
  for (std::string line; std::getline(lines, line);) {
    const bool output = Has(line, " write(1,") || Has(line, " write(2,");
    if (Has(line, " copy_file_range(") || (Has(line, " write(") && !output)) unsynced = true;
    if (Has(line, " syncfs(") || Has(line, " fsync(") || Has(line, " fdatasync(")) unsynced = false;
    if (Has(line, " renameat2(") && Has(line, "/.tabferro-part/")) {
      ++renames;
      EXPECT_FALSE(unsynced) << line;
    }
  }
  EXPECT_EQ(renames, 20);
}

}  // namespace
