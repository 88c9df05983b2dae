// Work folders left behind by a run that was killed are removed by the next
// export into the same folder; a work folder whose export still runs (in
// this process or another one) and everything that is not a work folder
// are left alone.
#include "export/work_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

TEST(WorkFolderTest, LeftoversAreRemovedAndNothingElse) {
  TempDir dir;
  const std::string out = dir.Sub("out");
  // Killed mid-copy: its lock file is there but nobody holds it.
  WriteFile(out + "/.tabferro-part/.lock", "");
  WriteFile(out + "/.tabferro-part/7", "half a song");
  // Killed before it made its lock file, with a book half unpacked.
  WriteFile(out + "/.tabferro-part(3)/2.book/OEBPS/chapter.xhtml", "text");
  // Not ours: a file of a work folder's name, a link to a folder elsewhere,
  // names that only look alike, and the user's own files.
  WriteFile(out + "/.tabferro-part(2)", "a song without extension");
  WriteFile(dir.Sub("elsewhere/keep.txt"), "kept");
  ASSERT_EQ(symlink(dir.Sub("elsewhere").c_str(), (out + "/.tabferro-part(4)").c_str()), 0);
  WriteFile(out + "/.tabferro-part(01)/x", "x");
  WriteFile(out + "/.tabferro-parts/x", "x");
  WriteFile(out + "/_tabferro-part/Song.mp3", "a playlist");
  WriteFile(out + "/Song.mp3", "song");

  // An export of this process that still runs.
  std::unique_ptr<WorkFolder> running(new WorkFolder(out));
  ASSERT_EQ(running->error(), 0);
  EXPECT_EQ(running->path(), out + "/.tabferro-part");
  WriteFile(running->Sub("1"), "being copied");

  const std::vector<std::string> others = {
      ".tabferro-part(01)/",    ".tabferro-part(01)/x", ".tabferro-part(2)", ".tabferro-part(4)",
      ".tabferro-parts/",       ".tabferro-parts/x",    "Song.mp3",          "_tabferro-part/",
      "_tabferro-part/Song.mp3"};
  std::vector<std::string> expected = {".tabferro-part/", ".tabferro-part/.lock",
                                       ".tabferro-part/1"};
  expected.insert(expected.end(), others.begin(), others.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListTree(out), expected);

  // A second export into the same folder keeps the running one's.
  {
    WorkFolder second(out);
    EXPECT_EQ(second.path(), out + "/.tabferro-part(1)");
    EXPECT_TRUE(PathExists(out + "/.tabferro-part/1"));
  }
  running.reset();
  EXPECT_EQ(ListTree(out), others);
  EXPECT_EQ(ReadFile(dir.Sub("elsewhere/keep.txt")), "kept");
}

// Another process exports into the same folder: its work folder is kept
// while it runs and removed once it was killed with SIGKILL.
TEST(WorkFolderTest, AnotherProcesssWorkFolderGoesOnlyOnceItWasKilled) {
  struct Case {
    const char* what;
    bool kill_it;
    std::string expected_name;  // of the next export's work folder
  };
  const std::vector<Case> cases = {
      {"still running", false, ".tabferro-part(1)"},
      {"killed", true, ".tabferro-part"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    int ready[2], finish[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(finish), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      close(finish[1]);
      WorkFolder work(dir.path());
      WriteFile(work.Sub("1"), "half a song");
      const char byte = work.error() == 0 ? 1 : 0;
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      char ignored;
      if (read(finish[0], &ignored, 1) < 0) _exit(1);
      _exit(0);
    }
    close(ready[1]);
    close(finish[0]);
    char made = 0;
    ASSERT_EQ(read(ready[0], &made, 1), 1);
    ASSERT_EQ(made, 1);
    if (c.kill_it) kill(child, SIGKILL);
    if (c.kill_it) waitpid(child, nullptr, 0);

    {
      WorkFolder next(dir.path());
      EXPECT_EQ(next.path(), dir.Sub(c.expected_name));
      EXPECT_EQ(PathExists(dir.Sub(".tabferro-part/1")), !c.kill_it);
    }
    close(finish[1]);
    close(ready[0]);
    if (!c.kill_it) waitpid(child, nullptr, 0);
  }
}

}  // namespace
