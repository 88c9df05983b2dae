// The export core against fixture devices: output names, folders and
// numbering, progress reports, stopping, and every item that does not arrive
// counted with its reason, with nothing half-written left behind.
#include "export/device_file_exporter.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/export_list_collector.h"
#include "export/partial_files.h"
#include "export_fixture.h"
#include "fuse_volume.h"
#include "isolated_user.h"
#include "media/catalog_type.h"
#include "media/media_record_decoder.h"
#include "missing_prerequisite.h"
#include "standin_scoped_usbmuxd.h"
#include "temp_dir.h"
#include "unprivileged_user.h"

namespace {

const char kSong[] = "iTunes_Control/Music/F00/AAAA.mp3";  // "Hey Jude" in the full preset
const char kM4a[] = "iTunes_Control/Music/F00/ABCD.m4a";
const char kNoExtension[] = "iTunes_Control/Music/F01/NOEXT";
const char kLongExtension[] = "iTunes_Control/Music/F02/A.";  // + 250 "x"
const char kBookFolder[] = "Books/Alice.epub";
const char kCapitalBook[] = "Books/Shout.EPUB";
const char kLarge[] = "iTunes_Control/Music/F03/LARGE.m4a";
const size_t kLargeSize = 6 << 20;                  // six chunks of the library's copy
const char kPackedBook[] = "Books/Moby Dick.epub";  // kept packed on the device
const time_t kSongTime = 981173106;                 // 2001-02-03 04:05:06 UTC
const time_t kBookNewest = 1262304000;              // 2010-01-01 00:00:00 UTC
const time_t kPackedBookTime = 1300000000;
const char kBrokenHeic[] = "iTunes_Control/Music/F06/BROKEN.HEIC";  // no picture in it

void SetTime(const std::string& path, time_t seconds) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

struct stat StatOf(const std::string& path) {
  struct stat st = {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

// A time as the lists show it, in local time.
std::string ListText(time_t seconds) {
  struct tm local;
  localtime_r(&seconds, &local);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// One fixture device for the whole suite, with the few files the cases
// below need added to its media folders.
class DeviceFileExporterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDir;
    const std::string device = root_->Sub("phone");
    ASSERT_TRUE(WriteFixture(device));
    const std::string song = ReadFile(device + "/" + kSong);
    ASSERT_FALSE(song.empty());
    WriteFile(device + "/" + kM4a, "m4a " + song);
    WriteFile(device + "/" + kNoExtension, "no extension");
    WriteFile(device + "/" + kLongExtension + std::string(250, 'x'), "long extension");
    std::string large(kLargeSize, '\0');
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 4096);
    WriteFile(device + "/" + kLarge, large);
    // Times of their own, unlike the time the fixture was written.
    SetTime(device + "/" + kSong, kSongTime);
    for (const char* name :
         {"mimetype", "META-INF/container.xml", "OEBPS/content.opf", "OEBPS/nav.xhtml"})
      SetTime(device + "/" + kBookFolder + "/" + name, kBookNewest - 500);
    SetTime(device + "/" + kBookFolder + "/OEBPS/chapter1.xhtml", kBookNewest);
    SetTime(device + "/" + kBookFolder, kBookNewest - 1000);
    SetTime(device + "/" + kPackedBook, kPackedBookTime);
    WriteFile(device + "/" + kBrokenHeic, "ftypheic, but nothing else");
    // The same book kept under a name in capitals.
    for (const char* name : {"mimetype", "META-INF/container.xml", "OEBPS/content.opf",
                             "OEBPS/nav.xhtml", "OEBPS/chapter1.xhtml"}) {
      const std::string text = ReadFile(device + "/" + kBookFolder + "/" + name);
      ASSERT_FALSE(text.empty()) << name;
      WriteFile(device + "/" + kCapitalBook + "/" + name, text);
    }
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }

  std::string DevicePath(const std::string& path) const { return root_->Sub("phone") + "/" + path; }

  void SetUp() override { device_.reset(new FixtureDevice(root_->Sub("phone"))); }

  static TempDir* root_;
  std::unique_ptr<FixtureDevice> device_;
};

TempDir* DeviceFileExporterTest::root_ = nullptr;

std::string Repeat(const std::string& piece, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += piece;
  return text;
}

size_t LongestComponent(const std::string& path) {
  size_t longest = 0;
  size_t start = 0;
  for (size_t slash = path.find('/');; slash = path.find('/', start)) {
    const size_t end = slash == std::string::npos ? path.size() : slash;
    longest = std::max(longest, end - start);
    if (slash == std::string::npos) return longest;
    start = slash + 1;
  }
}

// The first entry of an archive written by the packer.
std::string FirstEntry(const std::string& file) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (!archive) return "";
  const char* name = zip_get_name(archive, 0, 0);
  std::string result = name ? name : "";
  zip_close(archive);
  return result;
}

