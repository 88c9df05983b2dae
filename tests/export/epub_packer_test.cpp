// The EPUB packer: container rules checked byte by byte and by epubcheck,
// and nothing left at the target when packing fails.
#include <gtest/gtest.h>
#include <korv_ebase/korv_ebase.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "temp_dir.h"
#include "unprivileged_user.h"

namespace {

// A valid unpacked book as the fixture writer keeps it on a device, copied
// to dir.
void WriteFixtureBook(const std::string& dir) {
  static TempDir device;  // one fixture for all cases
  static const bool written = WriteFixture(device.Sub("phone"));
  ASSERT_TRUE(written);
  std::filesystem::copy(device.Sub("phone/Books/Alice.epub"), dir,
                        std::filesystem::copy_options::recursive);
}

std::vector<std::string> ArchiveNames(const std::string& file) {
  std::vector<std::string> names;
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (!archive) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    names.push_back(zip_get_name(archive, i, 0));
  }
  zip_close(archive);
  return names;
}

std::string ArchiveEntry(const std::string& file, const std::string& name) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (!archive) return "";
  std::string contents;
  zip_stat_t st;
  zip_file_t* entry = zip_fopen(archive, name.c_str(), 0);
  if (entry && zip_stat(archive, name.c_str(), 0, &st) == 0) {
    contents.resize(st.size);
    if (zip_fread(entry, &contents[0], st.size) != static_cast<zip_int64_t>(st.size))
      contents.clear();
  }
  if (entry) zip_fclose(entry);
  zip_close(archive);
  return contents;
}

// Runs epubcheck on file; its exit status, with what it printed.
int RunEpubcheck(const std::string& file, std::string* output) {
  std::string err;
  const int status =
      RunProgram({"java", "-jar", "/usr/share/java/epubcheck.jar", file}, output, &err);
  *output += err;
  return status;
}

TEST(EpubPackerTest, PacksABookThatEpubcheckAccepts) {
  TempDir dir;
  const std::string book = dir.Sub("Book.epub.dir");
  WriteFixtureBook(book);
  const std::string target = dir.Sub("Book.epub");

  ASSERT_EQ(Korv_CreateEpubFromDir((book + "/").c_str(), target.c_str()), KORV_EPUB_OK);

  // The container's fixed start: a stored "mimetype" local header without
  // extra field, its text at offset 38.
  const std::string bytes = ReadFile(target);
  ASSERT_GT(bytes.size(), 58u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(bytes[8], 0);  // compression method: stored
  EXPECT_EQ(bytes[9], 0);
  EXPECT_EQ(bytes[28], 0);  // extra field length
  EXPECT_EQ(bytes[29], 0);
  EXPECT_EQ(bytes.substr(26, 2), std::string("\x08\x00", 2));  // name length
  EXPECT_EQ(bytes.substr(30, 8), "mimetype");
  EXPECT_EQ(bytes.substr(38, 20), "application/epub+zip");

  const std::vector<std::string> names = ArchiveNames(target);
  const std::vector<std::string> expected = {"mimetype", "META-INF/container.xml",
                                             "OEBPS/chapter1.xhtml", "OEBPS/content.opf",
                                             "OEBPS/nav.xhtml"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(ArchiveEntry(target, "OEBPS/chapter1.xhtml"), ReadFile(book + "/OEBPS/chapter1.xhtml"));
  // Nothing beside the result: the temporary file was renamed.
  EXPECT_EQ(ListFolder(dir.path()), "Book.epub|Book.epub.dir");

  std::string output;
  const int status = RunEpubcheck(target, &output);
  ASSERT_NE(status, -1) << "java could not be started (scripts/install-deps installs epubcheck)";
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;
  EXPECT_NE(output.find("No errors or warnings detected"), std::string::npos) << output;
}

TEST(EpubPackerTest, LinksAreFollowedOnlyInsideTheFolderAndMimetypeIsWrittenOnce) {
  TempDir dir;
  const std::string book = dir.Sub("book");
  WriteFixtureBook(book);
  WriteFile(book + "/mimetype", "text/plain");  // a wrong one from the device
  WriteFile(dir.Sub("secret.txt"), "not part of any book");
  ASSERT_EQ(symlink(dir.Sub("secret.txt").c_str(), (book + "/OEBPS/outside.txt").c_str()), 0);
  ASSERT_EQ(symlink("../../etc/passwd", (book + "/OEBPS/relative.txt").c_str()), 0);
  ASSERT_EQ(symlink(dir.path().c_str(), (book + "/OEBPS/up").c_str()), 0);
  ASSERT_EQ(symlink("missing.txt", (book + "/OEBPS/dangling.txt").c_str()), 0);
  ASSERT_EQ(symlink("nav.xhtml", (book + "/OEBPS/nav-copy.xhtml").c_str()), 0);
  const std::string target = dir.Sub("book.epub");

  ASSERT_EQ(Korv_CreateEpubFromDir(book.c_str(), target.c_str()), KORV_EPUB_OK);

  const std::vector<std::string> names = ArchiveNames(target);
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], "mimetype");
  EXPECT_EQ(ArchiveEntry(target, "mimetype"), "application/epub+zip");
  EXPECT_EQ(unique.count("OEBPS/outside.txt"), 0u);
  EXPECT_EQ(unique.count("OEBPS/relative.txt"), 0u);
  EXPECT_EQ(unique.count("OEBPS/dangling.txt"), 0u);
  for (const std::string& name : names) {
    EXPECT_NE(name.rfind("OEBPS/up/", 0), 0u) << name;
    EXPECT_EQ(name.find(".."), std::string::npos) << name;
  }
  EXPECT_EQ(ArchiveEntry(target, "OEBPS/nav-copy.xhtml"), ReadFile(book + "/OEBPS/nav.xhtml"));
}

