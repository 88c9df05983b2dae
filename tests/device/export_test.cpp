// ExportFile and ExportDirectory: whole copies or none, progress, stopping,
// and paths that try to leave the device.
#include <gtest/gtest.h>
#include <korv_ebase/korv_ebase.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <map>
#include <set>
#include <thread>

#include "device_fixture.h"
#include "missing_prerequisite.h"
#include "temp_dir.h"
#include "utf8_text.h"

namespace {

class ExportTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDir;
    // One song of 2.5 MiB: three chunks.
    ASSERT_TRUE(WriteFixture(Device(), {"--large-files", "1", "--large-size", "2621440"}));
    MakeDirs(root_->Sub("outside"));
    WriteFile(root_->Sub("outside/secret.txt"), "secret");
    ASSERT_EQ(symlink(root_->Sub("outside").c_str(), (Device() + "/Books/escape").c_str()), 0);
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  static std::string Device() { return root_->Sub("device"); }
  static std::string LargePath() {
    OpenDevice device(Device());
    Tree music(device->GetMusicList(0, 0));
    std::vector<std::string> titles = Strings(Items(music.get()), "title");
    std::vector<std::string> paths = Strings(Items(music.get()), "path");
    for (size_t i = 0; i < titles.size(); ++i)
      if (titles[i] == "Large File 1") return paths[i];
    return std::string();
  }
  static TempDir* root_;
  TempDir out_;
};

TempDir* ExportTest::root_ = nullptr;

TEST_F(ExportTest, PathsLeavingTheDeviceAreRefused) {
  OpenDevice device(Device());
  const char* const refused[] = {
      "../outside/secret.txt",
      "Books/../../outside/secret.txt",
      "/../outside/secret.txt",
      "iTunes_Control/Music/F00/../../../../outside/secret.txt",
      "Books/escape/secret.txt",  // a link inside the device leading out
      "Books/escape",
      "",
      "/",
  };
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    std::string target = out_.Sub("x");
    EXPECT_FALSE(device->ExportFile(path, target.c_str(), nullptr, nullptr));
    EXPECT_FALSE(PathExists(target));
    EXPECT_FALSE(device->ExportDirectory(path, out_.Sub("dir").c_str()));
    EXPECT_FALSE(PathExists(out_.Sub("dir")));
  }
  // An absolute path is a path inside the device, not one of this computer.
  EXPECT_FALSE(device->ExportFile((root_->Sub("outside/secret.txt")).c_str(), out_.Sub("y").c_str(),
                                  nullptr, nullptr));
}

TEST_F(ExportTest, BookFoldersAndPackedBooksExportAsFolders) {
  OpenDevice device(Device());
  std::string folder_copy = out_.Sub("Alice.epub.dir");
  ASSERT_TRUE(device->ExportDirectory("Books/Alice.epub", folder_copy.c_str()));
  EXPECT_EQ(ListFolder(folder_copy), ListFolder(Device() + "/Books/Alice.epub"));
  EXPECT_EQ(ReadFile(folder_copy + "/OEBPS/content.opf"),
            ReadFile(Device() + "/Books/Alice.epub/OEBPS/content.opf"));
  // A book kept as one .epub file comes out unpacked, like a folder book,
  // so that the program's packing gives it back whole.
  std::string packed_copy = out_.Sub("Moby.epub.dir");
  ASSERT_TRUE(device->ExportDirectory("/Books/Moby Dick.epub", packed_copy.c_str()));
  EXPECT_EQ(ReadFile(packed_copy + "/mimetype"), "application/epub+zip");
  EXPECT_TRUE(PathExists(packed_copy + "/OEBPS/chapter1.xhtml"));
  // Missing sources and plain files leave no folder behind.
  EXPECT_FALSE(device->ExportDirectory("Books/Gone.epub", out_.Sub("gone").c_str()));
  EXPECT_FALSE(device->ExportDirectory("Books/Manual.pdf", out_.Sub("pdf").c_str()));
  EXPECT_FALSE(PathExists(out_.Sub("gone")));
  EXPECT_FALSE(PathExists(out_.Sub("pdf")));
}

TEST_F(ExportTest, AnArchiveEntryLeavingTheFolderFailsTheWholeBook) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--preset", "empty"}));
  int error = 0;
  zip_t* archive = zip_open((folder + "/Books/Evil.epub").c_str(), ZIP_CREATE, &error);
  ASSERT_NE(archive, nullptr);
  static const char kData[] = "x";
  zip_file_add(archive, "mimetype", zip_source_buffer(archive, kData, 1, 0), 0);
  zip_file_add(archive, "../../evil.txt", zip_source_buffer(archive, kData, 1, 0), 0);
  ASSERT_EQ(zip_close(archive), 0);
  OpenDevice device(folder);
  // Two levels down, so that where the entry leads ("deep/evil.txt", from
  // the book's staging folder beside "deep/er/evil") is inside the test's
  // own folder.
  MakeDirs(out_.Sub("deep/er"));
  EXPECT_FALSE(device->ExportDirectory("Books/Evil.epub", out_.Sub("deep/er/evil").c_str()));
  EXPECT_EQ(ListTree(out_.path()), (std::vector<std::string>{"deep/", "deep/er/"}));
}