TEST_F(DeviceFileExporterTest, NamesFoldersAndOutsideInput) {
  struct Case {
    const char* what;
    std::string path;
    std::string group;
    std::string title;
    std::string expected;  // below the export folder
  };
  const std::string long_title = std::string(300, 't');
  const std::vector<Case> cases = {
      {"colon and slashes", kM4a, "", "Track: 1/2", "Track_ 1_2.m4a"},
      {"no extension on the device", kNoExtension, "", "Readme", "Readme"},
      {"extension keeps its case", "DCIM/100APPLE/IMG_0005.JPG", "", "Holiday", "Holiday.JPG"},
      {"e-book in capitals", kCapitalBook, "", "Shout", "Shout.epub"},
      {"e-book folder", kBookFolder, "Classics", "Alice", "Classics/Alice.epub"},
      {"group: trailing spaces, slash and colon", kSong, "Beatles: 1/2 \t ", "Hey Jude",
       "Beatles_ 1_2/Hey Jude.mp3"},
      {"group of white space only", kSong, " \t ", "Hey Jude", "Untitled/Hey Jude.mp3"},
      {"line breaks and control characters", kSong, "Two\nLines", "a\nb\r\x01\x7f\u0085\u2028c",
       "Two_Lines/a_b_____c.mp3"},
      {"empty title", kSong, "", "", "Untitled.mp3"},
      {"title \".\"", kSong, "", ".", "Untitled.mp3"},
      {"title and group \"..\"", kSong, "..", "..", "Untitled/Untitled.mp3"},
      {"group \".\"", kSong, ".", "x", "Untitled/x.mp3"},
      {"no extension and title \"..\"", kNoExtension, "", "..", "Untitled"},
      {"path-like title and group", kSong, "../../x", "../../etc/passwd",
       ".._.._x/.._.._etc_passwd.mp3"},
      // 255 bytes at most, the extension kept, seven bytes left for "(n)".
      {"300-byte title", kSong, "", long_title, std::string(244, 't') + ".mp3"},
      {"two-byte characters", kSong, "", Repeat("é", 200), Repeat("é", 122) + ".mp3"},
      {"three-byte characters", kSong, "", Repeat("第", 100), Repeat("第", 81) + ".mp3"},
      {"four-byte characters", kSong, "", Repeat("🎵", 80), Repeat("🎵", 61) + ".mp3"},
      {"300-byte group", kSong, std::string(300, 'g'), "a", std::string(255, 'g') + "/a.mp3"},
      {"multi-byte group", kSong, Repeat("ß", 200), "a", Repeat("ß", 127) + "/a.mp3"},
      {"250-byte extension", std::string(kLongExtension) + std::string(250, 'x'), "", long_title,
       std::string(215, 't') + "." + std::string(32, 'x')},
      // A work folder's name: those left behind are removed.
      {"group named like the work folder", kSong, ".tabferro-part", "a", "_tabferro-part/a.mp3"},
      {"group named like a numbered one", kSong, ".tabferro-part(2)", "a",
       "_tabferro-part(2)/a.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir out;
    // The export folder is missing: it is made with its parents.
    const std::string folder = out.Sub("deleted/Music");
    ExportCatalogInfo request;
    FillRequest(request, folder, {{c.path, c.group, c.title}});
    RecordingObserver observer;
    const ExportSummary summary = DeviceFileExporter(device_->get(), &observer).Run(request);

    EXPECT_FALSE(summary.stopped);
    EXPECT_TRUE(summary.failures.empty());
    ASSERT_EQ(summary.written.size(), 1u);
    EXPECT_EQ(std::string(summary.written[0].utf8_str()), folder + "/" + c.expected);
    const size_t slash = c.expected.rfind('/');
    EXPECT_EQ(std::string(summary.last_folder.utf8_str()),
              slash == std::string::npos ? folder : folder + "/" + c.expected.substr(0, slash));
    for (const std::string& name : ListTree(folder))
      EXPECT_LE(LongestComponent(name), 255u) << name;
    std::vector<std::string> expected_tree = {c.expected};
    if (slash != std::string::npos)
      expected_tree.insert(expected_tree.begin(), c.expected.substr(0, slash + 1));
    EXPECT_EQ(ListTree(folder), expected_tree);
    const std::string written = folder + "/" + c.expected;
    if (c.expected.size() > 5 && c.expected.compare(c.expected.size() - 5, 5, ".epub") == 0) {
      EXPECT_EQ(FirstEntry(written), "mimetype");
    } else {
      EXPECT_EQ(ReadFile(written), ReadFile(DevicePath(c.path)));
    }
  }
}

TEST_F(DeviceFileExporterTest, NulInATitleDoesNotCutTheName) {
  TempDir out;
  ExportCatalogInfo request;
  request.export_folder = wxString::FromUTF8(out.path().c_str());
  request.item_list.Add(new ExportItemInfo(kSong, "", wxString(L"a\0/..", 5)));
  const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
  EXPECT_TRUE(summary.failures.empty());
  EXPECT_EQ(ListTree(out.path()), std::vector<std::string>{"a__...mp3"});
}

TEST_F(DeviceFileExporterTest, TakenNamesAreNumberedAndNeverReplaced) {
  TempDir out;
  WriteFile(out.Sub("Title.mp3"), "first");
  WriteFile(out.Sub("Title(1).mp3"), "second");
  MakeDirs(out.Sub("Title(1).m4a"));  // a folder of the wanted name is taken too
  ExportCatalogInfo request;
  FillRequest(request, out.path(),
              {{kSong, "", "Title"}, {kM4a, "", "Title"}, {kM4a, "", "Title"}});
  const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);

  ASSERT_EQ(summary.written.size(), 3u);
  EXPECT_EQ(std::string(summary.written[0].utf8_str()), out.Sub("Title(2).mp3"));
  EXPECT_EQ(std::string(summary.written[1].utf8_str()), out.Sub("Title.m4a"));
  EXPECT_EQ(std::string(summary.written[2].utf8_str()), out.Sub("Title(2).m4a"));
  EXPECT_EQ(ReadFile(out.Sub("Title.mp3")), "first");
  EXPECT_EQ(ReadFile(out.Sub("Title(1).mp3")), "second");
  EXPECT_EQ(ReadFile(out.Sub("Title(2).mp3")), ReadFile(DevicePath(kSong)));
  EXPECT_EQ(ListTree(out.path()),
            (std::vector<std::string>{"Title(1).m4a/", "Title(1).mp3", "Title(2).m4a",
                                      "Title(2).mp3", "Title.m4a", "Title.mp3"}));
}

