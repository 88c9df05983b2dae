// Work folders and commits: a final name is never replaced, and quitting
// removes every unfinished file and refuses later commits.
#include "export/partial_files.h"

#include <gtest/gtest.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

#include "fuse_volume.h"
#include "missing_prerequisite.h"
#include "temp_dir.h"

namespace {

// The never-replace cases; "" when they hold, else what went wrong. Used
// in child processes too, where only the exit code reaches the test.
std::string CheckCommitNeverReplaces(const TempDir& dir) {
  std::string problems;
  auto check = [&problems](bool ok, const char* what) {
    if (!ok) problems += std::string(what) + "; ";
  };
  const std::string work = dir.Sub(".Song.mp3.tabferro-part");
  check(PartialFiles::CreateFolder(work), "work folder made");
  check(!PartialFiles::CreateFolder(work) && errno == EEXIST, "work folder taken");
  WriteFile(work + "/file", "new");
  WriteFile(dir.Sub("Song.mp3"), "the user's own");
  MakeDirs(dir.Sub("Folder.mp3"));

  check(!PartialFiles::Commit(work + "/file", dir.Sub("Song.mp3")) && errno == EEXIST,
        "a file's name refused");
  check(!PartialFiles::Commit(work + "/file", dir.Sub("Folder.mp3")) && errno == EEXIST,
        "a folder's name refused");
  check(ReadFile(dir.Sub("Song.mp3")) == "the user's own", "the file unchanged");
  check(PartialFiles::Commit(work + "/file", dir.Sub("Song(1).mp3")), "a free name taken");
  check(ReadFile(dir.Sub("Song(1).mp3")) == "new", "the free name holds the file");
  PartialFiles::Discard(work);
  check(ListFolder(dir.path()) == "Folder.mp3|Song(1).mp3|Song.mp3", "nothing else there");
  return problems;
}

// Two exports into one folder at once (two processes: one process commits
// one file at a time), each numbering its files as the export does: every
// file keeps a name of its own.
std::string CheckConcurrentCommitsKeepEveryFile(const std::string& folder) {
  const int kRounds = 300;
  // Both start each name together.
  void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return "no shared memory";
  std::atomic<int>* arrived = new (shared) std::atomic<int>(0);
  auto exporter = [&](int who) {
    const std::string work = folder + "/.work" + std::to_string(who);
    PartialFiles::CreateFolder(work);
    for (int round = 0; round < kRounds; ++round) {
      const std::string temporary = work + "/" + std::to_string(round);
      WriteFile(temporary, std::to_string(who) + " " + std::to_string(round));
      ++*arrived;
      while (*arrived < 2 * (round + 1)) {
      }
      for (int number = 0; number < 3; ++number) {
        const std::string name =
            std::to_string(round) + (number > 0 ? "(" + std::to_string(number) + ")" : "");
        if (PartialFiles::Commit(temporary, folder + "/" + name) || errno != EEXIST) break;
      }
    }
    PartialFiles::Discard(work);
  };
  const pid_t other = fork();
  if (other == 0) {
    exporter(1);
    _exit(0);
  }
  exporter(2);
  int status = 0;
  waitpid(other, &status, 0);
  munmap(shared, sizeof(std::atomic<int>));
  std::string problems;
  for (int round = 0; round < kRounds; ++round) {
    const std::string name = std::to_string(round);
    const std::string held[] = {ReadFile(folder + "/" + name),
                                ReadFile(folder + "/" + name + "(1)")};
    const bool both = (held[0] == "1 " + name && held[1] == "2 " + name) ||
                      (held[0] == "2 " + name && held[1] == "1 " + name);
    if (!both && problems.size() < 200)
      problems += "round " + name + ": " + held[0] + "|" + held[1] + "; ";
  }
  return problems;
}

TEST(PartialFilesTest, CommitNeverReplacesAFileOrFolder) {
  TempDir dir;
  EXPECT_EQ(CheckCommitNeverReplaces(dir), "");
  TempDir race;
  EXPECT_EQ(CheckConcurrentCommitsKeepEveryFile(race.path()), "");
}

// File systems without RENAME_NOREPLACE (those through FUSE), and also
// without hard links (FAT, exFAT): a child process whose kernel calls
// answer as theirs do.
TEST(PartialFilesDeathTest, CommitNeverReplacesWithoutRenameFlagsOrLinks) {
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "hard links" : "no hard links");
    TempDir dir;
    TempDir race;
    EXPECT_EXIT(
        {
          scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
          bool ok = filter &&
                    seccomp_rule_add(filter, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(renameat2), 0) == 0;
          if (!links) {
            ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(link), 0) == 0 &&
                 seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(linkat), 0) == 0;
          }
          ok = ok && seccomp_load(filter) == 0;
          const std::string problems =
              CheckCommitNeverReplaces(dir) + CheckConcurrentCommitsKeepEveryFile(race.path());
          fprintf(stderr, "%s\n", problems.c_str());
          _exit(ok && problems.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

// The same race on an exFAT disk through FUSE, which has neither.
TEST(PartialFilesTest, CommitNeverReplacesOnExfatThroughFuse) {
  TempDir work;
  std::string missing;
  const std::string problems = FuseVolume::Run(
      FuseVolume::Kind::kExfat, work.path(),
      [](const std::string& volume) { return CheckConcurrentCommitsKeepEveryFile(volume); },
      &missing);
  if (!missing.empty()) SKIP_FOR_MISSING(missing);
  EXPECT_EQ(problems, "");
}

TEST(PartialFilesTest, DiscardRemovesTheFolderWithEverythingInIt) {
  TempDir dir;
  const std::string work = dir.Sub(".Book.epub.tabferro-part");
  ASSERT_TRUE(PartialFiles::CreateFolder(work));
  WriteFile(work + "/book/OEBPS/chapter.xhtml", "text");
  WriteFile(dir.Sub("outside.txt"), "kept");
  ASSERT_EQ(symlink(dir.path().c_str(), (work + "/book/up").c_str()), 0);
  PartialFiles::Discard(work);
  // The link was removed, not followed.
  EXPECT_EQ(ListFolder(dir.path()), "outside.txt");
}

// DiscardAll is for good: the process ends right after it, as the window's
// close handler does, so it runs in a child process.
TEST(PartialFilesDeathTest, DiscardAllRemovesUnfinishedFilesAndBlocksLaterCommits) {
  TempDir dir;
  const std::string first = dir.Sub(".A.mp3.tabferro-part");
  const std::string second = dir.Sub(".B.epub.tabferro-part");
  EXPECT_EXIT(
      {
        bool ok = PartialFiles::CreateFolder(first) && PartialFiles::CreateFolder(second);
        WriteFile(first + "/file", "half a song");
        WriteFile(second + "/book/mimetype", "application/epub+zip");
        WriteFile(dir.Sub("done.txt"), "finished");
        PartialFiles::DiscardAll();
        ok = ok && !PathExists(first) && !PathExists(second) && PathExists(dir.Sub("done.txt"));
        // A copy that was running renames its file now: refused.
        WriteFile(dir.Sub("late"), "late");
        ok =
            ok && !PartialFiles::Commit(dir.Sub("late"), dir.Sub("Late.mp3")) && errno == ECANCELED;
        ok = ok && !PathExists(dir.Sub("Late.mp3"));
        ok = ok && !PartialFiles::CreateFolder(dir.Sub(".C.mp3.tabferro-part"));
        _exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(ListFolder(dir.path()), "done.txt|late");
}

}  // namespace
