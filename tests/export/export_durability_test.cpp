// Power loss: every exported file's data is on the disk before the file gets
// its final name, so a final name never holds a partial file, and the
// export folder itself is synced once the names are given. The system calls
// of an export by the command-line tool, traced with the files each
// descriptor stands for.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "temp_dir.h"

namespace {

bool Has(const std::string& line, const std::string& text) {
  return line.find(text) != std::string::npos;
}

// The paths strace -y shows for the descriptors of a call, in order:
// "fdatasync(5</tmp/x/.tabferro-part/1>) = 0" gives "/tmp/x/.tabferro-part/1".
std::vector<std::string> DescriptorPaths(const std::string& line) {
  std::vector<std::string> paths;
  for (size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at)) {
    const size_t end = line.find('>', at);
    if (end == std::string::npos) break;
    paths.push_back(line.substr(at + 1, end - at - 1));
    at = end;
  }
  return paths;
}

// The two quoted paths of "renameat2(AT_FDCWD, "FROM", AT_FDCWD, "TO", ...)".
std::vector<std::string> QuotedPaths(const std::string& line) {
  std::vector<std::string> paths;
  for (size_t at = line.find('"'); at != std::string::npos && paths.size() < 2;) {
    const size_t end = line.find('"', at + 1);
    if (end == std::string::npos) break;
    paths.push_back(line.substr(at + 1, end - at - 1));
    at = line.find('"', end + 1);
  }
  return paths;
}

TEST(ExportDurabilityTest, DataIsSyncedBeforeEachFileGetsItsNameAndTheFolderAfter) {
  struct Case {
    int songs;
    bool file_by_file;  // each file synced on its own, else the file system at once
  };
  for (const Case& c : {Case{3, true}, Case{20, false}}) {
    SCOPED_TRACE(std::to_string(c.songs) + " songs");
    TempDir dir;
    ASSERT_TRUE(
        WriteFixture(dir.Sub("phone"), {"--preset", "empty", "--songs", std::to_string(c.songs)}));
    const std::string trace = dir.Sub("trace");
    const std::string out = dir.Sub("out");
    std::string stdout_text, stderr_text;
    // Leak checking cannot run under a tracer.
    ASSERT_EQ(
        RunProgram({"strace", "-f", "-qq", "-y", "-E", "ASAN_OPTIONS=detect_leaks=0", "-o", trace,
                    "-e", "trace=copy_file_range,write,syncfs,fsync,fdatasync,renameat2",
                    TABFERRO_CLI, "export", dir.Sub("phone"), "music", "--to", out},
                   &stdout_text, &stderr_text),
        0)
        << stdout_text << stderr_text;
    const std::string work = out + "/.tabferro-part/";
    // Work files written to and not synced since.
    std::set<std::string> unsynced;
    std::set<std::string> written;
    int renames = 0, file_syncs = 0, whole_syncs = 0;
    bool folder_synced_after_last_rename = false;
    std::istringstream lines(ReadFile(trace));
    for (std::string line; std::getline(lines, line);) {
      const std::vector<std::string> paths = DescriptorPaths(line);
      if (Has(line, " copy_file_range(") || Has(line, " write(")) {
        // copy_file_range(IN, NULL, OUT, ...) writes its second descriptor;
        // what follows a write's descriptor is data.
        const size_t which = Has(line, " write(") ? 0 : 1;
        const std::string target = paths.size() > which ? paths[which] : "";
        if (target.compare(0, work.size(), work) == 0) {
          unsynced.insert(target);
          written.insert(target);
        }
      } else if (Has(line, " fdatasync(") || Has(line, " fsync(")) {
        if (!paths.empty() && unsynced.erase(paths[0]) > 0) ++file_syncs;
        if (!paths.empty() && paths[0] == out && renames > 0)
          folder_synced_after_last_rename = true;
      } else if (Has(line, " syncfs(")) {
        unsynced.clear();
        ++whole_syncs;
      } else if (Has(line, " renameat2(")) {
        const std::vector<std::string> names = QuotedPaths(line);
        if (names.size() != 2 || names[0].compare(0, work.size(), work) != 0) continue;
        ++renames;
        folder_synced_after_last_rename = false;
        EXPECT_EQ(written.count(names[0]), 1u) << line;
        EXPECT_EQ(unsynced.count(names[0]), 0u) << "named before its data was synced: " << line;
      }
    }
    EXPECT_EQ(renames, c.songs);
    // A batch is committed once a second old as well: a slow run may sync
    // the last few of the many files one by one.
    if (c.file_by_file) {
      EXPECT_EQ(file_syncs, c.songs);
      EXPECT_EQ(whole_syncs, 0);
    } else {
      EXPECT_GE(whole_syncs, 1);
    }
    EXPECT_TRUE(folder_synced_after_last_rename) << "the export folder was not synced at the end";
  }
}

}  // namespace
