// The check of an export folder before the first copy: one message naming
// the folder and the reason for a folder that cannot be used, and the
// limits of the disk it is on.
#include "export/export_destination_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "export/device_file_exporter.h"
#include "export_fixture.h"
#include "fuse_volume.h"
#include "missing_prerequisite.h"
#include "temp_dir.h"

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

// A request for files of the given sizes into folder.
void SizedRequest(ExportCatalogInfo& request, const std::string& folder,
                  const std::vector<uint64_t>& sizes) {
  std::vector<ItemSpec> items;
  for (size_t i = 0; i < sizes.size(); ++i) {
    items.push_back({"Music/F00/" + std::to_string(i) + ".mp3", "", "Song " + std::to_string(i)});
  }
  FillRequest(request, folder, items);
  for (size_t i = 0; i < sizes.size(); ++i) request.item_list.Item(i).size = sizes[i];
}

std::string Text(const wxString& text) { return text.utf8_string(); }

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TEST(ExportDestinationCheck, FoldersThatCannotBeUsedGiveOneMessage) {
  const struct Case {
    const char* what;
    FuseVolume::Kind kind;
    std::vector<uint64_t> sizes;
    // The reason the message gives; "" for a usable folder.
    std::string reason;
  } cases[] = {
      {"read-only", FuseVolume::Kind::kReadOnlyTmpfs, {1000}, "read-only file system"},
      {"full", FuseVolume::Kind::kOneMegabyteTmpfs, {2 * kMiB, kMiB}, "no space left: 3."},
      {"room enough", FuseVolume::Kind::kOneMegabyteTmpfs, {100000, 200000}, ""},
      // 5 GiB cannot go to FAT32 whatever the room; the other file can.
      {"FAT32", FuseVolume::Kind::kFat32, {5 * (uint64_t{1} << 30), 1000}, ""},
      {"exFAT", FuseVolume::Kind::kExfat, {5 * kMiB}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    std::string missing;
    const std::string problems = FuseVolume::Run(
        c.kind, work.path(),
        [&c](const std::string& volume) -> std::string {
          const std::string folder = volume + "/Export/Music";
          ExportCatalogInfo request;
          SizedRequest(request, folder, c.sizes);
          const ExportDestinationCheck check(request);
          const std::string problem = Text(check.problem());
          if (c.reason.empty()) {
            if (!problem.empty()) return "unusable: " + problem;
            if (!IsFolder(folder)) return "the folder was not made";
          } else {
            const std::string start = "The export folder \"" + folder + "\" cannot be used: ";
            if (problem.compare(0, start.size() + c.reason.size(), start + c.reason) != 0 ||
                problem.find("Nothing was copied.") == std::string::npos) {
              return "message: " + problem;
            }
            // The folders it made for the export go with it.
            if (IsFolder(volume + "/Export")) return "the folder made was left behind";
          }
          const FileSystemLimits& limits = check.limits();
          if (c.kind == FuseVolume::Kind::kFat32) {
            if (limits.name != "FAT32" || !limits.dos_names || !limits.local_times)
              return "not known as FAT32: " + limits.name;
            if (Text(check.Refusal(0)) !=
                "The file is larger than a FAT32 disk takes (4 GB at most)")
              return "refusal: " + Text(check.Refusal(0));
            if (!check.Refusal(1).empty()) return "a small file refused";
          } else if (c.kind == FuseVolume::Kind::kExfat) {
            if (!limits.dos_names || limits.max_file_bytes != UINT64_MAX)
              return "exFAT's limits wrong";
          } else if (limits.dos_names || !check.Refusal(0).empty()) {
            return "tmpfs given DOS rules";
          }
          return "";
        },
        &missing);
    if (!missing.empty()) SKIP_FOR_MISSING(FuseVolume::Name(c.kind) + std::string(": ") + missing);
    EXPECT_EQ(problems, "");
  }
}

TEST(ExportDestinationCheck, MissingFoldersAreMadeAndAFileInTheWayIsNamed) {
  TempDir work;
  {
    ExportCatalogInfo request;
    SizedRequest(request, work.path() + "/a/b/c", {10});
    EXPECT_EQ(Text(ExportDestinationCheck(request).problem()), "");
    EXPECT_TRUE(IsFolder(work.path() + "/a/b/c"));
  }
  std::ofstream(work.path() + "/file") << "x";
  ExportCatalogInfo request;
  SizedRequest(request, work.path() + "/file/Music", {10});
  EXPECT_EQ(Text(ExportDestinationCheck(request).problem()),
            "The export folder \"" + work.path() +
                "/file/Music\" cannot be used: a part of its path is a file, not a folder. "
                "Nothing was copied.");
}

// With skip-existing, what is in the folder already needs no room.
TEST(ExportDestinationCheck, FilesAlreadyThereNeedNoRoom) {
  TempDir work;
  std::string missing;
  const std::string problems = FuseVolume::Run(
      FuseVolume::Kind::kOneMegabyteTmpfs, work.path(),
      [](const std::string& volume) -> std::string {
        const std::string there(600000, 'x');
        std::ofstream(volume + "/Song 0.mp3") << there;
        ExportCatalogInfo request;
        SizedRequest(request, volume, {there.size(), 300000});
        if (ExportDestinationCheck(request).problem().empty()) return "fits without skipping";
        request.skip_existing = true;
        return Text(ExportDestinationCheck(request).problem());
      },
      &missing);
  if (!missing.empty()) SKIP_FOR_MISSING(missing);
  EXPECT_EQ(problems, "");
}

// The export stops before the first copy, with the one message and no
// failure per item.
TEST(ExportDestinationCheck, AnExportIntoAnUnusableFolderCopiesNothing) {
  TempDir work;
  std::ofstream(work.path() + "/file") << "x";
  ExportCatalogInfo request;
  SizedRequest(request, work.path() + "/file/Music", {10, 20});
  RecordingObserver observer;
  const ExportSummary summary = DeviceFileExporter(nullptr, &observer).Run(request);
  EXPECT_NE(Text(summary.unusable_destination), "");
  EXPECT_TRUE(summary.failures.empty());
  EXPECT_TRUE(summary.written.empty());
  EXPECT_TRUE(observer.calls.empty());
}

TEST(FileSystemLimits, TimesAreComparedAsTheDiskKeepsThem) {
  const FileSystemLimits ordinary;
  const FileSystemLimits fat = FileSystemLimits::ForType(0x4d44, "");
  const struct {
    int64_t apart;
    bool ordinary_same;
    bool fat_same;
  } cases[] = {
      {0, true, true},         {1, true, true},
      {-1, true, true},        {2, false, false},
      {3600, false, true},     {-3601, false, true},
      {5400 + 1, false, true}, {3600 + 30, false, false},
      {86400, false, true},    {86400 + 900, false, false},
  };
  const int64_t wanted = 1700000000;
  for (const auto& c : cases) {
    EXPECT_EQ(ordinary.SameTime(wanted + c.apart, wanted), c.ordinary_same) << c.apart;
    EXPECT_EQ(fat.SameTime(wanted + c.apart, wanted), c.fat_same) << c.apart;
  }
}

TEST(FileSystemLimits, KnownFromTheStatfsTypeAndTheMountTable) {
  const struct {
    int64_t type;
    const char* mount_type;
    bool dos_names;
    uint64_t max_file_bytes;
  } cases[] = {
      {0xEF53, "ext4", false, UINT64_MAX},
      {0x4d44, "vfat", true, (uint64_t{4} << 30) - 1},
      {0x2011BAB0, "exfat", true, UINT64_MAX},
      {0x65735546, "fuse.fusefat", true, (uint64_t{4} << 30) - 1},
      {0x65735546, "fuseblk", true, UINT64_MAX},
      {0x65735546, "fuse.sshfs", false, UINT64_MAX},
  };
  for (const auto& c : cases) {
    const FileSystemLimits limits = FileSystemLimits::ForType(c.type, c.mount_type);
    EXPECT_EQ(limits.dos_names, c.dos_names) << c.mount_type;
    EXPECT_EQ(limits.max_file_bytes, c.max_file_bytes) << c.mount_type;
  }
}