TEST_F(DeviceFileExporterTest, TakenNamesTakeTheFirstFreeNumber) {
  const struct {
    std::vector<std::string> present;
    const char* path;
    const char* title;
    const char* expected;
  } cases[] = {
      {{"Song.mp3"}, kSong, "Song", "Song(1).mp3"},
      {{"Song.mp3", "Song(1).mp3", "Song(2).mp3", "Song(4).mp3"}, kSong, "Song", "Song(3).mp3"},
      {{"Notes"}, kNoExtension, "Notes", "Notes(1)"},
      {{".hidden"}, kNoExtension, ".hidden", ".hidden(1)"},
      {{"a.b.mp3"}, kSong, "a.b", "a.b(1).mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    TempDir out;
    for (const std::string& name : c.present) WriteFile(out.Sub(name), "x");
    ExportCatalogInfo request;
    FillRequest(request, out.path(), {{c.path, "", c.title}});
    const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
    ASSERT_EQ(summary.written.size(), 1u);
    EXPECT_EQ(std::string(summary.written[0].utf8_str()), out.Sub(c.expected));
  }
}

TEST_F(DeviceFileExporterTest, ProgressTextsAndCallOrder) {
  {
    TempDir out;
    ExportCatalogInfo request;
    FillRequest(request, out.path(), {{kSong, "", "Hey Jude"}});
    RecordingObserver observer;
    DeviceFileExporter(device_->get(), &observer).Run(request);
    // A small file: one chunk, then the finished call.
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"start 1/1 Exporting 1 of 1 file: Hey Jude",
                                                        "step 10000", "step 10000", "end"}));
  }
  TempDir out;
  ExportCatalogInfo request;
  FillRequest(request, out.path(),
              {{kLarge, "", "Big"}, {kBookFolder, "Books", "Alice"}, {kSong, "", "Hey Jude"}});
  RecordingObserver observer;
  const ExportSummary summary = DeviceFileExporter(device_->get(), &observer).Run(request);
  EXPECT_EQ(summary.written.size(), 3u);
  const std::vector<std::string> expected = {"start 1/3 Exporting 1 of 3 files: Big",
                                             "step 1666",
                                             "step 3333",
                                             "step 5000",
                                             "step 6666",
                                             "step 8333",
                                             "step 10000",
                                             "step 10000",
                                             "end",
                                             "start 2/3 Exporting 2 of 3 files: Alice",
                                             "stop?",
                                             "end",
                                             "start 3/3 Exporting 3 of 3 files: Hey Jude",
                                             "step 10000",
                                             "step 10000",
                                             "end"};
  EXPECT_EQ(observer.calls, expected);
}

TEST_F(DeviceFileExporterTest, ProgressStepNeverDividesByZero) {
  struct Case {
    uint64_t total, done;
    uint8_t state;
    int step;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0},         {100, 0, 0, 0},       {3, 1, 0, 3333},
      {100, 100, 0, 10000}, {100, 250, 0, 10000}, {0, 0, 1, 10000},
      {100, 50, 1, 10000},  {100, 50, 2, 0},      {~0ull, ~0ull / 2, 0, 4999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceFileCopier::ProgressStep(c.total, c.done, c.state), c.step)
        << c.total << " " << c.done << " " << int(c.state);
  }
}

TEST_F(DeviceFileExporterTest, WholeBooksExportOffersTheLastCatalogsFolder) {
  TempDir out;
  ExportCatalogInfo request(CatalogType::Book);
  // The fixture's Books list as the collector reads it, catalog by catalog;
  // Moby-Dick is kept packed on the device, the other two as folders.
  FillRequest(request, out.path(),
              {{"Books/Moby Dick.epub", "Classics", "Moby-Dick; or, The Whale"},
               {"Books/Alice.epub", "Books", "Alice’s Adventures in Wonderland"},
               {"Books/Purchases/Der Process.epub", "Books", "Der Proceß"},
               {"Books/Manual.pdf", "PDFs", "Owner's Manual"},
               {"Books/Notes 2024.pdf", "PDFs", "Notes 2024"}});
  const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
  EXPECT_TRUE(summary.failures.empty());
  EXPECT_EQ(summary.written.size(), 5u);
  EXPECT_EQ(std::string(summary.last_folder.utf8_str()), out.Sub("PDFs"));
  EXPECT_EQ(ListTree(out.path()),
            (std::vector<std::string>{"Books/", "Books/Alice’s Adventures in Wonderland.epub",
                                      "Books/Der Proceß.epub", "Classics/",
                                      "Classics/Moby-Dick; or, The Whale.epub", "PDFs/",
                                      "PDFs/Notes 2024.pdf", "PDFs/Owner's Manual.pdf"}));
  EXPECT_EQ(FirstEntry(out.Sub("Books/Der Proceß.epub")), "mimetype");
  EXPECT_EQ(FirstEntry(out.Sub("Classics/Moby-Dick; or, The Whale.epub")), "mimetype");
}

TEST_F(DeviceFileExporterTest, StopDuringACopyLeavesNothingAndReportsNothingMore) {
  TempDir out;
  WriteFile(out.Sub("Big.m4a"), "an earlier export");
  ExportCatalogInfo request;
  FillRequest(request, out.path(),
              {{kSong, "", "First"}, {kLarge, "", "Big"}, {kSong, "", "Last"}});
  RecordingObserver observer;
  observer.stop_at_step = 4;  // the second step of the large file
  std::vector<std::string> during;
  observer.on_step = [&](int call) {
    if (call == 4) during = ListTree(out.path());
  };
  const ExportSummary summary = DeviceFileExporter(device_->get(), &observer).Run(request);

  EXPECT_TRUE(summary.stopped);
  EXPECT_TRUE(summary.failures.empty());
  ASSERT_EQ(summary.written.size(), 1u);
  EXPECT_EQ(observer.calls,
            (std::vector<std::string>{"start 1/3 Exporting 1 of 3 files: First", "step 10000",
                                      "step 10000", "end", "start 2/3 Exporting 2 of 3 files: Big",
                                      "step 1666", "step 3333"}));
  // While copying, the data was in a hidden work folder, not at the name;
  // the first file, complete, waited there for its batch to be synced.
  ASSERT_EQ(during.size(), 5u);
  EXPECT_EQ(during[0], ".tabferro-part/");
  EXPECT_EQ(during[1], ".tabferro-part/.lock");
  EXPECT_EQ(during[2], ".tabferro-part/1");
  EXPECT_EQ(during[3].rfind(".tabferro-part/2", 0), 0u);
  EXPECT_EQ(during[4], "Big.m4a");
  EXPECT_EQ(ListTree(out.path()), (std::vector<std::string>{"Big.m4a", "First.mp3"}));
  EXPECT_EQ(ReadFile(out.Sub("Big.m4a")), "an earlier export");
}

