// Work folders and commits: a final name is never replaced, and quitting
// removes every unfinished file and refuses later commits.
#include "export/partial_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "temp_dir.h"

namespace {

TEST(PartialFilesTest, CommitNeverReplacesAFileOrFolder) {
  TempDir dir;
  const std::string work = dir.Sub(".Song.mp3.tabferro-part");
  ASSERT_TRUE(PartialFiles::CreateFolder(work));
  EXPECT_FALSE(PartialFiles::CreateFolder(work));
  EXPECT_EQ(errno, EEXIST);
  WriteFile(work + "/file", "new");
  WriteFile(dir.Sub("Song.mp3"), "the user's own");
  MakeDirs(dir.Sub("Folder.mp3"));

  EXPECT_FALSE(PartialFiles::Commit(work + "/file", dir.Sub("Song.mp3")));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(PartialFiles::Commit(work + "/file", dir.Sub("Folder.mp3")));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(ReadFile(dir.Sub("Song.mp3")), "the user's own");

  ASSERT_TRUE(PartialFiles::Commit(work + "/file", dir.Sub("Song(1).mp3")));
  EXPECT_EQ(ReadFile(dir.Sub("Song(1).mp3")), "new");
  PartialFiles::Discard(work);
  EXPECT_EQ(ListFolder(dir.path()), "Folder.mp3|Song(1).mp3|Song.mp3");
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