TEST(EpubPackerTest, FailureLeavesNothingAtTheTarget) {
  TempDir dir;
  WriteFixtureBook(dir.Sub("good"));
  WriteFile(dir.Sub("plain-file"), "not a folder");
  struct Case {
    const char* what;
    std::string source;
    std::string target;
    int result;
  };
  const std::vector<Case> cases = {
      {"missing folder", dir.Sub("missing/"), dir.Sub("out/a.epub"), KORV_EPUB_SOURCE_UNREADABLE},
      {"a file, not a folder", dir.Sub("plain-file/"), dir.Sub("out/b.epub"),
       KORV_EPUB_SOURCE_UNREADABLE},
      {"target folder missing", dir.Sub("good/"), dir.Sub("out/none/c.epub"),
       KORV_EPUB_WRITE_FAILED},
      {"target path under a file", dir.Sub("good/"), dir.Sub("plain-file/d.epub"),
       KORV_EPUB_WRITE_FAILED},
  };
  MakeDirs(dir.Sub("out"));
  for (const Case& c : cases) {
    EXPECT_EQ(Korv_CreateEpubFromDir(c.source.c_str(), c.target.c_str()), c.result) << c.what;
    EXPECT_FALSE(PathExists(c.target)) << c.what;
  }
  EXPECT_EQ(ListFolder(dir.Sub("out")), "");
  EXPECT_EQ(ReadFile(dir.Sub("plain-file")), "not a folder");
}

// Permission bits stop only an unprivileged user: run as one.
TEST(EpubPackerDeathTest, UnreadableSourceLeavesNothing) {
  struct Case {
    const char* what;
    std::string locked;  // below the book, made unreadable
    int result;
  };
  const std::vector<Case> cases = {
      {"sub-folder", "OEBPS", KORV_EPUB_SOURCE_UNREADABLE},
      {"file", "OEBPS/nav.xhtml", KORV_EPUB_SOURCE_UNREADABLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    OpenToEveryone(dir.path());
    const std::string book = dir.Sub("book");
    WriteFixtureBook(book);
    ASSERT_EQ(chmod((book + "/" + c.locked).c_str(), 0), 0);
    MakeDirs(dir.Sub("out"));
    ASSERT_EQ(chmod(dir.Sub("out").c_str(), 0777), 0);
    EXPECT_EXIT(
        {
          DropToUnprivilegedUser();
          const int result = Korv_CreateEpubFromDir(book.c_str(), dir.Sub("out/book.epub").c_str());
          fprintf(stderr, "result %d\n", result);
          _exit(result == c.result ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ListFolder(dir.Sub("out")), "");
    chmod((book + "/" + c.locked).c_str(), 0700);
  }
}

TEST(EpubPackerTest, AnExistingTargetIsNeverReplaced) {
  TempDir dir;
  WriteFixtureBook(dir.Sub("book"));
  WriteFile(dir.Sub("book.epub"), "the user's own file");
  EXPECT_EQ(Korv_CreateEpubFromDir(dir.Sub("book/").c_str(), dir.Sub("book.epub").c_str()),
            KORV_EPUB_TARGET_EXISTS);
  EXPECT_EQ(ReadFile(dir.Sub("book.epub")), "the user's own file");
}

}  // namespace