// A batch is synced and named between items, never inside one: the
// window's worker holds the stop lock for the whole item, and closing the
// progress dialog waits for that lock, so a sync inside an item (seconds
// on a slow stick) would freeze the window.
TEST_F(DeviceFileExporterTest, BatchesAreNamedBetweenItems) {
  TempDir out;
  ExportCatalogInfo request;
  FillRequest(request, out.path(), {{kSong, "", "A"}, {kSong, "", "B"}, {kSong, "", "C"}});
  auto named = [&out]() {
    const std::vector<std::string> entries = ListTree(out.path());
    return std::count_if(entries.begin(), entries.end(),
                         [](const std::string& entry) { return entry[0] != '.'; });
  };
  std::vector<long> at_start, at_end;
  std::chrono::steady_clock::time_point now;
  RecordingObserver observer;
  observer.on_item_start = [&](size_t index) {
    // Older than a batch may get: the second item's end commits the first two.
    if (index == 1) now += DeviceFileExporter::kBatchAge;
    at_start.push_back(named());
    return true;
  };
  observer.on_item_end = [&]() { at_end.push_back(named()); };
  const ExportSummary summary =
      DeviceFileExporter(device_->get(), &observer, [&now]() { return now; }).Run(request);

  EXPECT_EQ(summary.written.size(), 3u);
  EXPECT_EQ(at_start, (std::vector<long>{0, 0, 2}));
  EXPECT_EQ(at_end, at_start);
}

TEST_F(DeviceFileExporterTest, StopBeforeAnItemAndAfterABook) {
  {
    TempDir out;
    ExportCatalogInfo request;
    FillRequest(request, out.path(), {{kSong, "", "One"}, {kSong, "", "Two"}});
    RecordingObserver observer;
    observer.on_item_start = [](size_t index) { return index == 0; };
    const ExportSummary summary = DeviceFileExporter(device_->get(), &observer).Run(request);
    EXPECT_TRUE(summary.stopped);
    EXPECT_EQ(observer.calls.back(), "start 2/2 Exporting 2 of 2 files: Two");
    EXPECT_EQ(ListTree(out.path()), std::vector<std::string>{"One.mp3"});
  }
  // The book's folder copy has no progress calls: a stop asked for during it
  // takes effect once the book is packed and in place.
  TempDir out;
  ExportCatalogInfo request(CatalogType::SubBook);
  FillRequest(request, out.path(), {{kBookFolder, "Books", "Alice"}, {kSong, "", "Next"}});
  RecordingObserver observer;
  observer.stop_requested = true;
  const ExportSummary summary = DeviceFileExporter(device_->get(), &observer).Run(request);
  EXPECT_TRUE(summary.stopped);
  EXPECT_EQ(summary.written.size(), 1u);
  EXPECT_EQ(observer.calls,
            (std::vector<std::string>{"start 1/2 Exporting 1 of 2 files: Alice", "stop?"}));
  EXPECT_EQ(ListTree(out.path()), (std::vector<std::string>{"Books/", "Books/Alice.epub"}));
}

TEST_F(DeviceFileExporterTest, EveryItemThatDoesNotArriveIsCountedWithItsReason) {
  TempDir out;
  const std::string vanishing = "iTunes_Control/Music/F04/GONE.mp3";
  WriteFile(DevicePath(vanishing), "here when the export starts");
  ExportCatalogInfo request;
  FillRequest(request, out.Sub("Music"),
              {{kSong, "", "Before"},
               {vanishing, "", "Vanished"},
               {"Books/Missing.epub", "Books", "Missing Book"},
               {"iTunes_Control/Music/F04/NEVER.mp3", "", "Never There"},
               {kSong, "", "After"}});
  RecordingObserver observer;
  observer.on_item_start = [&](size_t index) {
    if (index == 1) unlink(DevicePath(vanishing).c_str());  // gone mid-export
    return true;
  };
  const ExportSummary summary = DeviceFileExporter(device_->get(), &observer).Run(request);

  EXPECT_FALSE(summary.stopped);
  ASSERT_EQ(summary.written.size(), 2u);
  ASSERT_EQ(summary.failures.size(), 3u);
  EXPECT_EQ(summary.failures[0].title, "Vanished");
  EXPECT_EQ(summary.failures[0].path, vanishing);
  EXPECT_EQ(summary.failures[0].reason, "The file is no longer on the device");
  EXPECT_EQ(summary.failures[1].title, "Missing Book");
  EXPECT_EQ(summary.failures[1].reason, "The book could not be copied from the device");
  EXPECT_EQ(summary.failures[2].reason, "The file is no longer on the device");
  EXPECT_EQ(std::count(observer.calls.begin(), observer.calls.end(), "end"), 5);
  // The book's empty catalog folder stays (it was made before the copy);
  // no work folder does.
  EXPECT_EQ(ListTree(out.Sub("Music")),
            (std::vector<std::string>{"After.mp3", "Before.mp3", "Books/"}));
}

