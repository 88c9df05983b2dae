// The EPUB packer: container rules checked byte by byte and by epubcheck,
// and nothing left at the target when packing fails.
#include <gtest/gtest.h>
#include <korv_ebase/korv_ebase.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <set>
#include <string>
#include <vector>

#include "temp_dir.h"

extern char** environ;

namespace {

// The smallest book that epubcheck accepts as EPUB 3, plus a picture in a
// sub-folder so that nested names are covered.
void WriteMinimalBook(const std::string& dir) {
  WriteFile(dir + "/mimetype", "application/epub+zip");
  WriteFile(dir + "/META-INF/container.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
            "  <rootfiles>\n"
            "    <rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n"
            "  </rootfiles>\n"
            "</container>\n");
  WriteFile(dir + "/OEBPS/content.opf",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"uid\">\n"
            "  <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
            "    <dc:identifier id=\"uid\">urn:uuid:6c1f6f1e-3b5e-4c36-9a43-2f0e2d6b8a11</dc:identifier>\n"
            "    <dc:title>Kleine Nachtmusik</dc:title>\n"
            "    <dc:language>de</dc:language>\n"
            "    <meta property=\"dcterms:modified\">2024-01-01T00:00:00Z</meta>\n"
            "  </metadata>\n"
            "  <manifest>\n"
            "    <item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
            "    <item id=\"c1\" href=\"text/chapter1.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
            "    <item id=\"dot\" href=\"images/dot.png\" media-type=\"image/png\"/>\n"
            "  </manifest>\n"
            "  <spine>\n"
            "    <itemref idref=\"c1\"/>\n"
            "  </spine>\n"
            "</package>\n");
  WriteFile(dir + "/OEBPS/nav.xhtml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE html>\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\">\n"
            "<head><title>Inhalt</title></head>\n"
            "<body><nav epub:type=\"toc\"><ol><li><a href=\"text/chapter1.xhtml\">Eins</a></li></ol></nav></body>\n"
            "</html>\n");
  WriteFile(dir + "/OEBPS/text/chapter1.xhtml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE html>\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
            "<head><title>Eins</title></head>\n"
            "<body><p>Ein Kapitel.</p><img src=\"../images/dot.png\" alt=\"Punkt\"/></body>\n"
            "</html>\n");
  // A 1x1 PNG.
  static const unsigned char kPng[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f,
      0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
      0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00,
      0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  WriteFile(dir + "/OEBPS/images/dot.png", std::string(reinterpret_cast<const char*>(kPng), sizeof(kPng)));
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
    if (zip_fread(entry, &contents[0], st.size) != static_cast<zip_int64_t>(st.size)) contents.clear();
  }
  if (entry) zip_fclose(entry);
  zip_close(archive);
  return contents;
}

// Runs epubcheck on file; returns its exit status and fills output.
int RunEpubcheck(const std::string& file, const std::string& log, std::string* output) {
  const std::string jar = "/usr/share/java/epubcheck.jar";
  std::vector<std::string> args = {"java", "-jar", jar, file};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(&arg[0]);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "java", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  *output = ReadFile(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(EpubPackerTest, PacksABookThatEpubcheckAccepts) {
  TempDir dir;
  const std::string book = dir.Sub("Book.epub.dir");
  WriteMinimalBook(book);
  const std::string target = dir.Sub("Book.epub");

  ASSERT_EQ(Korv_CreateEpubFromDir((book + "/").c_str(), target.c_str()), KORV_EPUB_OK);

  // The container's fixed start: a stored "mimetype" local header without
  // extra field, its text at offset 38.
  const std::string bytes = ReadFile(target);
  ASSERT_GT(bytes.size(), 58u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(bytes[8], 0);   // compression method: stored
  EXPECT_EQ(bytes[9], 0);
  EXPECT_EQ(bytes[28], 0);  // extra field length
  EXPECT_EQ(bytes[29], 0);
  EXPECT_EQ(bytes.substr(26, 2), std::string("\x08\x00", 2));  // name length
  EXPECT_EQ(bytes.substr(30, 8), "mimetype");
  EXPECT_EQ(bytes.substr(38, 20), "application/epub+zip");

  const std::vector<std::string> names = ArchiveNames(target);
  const std::vector<std::string> expected = {
      "mimetype", "META-INF/container.xml", "OEBPS/content.opf", "OEBPS/images/dot.png",
      "OEBPS/nav.xhtml", "OEBPS/text/chapter1.xhtml"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(ArchiveEntry(target, "OEBPS/text/chapter1.xhtml"),
            ReadFile(book + "/OEBPS/text/chapter1.xhtml"));
  // Nothing beside the result: the temporary file was renamed.
  EXPECT_EQ(ListFolder(dir.path()), "Book.epub|Book.epub.dir");

  std::string output;
  const int status = RunEpubcheck(target, dir.Sub("epubcheck.log"), &output);
  ASSERT_NE(status, -1) << "java could not be started (scripts/install-deps installs epubcheck)";
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;
  EXPECT_NE(output.find("No errors or warnings detected"), std::string::npos) << output;
}

TEST(EpubPackerTest, LinksAreFollowedOnlyInsideTheFolderAndMimetypeIsWrittenOnce) {
  TempDir dir;
  const std::string book = dir.Sub("book");
  WriteMinimalBook(book);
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
  WriteMinimalBook(dir.Sub("good"));
  WriteFile(dir.Sub("plain-file"), "not a folder");
  struct Case {
    const char* what;
    std::string source;
    std::string target;
    int result;
  };
  const std::vector<Case> cases = {
      {"missing folder", dir.Sub("missing/"), dir.Sub("out/a.epub"), KORV_EPUB_SOURCE_UNREADABLE},
      {"a file, not a folder", dir.Sub("plain-file/"), dir.Sub("out/b.epub"), KORV_EPUB_SOURCE_UNREADABLE},
      {"target folder missing", dir.Sub("good/"), dir.Sub("out/none/c.epub"), KORV_EPUB_WRITE_FAILED},
      {"target path under a file", dir.Sub("good/"), dir.Sub("plain-file/d.epub"), KORV_EPUB_WRITE_FAILED},
  };
  MakeDirs(dir.Sub("out"));
  for (const Case& c : cases) {
    EXPECT_EQ(Korv_CreateEpubFromDir(c.source.c_str(), c.target.c_str()), c.result) << c.what;
    EXPECT_FALSE(PathExists(c.target)) << c.what;
  }
  EXPECT_EQ(ListFolder(dir.Sub("out")), "");
  EXPECT_EQ(ReadFile(dir.Sub("plain-file")), "not a folder");
}

TEST(EpubPackerTest, UnreadableSubFolderLeavesNothing) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "running as root: permission bits do not stop reading "
                    "(the missing-folder cases cover the failure path)";
  }
  TempDir dir;
  const std::string book = dir.Sub("book");
  WriteMinimalBook(book);
  ASSERT_EQ(chmod((book + "/OEBPS/images").c_str(), 0), 0);
  MakeDirs(dir.Sub("out"));
  EXPECT_EQ(Korv_CreateEpubFromDir(book.c_str(), dir.Sub("out/book.epub").c_str()),
            KORV_EPUB_SOURCE_UNREADABLE);
  EXPECT_EQ(ListFolder(dir.Sub("out")), "");
  chmod((book + "/OEBPS/images").c_str(), 0700);
}

TEST(EpubPackerTest, UnreadableFileLeavesNothing) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "running as root: permission bits do not stop reading";
  }
  TempDir dir;
  const std::string book = dir.Sub("book");
  WriteMinimalBook(book);
  ASSERT_EQ(chmod((book + "/OEBPS/nav.xhtml").c_str(), 0), 0);
  MakeDirs(dir.Sub("out"));
  EXPECT_NE(Korv_CreateEpubFromDir(book.c_str(), dir.Sub("out/book.epub").c_str()), KORV_EPUB_OK);
  EXPECT_EQ(ListFolder(dir.Sub("out")), "");
}

TEST(EpubPackerTest, AnExistingTargetIsNeverReplaced) {
  TempDir dir;
  WriteMinimalBook(dir.Sub("book"));
  WriteFile(dir.Sub("book.epub"), "the user's own file");
  EXPECT_EQ(Korv_CreateEpubFromDir(dir.Sub("book/").c_str(), dir.Sub("book.epub").c_str()),
            KORV_EPUB_TARGET_EXISTS);
  EXPECT_EQ(ReadFile(dir.Sub("book.epub")), "the user's own file");
}

}  // namespace