TEST_F(ExportTest, NamesThatAreNotUtf8AreListedEscapedAndStillExported) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--preset", "empty"}));
  MakeDirs(folder +
           "/DCIM/1\xE9"
           "APPLE");
  WriteFile(folder +
                "/DCIM/1\xE9"
                "APPLE/IMG_\xE9t\xE9.JPG",
            "latin-1 named picture");
  OpenDevice device(folder);
  Tree roll(device->GetCameraRollList(0, 0));
  std::vector<std::string> paths = Strings(Items(roll.get()), "path");
  // Each byte that is not UTF-8 as its own private-use character (U+F7E9).
  ASSERT_EQ(paths, (std::vector<std::string>{"DCIM/1\xEF\x9F\xA9"
                                             "APPLE/IMG_\xEF\x9F\xA9t\xEF\x9F\xA9.JPG"}));
  std::string target = out_.Sub("ete.jpg");
  ASSERT_TRUE(device->ExportFile(paths[0].c_str(), target.c_str(), nullptr, nullptr));
  EXPECT_EQ(ReadFile(target), "latin-1 named picture");
}

// A name that is not UTF-8 beside one whose UTF-8 holds the very character
// the first is shown with (U+F7E9): each listed path reaches its own file
// and no other, whether copied, asked about or read in part.
TEST_F(ExportTest, LookAlikeNamesEachReachTheirOwnFile) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--preset", "empty"}));
  const std::string roll = folder + "/DCIM/100APPLE/";
  MakeDirs(roll);
  const std::map<std::string, std::string> files = {
      {"IMG_\xE9.JPG", "the latin-1 named picture"},
      {"IMG_\xEF\x9F\xA9.JPG", "the picture named with U+F7E9 itself"},
  };
  for (const auto& file : files) WriteFile(roll + file.first, file.second);
  OpenDevice device(folder);
  Tree list(device->GetCameraRollList(0, 0));
  std::vector<std::string> paths = Strings(Items(list.get()), "path");
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_NE(paths[0], paths[1]);
  std::set<std::string> contents;
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    EXPECT_EQ(korv::Utf8Text::Valid(paths[i]), paths[i]);
    const std::string target = out_.Sub(std::to_string(i));
    ASSERT_TRUE(device->ExportFile(paths[i].c_str(), target.c_str(), nullptr, nullptr));
    const std::string content = ReadFile(target);
    contents.insert(content);
    uint64_t size = 0;
    int64_t mtime = 0;
    ASSERT_TRUE(device->GetFileInfo(paths[i].c_str(), &size, &mtime));
    EXPECT_EQ(size, content.size());
    char head[64] = {};
    EXPECT_EQ(device->ReadFileRange(paths[i].c_str(), 0, head, sizeof head),
              static_cast<int64_t>(content.size()));
    EXPECT_EQ(std::string(head, content.size()), content);
  }
  EXPECT_EQ(contents.size(), 2u);
}

TEST_F(ExportTest, TwoThreadsMayExportAtOnce) {
  std::string path = LargePath();
  OpenDevice device(Device());
  Tree roll(device->GetCameraRollList(0, 0));
  std::string picture = Strings(Items(roll.get()), "path").at(0);
  bool first = false;
  int second = 0;
  std::thread a(
      [&] { first = device->ExportFile(path.c_str(), out_.Sub("a").c_str(), nullptr, nullptr); });
  std::thread b([&] {
    for (int i = 0; i < 20; ++i)
      second += device->ExportFile(picture.c_str(), out_.Sub("b" + std::to_string(i)).c_str(),
                                   nullptr, nullptr);
  });
  a.join();
  b.join();
  EXPECT_TRUE(first);
  EXPECT_EQ(second, 20);
  EXPECT_EQ(ReadFile(out_.Sub("a")), ReadFile(Device() + "/" + path));
  EXPECT_EQ(ReadFile(out_.Sub("b19")), ReadFile(Device() + "/" + picture));
}

TEST_F(ExportTest, AnExportedFolderBookPassesEpubcheckOncePacked) {
  // /usr/bin/epubcheck is the jar itself: run it through java.
  const std::string jar = "/usr/share/java/epubcheck.jar";
  if (!PathExists(jar) || RunProgram({"sh", "-c", "command -v java"}) != 0)
    SKIP_FOR_MISSING("no epubcheck (or no java to run it)");
  OpenDevice device(Device());
  std::string folder = out_.Sub("Alice.dir");
  ASSERT_TRUE(device->ExportDirectory("Books/Alice.epub", folder.c_str()));
  std::string book = out_.Sub("Alice.epub");
  ASSERT_EQ(Korv_CreateEpubFromDir((folder + "/").c_str(), book.c_str()), 0);
  std::string out, err;
  EXPECT_EQ(RunProgram({"java", "-jar", jar, "-q", book}, &out, &err), 0) << out << err;
}

}  // namespace