// A book folder with a chapter that is no file of the device: the book is
// not packed without it, and the chapter is named.
TEST_F(DeviceFileExporterTest, ABookWithAChapterThatCannotBeReadFails) {
  struct Case {
    const char* what;
    std::function<void(const std::string& chapter)> make;
  };
  const std::string outside = root_->Sub("outside.xhtml");
  WriteFile(outside, "<html/>");
  const std::vector<Case> cases = {
      {"FIFO", [](const std::string& chapter) { ASSERT_EQ(mkfifo(chapter.c_str(), 0644), 0); }},
      {"dangling link",
       [](const std::string& chapter) { ASSERT_EQ(symlink("missing.xhtml", chapter.c_str()), 0); }},
      {"link leaving the device",
       [&outside](const std::string& chapter) {
         ASSERT_EQ(symlink(outside.c_str(), chapter.c_str()), 0);
       }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const std::string book = "Books/Broken" + std::to_string(i) + ".epub";
    for (const char* name : {"mimetype", "META-INF/container.xml", "OEBPS/content.opf",
                             "OEBPS/nav.xhtml", "OEBPS/chapter1.xhtml"})
      WriteFile(DevicePath(book) + "/" + name, ReadFile(DevicePath(kBookFolder) + "/" + name));
    c.make(DevicePath(book) + "/OEBPS/chapter2.xhtml");
    TempDir out;
    ExportCatalogInfo request;
    FillRequest(request, out.path(), {{book, "", "Broken"}, {kSong, "", "After"}});
    const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(summary.failures[0].title, "Broken");
    EXPECT_EQ(std::string(summary.failures[0].reason.utf8_str()),
              "The book's file \"OEBPS/chapter2.xhtml\" cannot be read from the device");
    EXPECT_EQ(ListTree(out.path()), std::vector<std::string>{"After.mp3"});
    RemoveTree(DevicePath(book));
  }
}

TEST_F(DeviceFileExporterTest, NoDeviceFailsEveryItem) {
  TempDir out;
  ExportCatalogInfo request;
  FillRequest(request, out.path(), {{kSong, "", "One"}, {kBookFolder, "Books", "Two"}});
  RecordingObserver observer;
  const ExportSummary summary = DeviceFileExporter(nullptr, &observer).Run(request);
  EXPECT_TRUE(summary.written.empty());
  ASSERT_EQ(summary.failures.size(), 2u);
  EXPECT_EQ(summary.failures[0].reason, "The device is no longer connected");
  EXPECT_EQ(summary.failures[1].reason, "The device is no longer connected");
  EXPECT_EQ(observer.calls,
            (std::vector<std::string>{"start 1/2 Exporting 1 of 2 files: One", "end",
                                      "start 2/2 Exporting 2 of 2 files: Two", "end"}));
  EXPECT_EQ(ListTree(out.path()), std::vector<std::string>{});
}

TEST_F(DeviceFileExporterTest, ADevicePulledOutMidFileFailsTheRestAsGone) {
  TempDir dir;
  // One copy at a time, so that the cable goes in the large file's copy
  // (parallel_copy_test.cpp pulls it out under several).
  WriteDeviceConfig("[devices]\nscan-mounts=false\nusb-connections=1\n");
  standin::ScopedUsbmuxd usbmuxd(dir.Sub("usbmuxd"));
  ASSERT_TRUE(usbmuxd.ready());
  standin::Device phone;
  phone.folder = root_->Sub("phone");
  const int id = usbmuxd.Attach(phone);
  DeviceService service;
  Device* device = service.CreateDevice(phone.udid.c_str(), "usb");
  ASSERT_EQ(device->Init(dir.Sub("database").c_str()), 0);

  TempDir out;
  ExportCatalogInfo request;
  FillRequest(request, out.path(),
              {{kSong, "", "Before"}, {kLarge, "", "Large"}, {kBookFolder, "Books", "Alice"}});
  RecordingObserver observer;
  observer.on_step = [&](int call) {
    if (call == 1) usbmuxd.Unplug(id);  // after the first chunk of the large file
  };
  const ExportSummary summary = DeviceFileExporter(device, &observer).Run(request);
  service.FreeDevice(device);

  ASSERT_EQ(summary.written.size(), 1u);
  ASSERT_EQ(summary.failures.size(), 2u);
  EXPECT_EQ(summary.failures[0].title, "Large");
  EXPECT_EQ(summary.failures[0].reason, "The device is no longer connected");
  EXPECT_EQ(summary.failures[1].title, "Alice");
  EXPECT_EQ(summary.failures[1].reason, "The device is no longer connected");
  EXPECT_EQ(ListTree(out.path()), (std::vector<std::string>{"Before.mp3", "Books/"}));
}

TEST_F(DeviceFileExporterTest, UnwritableTargetsAreReported) {
  TempDir out;
  WriteFile(out.Sub("a-file"), "in the way");
  {
    // Where the export folder should be, a file: its parent is a file. One
    // message for the whole export, not one failure per item.
    ExportCatalogInfo request;
    FillRequest(request, out.Sub("a-file/Music"), {{kSong, "", "One"}, {kSong, "x", "Two"}});
    const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(summary.unusable_destination,
              "The export folder \"" + out.Sub("a-file/Music") +
                  "\" cannot be used: a part of its path is a file, not a folder. Nothing was "
                  "copied.");
    EXPECT_TRUE(summary.written.empty());
  }
  {
    // A catalog sub-folder whose name a file already has.
    ExportCatalogInfo request;
    FillRequest(request, out.path(), {{kSong, "a-file", "One"}});
    const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(summary.failures[0].reason, "The folder could not be created");
  }
  EXPECT_EQ(ReadFile(out.Sub("a-file")), "in the way");
  EXPECT_EQ(ListTree(out.path()), std::vector<std::string>{"a-file"});
}

// Permission bits stop only an unprivileged user: the export runs as one.
TEST_F(DeviceFileExporterTest, ReadOnlyTargetFolderIsReported) {
  TempDir out;
  OpenToEveryone(root_->path());
  OpenToEveryone(out.path());
  MakeDirs(out.Sub("Music"));
  ASSERT_EQ(chmod(out.Sub("Music").c_str(), 0555), 0);
  ExportCatalogInfo request;
  FillRequest(request, out.Sub("Music"), {{kSong, "", "One"}});
  EXPECT_EXIT(
      {
        DropToUnprivilegedUser();
        const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
        const bool ok = summary.failures.empty() &&
                        summary.unusable_destination.EndsWith(
                            "cannot be used: permission denied. Nothing was copied.");
        fprintf(stderr, "%s\n", summary.unusable_destination.utf8_str().data());
        _exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  chmod(out.Sub("Music").c_str(), 0755);
  EXPECT_EQ(ListTree(out.Sub("Music")), std::vector<std::string>{});
}

// What earlier runs left, names that collide with the export's own, and
// folders that go away mid-run: the items arrive where they can, and those
// that cannot are failed with the reason that is true.
TEST_F(DeviceFileExporterTest, LeftoversCollisionsAndVanishingFolders) {
  struct Case {
    const char* what;
    std::vector<std::string> left_behind;  // files below the export folder before
    std::vector<ItemSpec> items;
    std::string removed;          // below the export folder, "" for none
    std::vector<int> removed_at;  // progress steps (counted from 1) that remove it
    std::vector<std::string> reasons;
    std::vector<std::string> tree;  // of the export folder after
  };
  const std::string gone = "The folder being written to was removed";
  const std::vector<Case> cases = {
      {"a killed run's work folders",
       {".tabferro-part/.lock", ".tabferro-part/3", ".tabferro-part(1)/2.book/mimetype"},
       {{kSong, "", "One"}},
       "",
       {},
       {},
       {"One.mp3"}},
      {"a playlist named like the work folder",
       {},
       {{kSong, "", "One"}, {kSong, ".tabferro-part", "Two"}},
       "",
       {},
       {},
       {"One.mp3", "_tabferro-part/", "_tabferro-part/Two.mp3"}},
      // The copy is found missing once it ends, and made again.
      {"the work folder removed during a copy",
       {},
       {{kLarge, "", "Big"}, {kSong, "", "After"}},
       ".tabferro-part",
       {2},
       {},
       {"After.mp3", "Big.m4a"}},
      // Seven steps a copy of Big.
      {"the work folder removed during both copies",
       {},
       {{kLarge, "", "Big"}, {kSong, "", "After"}},
       ".tabferro-part",
       {2, 9},
       {gone},
       {"After.mp3"}},
      {"the playlist folder removed during a copy",
       {},
       {{kLarge, "List", "Big"}, {kSong, "List", "After"}},
       "List",
       {2},
       {},
       {"List/", "List/After.mp3", "List/Big.m4a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir out;
    const std::string folder = out.Sub("Music");
    for (const std::string& file : c.left_behind) WriteFile(folder + "/" + file, "partial");
    ExportCatalogInfo request;
    FillRequest(request, folder, c.items);
    RecordingObserver observer;
    observer.on_step = [&](int call) {
      if (std::count(c.removed_at.begin(), c.removed_at.end(), call) > 0)
        RemoveTree(folder + "/" + c.removed);
    };
    const ExportSummary summary = DeviceFileExporter(device_->get(), &observer).Run(request);
    std::vector<std::string> reasons;
    for (const ExportFailure& failure : summary.failures)
      reasons.push_back(std::string(failure.reason.utf8_str()));
    EXPECT_EQ(reasons, c.reasons);
    EXPECT_EQ(summary.written.size(), c.items.size() - c.reasons.size());
    EXPECT_EQ(ListTree(folder), c.tree);
  }
}

// A full disk, made with a small file system of its own (a mount namespace
// of a child process), for a file and for a book kept as a folder.
TEST_F(DeviceFileExporterTest, AFullDiskSaysSo) {
  struct Case {
    const char* what;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"file", kLarge},
      {"book kept as a folder", kBookFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir out;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Root needs only a namespace of its own; others a user namespace too.
      if (unshare(geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
          mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("tabferro-test", out.path().c_str(), "tmpfs", 0, "size=1m") != 0) {
        _exit(77);
      }
      ExportCatalogInfo request;
      FillRequest(request, out.path(), {{kSong, "", "First"}, {c.path, "", "Full"}});
      RecordingObserver observer;
      observer.on_item_start = [&](size_t index) {
        // The disk fills up after the first item.
        if (index == 1) WriteFile(out.Sub("filler"), std::string(2 << 20, 'f'));
        return true;
      };
      const ExportSummary summary = DeviceFileExporter(device_->get(), &observer).Run(request);
      const bool ok = summary.written.size() == 1 && summary.failures.size() == 1 &&
                      summary.failures[0].reason == "The disk is full";
      if (!summary.failures.empty())
        fprintf(stderr, "%s\n", summary.failures[0].reason.utf8_str().data());
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) SKIP_FOR_MISSING("no small file system can be mounted here");
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// A write that fails half-way, as on a full disk: the process's file size
// limit makes the copy's writes fail past 64 KiB.
TEST_F(DeviceFileExporterTest, AWriteThatFailsHalfWayLeavesNothing) {
  TempDir out;
  ExportCatalogInfo request;
  FillRequest(request, out.path(), {{kLarge, "", "Big"}, {kSong, "", "Small"}});
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct rlimit limit = old_limit;
  limit.rlim_cur = 64 << 10;
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);

  ASSERT_EQ(summary.failures.size(), 1u);
  EXPECT_EQ(summary.failures[0].title, "Big");
  EXPECT_EQ(summary.failures[0].reason, "The file is too large for the disk");
  EXPECT_EQ(ListTree(out.path()), std::vector<std::string>{"Small.mp3"});
}

TEST_F(DeviceFileExporterTest, NoExportFolderWritesNothingAnywhere) {
  ExportCatalogInfo request;
  FillRequest(request, "", {{kSong, "", "One"}});
  const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
  ASSERT_EQ(summary.failures.size(), 1u);
  EXPECT_EQ(summary.failures[0].reason, "No export folder is set");
}

// Quitting mid-copy, as the window's close handler does: the unfinished file
// goes, and the copy that was running cannot put anything in place.
TEST_F(DeviceFileExporterTest, QuittingDuringACopyLeavesNoPartialFile) {
  TempDir out;
  ExportCatalogInfo request;
  FillRequest(request, out.path(), {{kLarge, "", "Big"}, {kSong, "", "Small"}});
  EXPECT_EXIT(
      {
        RecordingObserver observer;
        bool had_work_folder = false;
        observer.on_step = [&](int call) {
          if (call != 2) return;
          had_work_folder = ListTree(out.path()).size() == 3;
          PartialFiles::DiscardAll();
        };
        const ExportSummary summary = DeviceFileExporter(device_->get(), &observer).Run(request);
        const bool ok = had_work_folder && summary.written.empty() && summary.failures.size() == 2;
        _exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(ListTree(out.path()), std::vector<std::string>{});
}

// Every exported file carries the item's own time: a picture the time the
// list shows (Exif or file date), a song its device file's, a book kept as
// a folder the newest of its files', a packed one its file's.
TEST_F(DeviceFileExporterTest, ExportedFilesKeepTheItemsOwnTimes) {
  TempDir out;
  ExportCatalogInfo request;
  request.export_folder = wxString::FromUTF8(out.path().c_str());
  plist_t pictures = device_->get()->GetCameraRollList(0, 0);
  ASSERT_NE(pictures, nullptr);
  ExportListCollector::ForCategory(request.item_list, CatalogType::CameraRoll, pictures);
  std::map<std::string, std::string> shown;  // file name stem -> the list's time
  size_t files = 0;                          // a Live Photo gives two, of one stem
  for (const MediaRecord& record : MediaRecordDecoder::Decode(CatalogType::CameraRoll, pictures)) {
    shown[record.title] = record.time;
    files += record.companion_path.empty() ? 1 : 2;
  }
  plist_free(pictures);
  ASSERT_GE(shown.size(), 4u);
  request.item_list.Add(new ExportItemInfo(kSong, "", "Song"));
  request.item_list.Add(new ExportItemInfo(kBookFolder, "", "Folder Book"));
  request.item_list.Add(new ExportItemInfo(kPackedBook, "", "Packed Book"));

  const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
  ASSERT_TRUE(summary.failures.empty()) << summary.failures[0].reason;
  ASSERT_EQ(summary.written.size(), files + 3);
  for (const wxString& written : summary.written) {
    const std::string path(written.utf8_str());
    const std::string name = path.substr(out.path().size() + 1);
    const std::string stem = name.substr(0, name.rfind('.'));
    SCOPED_TRACE(name);
    const struct stat st = StatOf(path);
    if (shown.count(stem)) {
      EXPECT_EQ(ListText(st.st_mtime), shown[stem]);
    } else if (stem == "Song") {
      EXPECT_EQ(st.st_mtime, kSongTime);
    } else if (stem == "Folder Book") {
      EXPECT_EQ(st.st_mtime, kBookNewest);
    } else {
      EXPECT_EQ(st.st_mtime, kPackedBookTime);
    }
  }
  // The picture with an Exif date is dated by it, not by its file.
  EXPECT_EQ(shown["IMG_0001"], "2024-05-01 14:03:59");
}

// A nightly export into one folder: the second run writes nothing and
// counts every item as there already, same-titled items included; an item
// changed on the device since comes again under a numbered name.
TEST_F(DeviceFileExporterTest, SkippingWhatIsThereAddsOnlyWhatChanged) {
  TempDir out;
  const std::string changing = "iTunes_Control/Music/F04/CHANGE.mp3";
  WriteFile(DevicePath(changing), "before");
  SetTime(DevicePath(changing), kSongTime);
  auto run = [&]() {
    ExportCatalogInfo request;
    FillRequest(request, out.path(),
                {{kSong, "", "Twin"},
                 {kM4a, "", "Twin"},
                 {changing, "", "Twin"},
                 {kBookFolder, "Classics", "Alice"},
                 {"DCIM/100APPLE/IMG_0005.JPG", "", "IMG_0005"}});
    request.item_list.Item(4).time = kPackedBookTime;
    request.skip_existing = true;
    return DeviceFileExporter(device_->get(), nullptr).Run(request);
  };
  const ExportSummary first = run();
  EXPECT_TRUE(first.failures.empty());
  EXPECT_EQ(first.written.size(), 5u);
  EXPECT_EQ(first.already_there, 0u);
  const std::vector<std::string> tree = ListTree(out.path());
  EXPECT_EQ(tree, (std::vector<std::string>{"Classics/", "Classics/Alice.epub", "IMG_0005.JPG",
                                            "Twin(1).mp3", "Twin.m4a", "Twin.mp3"}));
  const struct stat picture = StatOf(out.Sub("IMG_0005.JPG"));

  const ExportSummary second = run();
  EXPECT_TRUE(second.failures.empty());
  EXPECT_TRUE(second.written.empty());
  EXPECT_EQ(second.already_there, 5u);
  EXPECT_EQ(ListTree(out.path()), tree);
  EXPECT_EQ(StatOf(out.Sub("IMG_0005.JPG")).st_ino, picture.st_ino);

  struct Change {
    const char* what;
    std::string contents;
    time_t time;
    std::string numbered;
  };
  for (const Change& change :
       std::vector<Change>{{"another size", "after, longer", kSongTime, "Twin(2).mp3"},
                           {"another time", "after, longer", kSongTime + 60, "Twin(3).mp3"}}) {
    SCOPED_TRACE(change.what);
    WriteFile(DevicePath(changing), change.contents);
    SetTime(DevicePath(changing), change.time);
    const ExportSummary changed = run();
    EXPECT_TRUE(changed.failures.empty());
    ASSERT_EQ(changed.written.size(), 1u);
    EXPECT_EQ(std::string(changed.written[0].utf8_str()), out.Sub(change.numbered));
    EXPECT_EQ(changed.already_there, 4u);
    EXPECT_EQ(ReadFile(out.Sub(change.numbered)), change.contents);
  }
  // Without the option, the same export makes numbered copies as ever.
  ExportCatalogInfo plain;
  FillRequest(plain, out.path(), {{kM4a, "", "Twin"}});
  const ExportSummary again = DeviceFileExporter(device_->get(), nullptr).Run(plain);
  EXPECT_EQ(again.already_there, 0u);
  ASSERT_EQ(again.written.size(), 1u);
  EXPECT_EQ(std::string(again.written[0].utf8_str()), out.Sub("Twin(1).m4a"));
}

// A nightly export with every option on finds what the run before wrote,
// whatever the disk: a song (dated by its device file), pictures dated past
// what FAT keeps, a Live Photo whose video's name was taken by another
// file, and a HEIC that cannot be converted. Problems as text, "" for
// none: on the FUSE disks this runs in a child process.
std::string ExportTwiceFindsTheFirstRun(Device* device, const std::string& out) {
  std::string problems;
  auto expect = [&problems](bool ok, const std::string& what) {
    if (!ok) problems += what + "; ";
  };
  WriteFile(out + "/Live.MOV", "the user's own video");
  const time_t taken = 1714563839;  // 2024-05-01 11:43:59 UTC
  auto run = [&]() {
    ExportCatalogInfo request(CatalogType::CameraRoll);
    FillRequest(request, out,
                {{kSong, "", "Song"},
                 {"DCIM/100APPLE/IMG_0005.JPG", "", "Future"},
                 {"DCIM/100APPLE/IMG_0005.JPG", "", "Old"},
                 {"DCIM/100APPLE/IMG_0006.JPG", "", "Live"},
                 {"DCIM/100APPLE/IMG_0006.MOV", "", "Live"},
                 {kBrokenHeic, "", "Broken"}});
    request.item_list.Item(1).time = 253402214400;  // 9999-12-31
    request.item_list.Item(2).time = 300000000;     // 1979-07-05
    request.item_list.Item(3).time = taken;
    request.item_list.Item(4).time = taken;
    request.item_list.Item(4).pairs_with = "DCIM/100APPLE/IMG_0006.JPG";
    request.skip_existing = true;
    request.convert_heic = true;
    return DeviceFileExporter(device, nullptr).Run(request);
  };
  const std::vector<std::string> tree = {"Broken.HEIC", "Future.JPG", "Live(1).JPG", "Live(1).MOV",
                                         "Live.MOV",    "Old.JPG",    "Song.mp3"};
  const ExportSummary first = run();
  expect(first.failures.empty(), "the first run failed an item");
  expect(first.written.size() == 6, "the first run wrote " + std::to_string(first.written.size()));
  expect(first.warnings.size() == 1, "the HEIC was converted");
  std::string listed;
  for (const std::string& name : ListTree(out)) listed += name + " ";
  expect(ListTree(out) == tree, "after the first run: " + listed);
  struct stat st;
  expect(stat((out + "/Song.mp3").c_str(), &st) == 0 && st.st_mtime == kSongTime,
         "the song is not dated by its device file");
  // FAT keeps times to two seconds.
  expect(stat((out + "/Live(1).MOV").c_str(), &st) == 0 && std::llabs(st.st_mtime - taken) <= 1,
         "the video is not dated when it was taken");

  const ExportSummary second = run();
  expect(second.failures.empty(), "the second run failed an item");
  expect(second.written.empty(), "the second run wrote " + std::to_string(second.written.size()));
  expect(second.already_there == 6, "the second run found " + std::to_string(second.already_there));
  listed.clear();
  for (const std::string& name : ListTree(out)) listed += name + " ";
  expect(ListTree(out) == tree, "after the second run: " + listed);
  return problems;
}

TEST_F(DeviceFileExporterTest, SkippingFindsWhatTheRunBeforeWroteOnEveryDisk) {
  {
    SCOPED_TRACE("this computer's disk");
    TempDir out;
    EXPECT_EQ(ExportTwiceFindsTheFirstRun(device_->get(), out.path()), "");
  }
  for (const FuseVolume::Kind kind : {FuseVolume::Kind::kFat32, FuseVolume::Kind::kExfat}) {
    SCOPED_TRACE(FuseVolume::Name(kind));
    TempDir work;
    std::string missing;
    EXPECT_EQ(FuseVolume::Run(
                  kind, work.path(),
                  [this](const std::string& volume) {
                    return ExportTwiceFindsTheFirstRun(device_->get(), volume + "/Export");
                  },
                  &missing),
              "");
    if (!missing.empty()) SKIP_FOR_MISSING(FuseVolume::Name(kind) + std::string(": ") + missing);
  }
}

// A name against the disk's own rules (fusefat takes ASCII names only) is
// the reason given, not the folder, which takes the other files.
TEST_F(DeviceFileExporterTest, ANameTheDiskRefusesIsGivenAsTheReason) {
  TempDir work;
  std::string missing;
  const std::string problems = FuseVolume::Run(
      FuseVolume::Kind::kFat32, work.path(),
      [this](const std::string& volume) -> std::string {
        ExportCatalogInfo request;
        FillRequest(request, volume, {{kSong, "", "F\u00fcr Elise"}, {kSong, "", "Plain"}});
        const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
        std::string seen;
        for (const ExportFailure& failure : summary.failures)
          seen += std::string(failure.reason.utf8_str()) + "|";
        for (const std::string& name : ListTree(volume)) seen += name + " ";
        return seen == "The disk does not accept the file name \"F\u00fcr Elise.mp3\"|Plain.mp3 "
                   ? ""
                   : seen;
      },
      &missing);
  if (!missing.empty()) SKIP_FOR_MISSING(missing);
  EXPECT_EQ(problems, "");
}

// Every copy is as long as the device file, and with verification its
// bytes read back from the disk are the ones the device sent; a copy that
// is not leaves no file and is reported.
TEST_F(DeviceFileExporterTest, ShortOrAlteredCopiesFailAndLeaveNothing) {
  const std::string shrinking = "iTunes_Control/Music/F05/SHRINK.m4a";
  struct Case {
    const char* what;
    bool verify;
    std::function<void(const std::string& out, int call)> on_step;
    std::string reason;  // "" when it arrives
  };
  const std::vector<Case> cases = {
      {"verified and untouched", true, nullptr, ""},
      {"the device file cut during the copy", false,
       [&](const std::string&, int call) {
         if (call == 1) ASSERT_EQ(truncate(DevicePath(shrinking).c_str(), 1000), 0);
       },
       "Only part of the file could be copied from the device"},
      // The last step comes once the copy is complete and closed, before
      // it is synced, read back and named.
      {"a byte of the copy changed before the check", true,
       [&](const std::string& out, int call) {
         if (call != 7) return;
         const std::string copy = out + "/.tabferro-part/1";
         std::string bytes = ReadFile(copy);
         ASSERT_EQ(bytes.size(), kLargeSize);
         bytes[kLargeSize / 2] ^= 1;
         FILE* file = fopen(copy.c_str(), "r+");
         ASSERT_NE(file, nullptr);
         fwrite(bytes.data(), 1, bytes.size(), file);
         fclose(file);
       },
       "The copy does not match the file on the device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(DevicePath(shrinking), ReadFile(DevicePath(kLarge)));
    TempDir out;
    ExportCatalogInfo request;
    FillRequest(request, out.path(), {{shrinking, "", "Big"}, {kSong, "", "After"}});
    request.verify = c.verify;
    RecordingObserver observer;
    observer.on_step = [&](int call) {
      if (c.on_step) c.on_step(out.path(), call);
    };
    const ExportSummary summary = DeviceFileExporter(device_->get(), &observer).Run(request);
    if (c.reason.empty()) {
      EXPECT_TRUE(summary.failures.empty());
      EXPECT_EQ(ListTree(out.path()), (std::vector<std::string>{"After.mp3", "Big.m4a"}));
      EXPECT_EQ(ReadFile(out.Sub("Big.m4a")), ReadFile(DevicePath(kLarge)));
      continue;
    }
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(summary.failures[0].title, "Big");
    EXPECT_EQ(std::string(summary.failures[0].reason.utf8_str()), c.reason);
    EXPECT_EQ(ListTree(out.path()), std::vector<std::string>{"After.mp3"});
  }
}

}  // namespace
