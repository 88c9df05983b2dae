// What every transport promises through FileAccess, the same cases for a
// device folder, for AFC through libimobiledevice to the stand-in device
// and, when an iOS device is on USB, for AFC to it. On a device the cases
// write a scratch folder at the top of its media partition and remove it
// again at the end.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "afc_file_access.h"
#include "device_fixture.h"
#include "folder_file_access.h"
#include "standin_scoped_usbmuxd.h"
#include "temp_dir.h"
#include "usb_connection.h"

namespace {

// A device to run the cases on: its FileAccess, and a way to put files on
// it below a scratch folder of its own.
class Target {
 public:
  virtual ~Target() {}
  virtual korv::FileAccess& files() = 0;
  virtual bool MakeFolder(const std::string& path) = 0;
  virtual bool PutFile(const std::string& path, const std::string& data) = 0;
  // A path of the scratch folder as the device sees it.
  std::string Path(const std::string& relative) const {
    return base_.empty() ? relative : relative.empty() ? base_ : base_ + "/" + relative;
  }

 protected:
  std::string base_;
};

class FolderTarget : public Target {
 public:
  FolderTarget() : files_(root_.path()) {}
  korv::FileAccess& files() override { return files_; }
  bool MakeFolder(const std::string& path) override {
    MakeDirs(root_.Sub(path));
    return true;
  }
  bool PutFile(const std::string& path, const std::string& data) override {
    WriteFile(root_.Sub(path), data);
    return true;
  }

 private:
  TempDir root_;
  korv::FolderFileAccess files_;
};

// AFC to the stand-in device, over a folder the cases write directly.
class StandInTarget : public Target {
 public:
  StandInTarget() : usbmuxd_(dir_.Sub("usbmuxd")) {
    standin::Device phone;
    phone.folder = dir_.Sub("media");
    // Answers shorter than asked for, of odd sizes, as a device may give:
    // a read goes on until it has what it wants or the file ends.
    phone.read_caps = {100000, 4099, 65537, 777};
    MakeDirs(phone.folder);
    usbmuxd_.Attach(phone);
    std::unique_ptr<korv::UsbConnection> connection;
    korv::UsbError error = korv::UsbConnection::Open(phone.udid, false, 4, &connection);
    EXPECT_TRUE(connection) << error.message;
    if (connection) files_.reset(new korv::AfcFileAccess(std::move(connection)));
  }
  ~StandInTarget() override { files_.reset(); }
  bool opened() const { return files_ != nullptr; }
  korv::FileAccess& files() override { return *files_; }
  bool MakeFolder(const std::string& path) override {
    MakeDirs(dir_.Sub("media/" + path));
    return true;
  }
  bool PutFile(const std::string& path, const std::string& data) override {
    WriteFile(dir_.Sub("media/" + path), data);
    return true;
  }

 private:
  TempDir dir_;
  standin::ScopedUsbmuxd usbmuxd_;
  std::unique_ptr<korv::AfcFileAccess> files_;
};

// Can only be tried with a device attached and trusting this computer.
class AfcTarget : public Target {
 public:
  // The first device usbmuxd lists that opens; null, with the reason,
  // otherwise.
  static std::unique_ptr<AfcTarget> Open(std::string* why) {
    std::vector<korv::DeviceEntry> devices = korv::UsbConnection::List();
    if (devices.empty()) {
      *why = "no iOS device on USB (usbmuxd lists none): the AFC cases did not run";
      return nullptr;
    }
    for (const korv::DeviceEntry& device : devices) {
      std::unique_ptr<korv::UsbConnection> connection;
      korv::UsbError error = korv::UsbConnection::Open(device.value, false, 4, &connection);
      if (!connection) {
        *why = device.value + " did not open (" + error.message +
               "): unlock it and trust this computer to run the AFC cases";
        continue;
      }
      return std::unique_ptr<AfcTarget>(new AfcTarget(std::move(connection)));
    }
    return nullptr;
  }
  ~AfcTarget() override { afc_remove_path_and_contents(afc_, ("/" + base_).c_str()); }
  korv::FileAccess& files() override { return *files_; }
  // Level by level: whether AFC makes the folders above is not promised.
  bool MakeFolder(const std::string& path) override {
    for (size_t end = 0; end != std::string::npos;) {
      end = path.find('/', end + 1);
      std::string folder = "/" + Path(path.substr(0, end));
      afc_error_t error = afc_make_directory(afc_, folder.c_str());
      if (error != AFC_E_SUCCESS && error != AFC_E_OBJECT_EXISTS) return false;
    }
    return true;
  }
  bool PutFile(const std::string& path, const std::string& data) override {
    uint64_t handle = 0;
    if (afc_file_open(afc_, ("/" + Path(path)).c_str(), AFC_FOPEN_WRONLY, &handle) != AFC_E_SUCCESS)
      return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < data.size()) {
      uint32_t written = 0;
      uint32_t piece = static_cast<uint32_t>(std::min<size_t>(data.size() - done, 1 << 16));
      ok = afc_file_write(afc_, handle, data.data() + done, piece, &written) == AFC_E_SUCCESS &&
           written > 0;
      done += written;
    }
    return afc_file_close(afc_, handle) == AFC_E_SUCCESS && ok;
  }

 private:
  explicit AfcTarget(std::unique_ptr<korv::UsbConnection> connection)
      : afc_(connection->afc().front()) {
    base_ = "Tabferro-test-" + std::to_string(getpid());
    files_.reset(new korv::AfcFileAccess(std::move(connection)));
    afc_make_directory(afc_, ("/" + base_).c_str());
  }
  afc_client_t afc_;
  std::unique_ptr<korv::AfcFileAccess> files_;
};

// Three whole chunks of the copy and a few bytes.
const size_t kSongSize = 3 * (1 << 20) + 123;

std::string Pattern(size_t size) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
  return data;
}

struct Progress {
  uint64_t total = 0;
  std::vector<uint64_t> done;
  std::vector<int> states;
  int stop_after = -1;  // calls before answering -1
};

int Record(uint64_t total, uint64_t done, uint8_t state, void* user) {
  Progress* p = static_cast<Progress*>(user);
  p->total = total;
  p->done.push_back(done);
  p->states.push_back(state);
  return p->stop_after >= 0 && static_cast<int>(p->done.size()) > p->stop_after ? -1 : 0;
}

class FileAccessContractTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "folder") {
      target_.reset(new FolderTarget);
    } else if (GetParam() == "standin") {
      StandInTarget* standin = new StandInTarget;
      target_.reset(standin);
      ASSERT_TRUE(standin->opened());
    } else {
      std::string why;
      target_ = AfcTarget::Open(&why);
      if (!target_) GTEST_SKIP() << why;
    }
    Target& t = *target_;
    ASSERT_TRUE(t.MakeFolder("Music/F00"));
    ASSERT_TRUE(t.MakeFolder("Music/F01"));
    ASSERT_TRUE(t.MakeFolder("Books/\xC3\x84pfel.epub"));
    ASSERT_TRUE(t.PutFile("Music/F00/song.mp3", song_));
    ASSERT_TRUE(t.PutFile("Music/F00/empty.m4a", ""));
    ASSERT_TRUE(t.PutFile("Books/\xC3\x84pfel.epub/mimetype", "application/epub+zip"));
    ASSERT_TRUE(t.PutFile("notes.txt", "hello\n"));
  }

  korv::FileAccess& files() { return target_->files(); }
  std::string P(const std::string& relative) const { return target_->Path(relative); }

  // Where copies go: a folder on the file system of the test's folders and,
  // when there is one, a folder on another (the copy cannot stay in the
  // kernel there and reads and writes).
  std::vector<std::string> Destinations() {
    std::vector<std::string> folders = {out_.path()};
    struct stat here, shm;
    if (stat(out_.path().c_str(), &here) == 0 && stat("/dev/shm", &shm) == 0 &&
        here.st_dev != shm.st_dev) {
      shm_.reset(new std::string("/dev/shm/tabferro-contract-" + std::to_string(getpid())));
      MakeDirs(*shm_);
      folders.push_back(*shm_);
    }
    return folders;
  }
  void TearDown() override {
    if (shm_) RemoveTree(*shm_);
  }

  std::unique_ptr<Target> target_;
  const std::string song_ = Pattern(kSongSize);
  TempDir out_;
  std::unique_ptr<std::string> shm_;
};

TEST_P(FileAccessContractTest, StatAndListFolders) {
  korv::FileInfo info;
  ASSERT_TRUE(files().Stat(P("notes.txt"), &info));
  EXPECT_FALSE(info.is_dir);
  EXPECT_EQ(info.size, 6u);
  EXPECT_GT(info.mtime, 0);
  EXPECT_TRUE(files().IsDir(P("")));
  EXPECT_TRUE(files().IsDir(P("Music/F01")));
  EXPECT_FALSE(files().IsFile(P("Music")));
  EXPECT_FALSE(files().IsDir(P("notes.txt")));
  EXPECT_FALSE(files().Stat(P("missing.txt"), &info));
  // The same path written in other ways.
  EXPECT_TRUE(files().IsFile("/" + P("Music//F00/./song.mp3")));
  EXPECT_TRUE(files().IsFile(P("Books/\xC3\x84pfel.epub/mimetype")));

  std::vector<korv::FolderEntry> entries;
  ASSERT_TRUE(files().ListFolder(P("Music/F00"), &entries));
  ASSERT_EQ(entries.size(), 2u);  // sorted, without "." and ".."
  EXPECT_EQ(entries[0].name, "empty.m4a");
  EXPECT_EQ(entries[0].info.size, 0u);
  EXPECT_EQ(entries[1].name, "song.mp3");
  EXPECT_EQ(entries[1].info.size, kSongSize);
  EXPECT_FALSE(entries[1].info.is_dir);
  ASSERT_TRUE(files().ListFolder(P(""), &entries));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Books");
  EXPECT_TRUE(entries[0].info.is_dir);
  EXPECT_EQ(entries[2].name, "notes.txt");
  EXPECT_TRUE(files().ListFolder(P("Music/F01"), &entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(files().ListFolder(P("missing"), &entries));
  EXPECT_FALSE(files().ListFolder(P("notes.txt"), &entries));
}

TEST_P(FileAccessContractTest, ReadFileReadsWholeFilesOrTheirStart) {
  std::string data = "unchanged";
  const struct {
    const char* path;
    uint64_t max;
    bool ok;
    std::string expected;
  } cases[] = {
      {"notes.txt", 1000, true, "hello\n"},
      {"notes.txt", 3, true, "hel"},
      {"Music/F00/empty.m4a", 1000, true, ""},
      {"Music/F00/song.mp3", 100, true, song_.substr(0, 100)},
      {"Music/F00/song.mp3", 256ull << 20, true, song_},  // far more than there is
      {"missing.txt", 1000, false, ""},
      {"Music", 1000, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.max));
    EXPECT_EQ(files().ReadFile(P(c.path), c.max, &data), c.ok);
    if (c.ok) {
      EXPECT_EQ(data.size(), c.expected.size());
      EXPECT_TRUE(data == c.expected);
    }
  }
}

TEST_P(FileAccessContractTest, ReadRangeReadsWhatLiesInTheRange) {
  std::string data = "unchanged";
  const struct {
    const char* path;
    uint64_t offset;
    uint64_t length;
    bool ok;
    std::string expected;
  } cases[] = {
      {"Music/F00/song.mp3", 0, 100, true, song_.substr(0, 100)},
      {"Music/F00/song.mp3", (1 << 20) - 10, 20, true, song_.substr((1 << 20) - 10, 20)},
      {"Music/F00/song.mp3", 7, (2 << 20) + 5, true, song_.substr(7, (2 << 20) + 5)},
      {"Music/F00/song.mp3", kSongSize - 50, 1000, true, song_.substr(kSongSize - 50)},
      {"Music/F00/song.mp3", kSongSize, 10, true, ""},
      {"Music/F00/song.mp3", kSongSize + 4096, 10, true, ""},
      {"notes.txt", 2, 0, true, ""},
      {"notes.txt", 0, 256ull << 20, true, "hello\n"},  // far more than there is
      {"Music/F00/empty.m4a", 0, 10, true, ""},
      {"missing.txt", 0, 10, false, ""},
      {"Music", 0, 10, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.offset) + "+" +
                 std::to_string(c.length));
    EXPECT_EQ(files().ReadRange(P(c.path), c.offset, c.length, &data), c.ok);
    if (c.ok) {
      EXPECT_EQ(data.size(), c.expected.size());
      EXPECT_TRUE(data == c.expected);
    }
  }
}

TEST_P(FileAccessContractTest, CopiesReportEveryChunkAndTheEnd) {
  for (const std::string& folder : Destinations()) {
    SCOPED_TRACE(folder);
    Progress progress;
    std::string target = folder + "/song.mp3";
    ASSERT_TRUE(files().CopyToLocal(P("Music/F00/song.mp3"), target, Record, &progress));
    EXPECT_TRUE(ReadFile(target) == song_);
    EXPECT_EQ(progress.total, kSongSize);
    ASSERT_GE(progress.states.size(), 5u);  // four chunks, then the end
    for (size_t i = 0; i + 1 < progress.states.size(); ++i) {
      EXPECT_EQ(progress.states[i], 0);
      EXPECT_LE(progress.done[i], progress.done[i + 1]);
    }
    EXPECT_EQ(progress.states.back(), 1);
    EXPECT_EQ(progress.done.back(), kSongSize);

    // Whoever asks sees the bytes as they pass; the copy has the device
    // file's time.
    std::string seen;
    const std::string watched = folder + "/watched.mp3";
    ASSERT_TRUE(files().CopyToLocal(P("Music/F00/song.mp3"), watched, nullptr, &seen,
                                    [](const void* data, uint64_t size, void* user) {
                                      static_cast<std::string*>(user)->append(
                                          static_cast<const char*>(data), size);
                                    }));
    EXPECT_TRUE(seen == song_);
    EXPECT_TRUE(ReadFile(watched) == song_);
    korv::FileInfo info;
    ASSERT_TRUE(files().Stat(P("Music/F00/song.mp3"), &info));
    struct stat copied;
    ASSERT_EQ(stat(watched.c_str(), &copied), 0);
    EXPECT_EQ(copied.st_mtime, info.mtime);

    // An empty file, and no callback.
    Progress empty;
    ASSERT_TRUE(
        files().CopyToLocal(P("Music/F00/empty.m4a"), folder + "/empty.m4a", Record, &empty));
    EXPECT_TRUE(PathExists(folder + "/empty.m4a"));
    EXPECT_EQ(empty.states, std::vector<int>{1});
    EXPECT_TRUE(files().CopyToLocal(P("notes.txt"), folder + "/notes.txt", nullptr, nullptr));
    EXPECT_EQ(ReadFile(folder + "/notes.txt"), "hello\n");
    // A path written with a leading "/" is the same path.
    EXPECT_TRUE(files().CopyToLocal("/" + P("notes.txt"), folder + "/slash.txt", nullptr, nullptr));
    EXPECT_EQ(ReadFile(folder + "/slash.txt"), "hello\n");
  }
}

TEST_P(FileAccessContractTest, AFailedOrStoppedCopyLeavesNothingAndHarmsNoFile) {
  for (const std::string& folder : Destinations()) {
    SCOPED_TRACE(folder);
    for (int stop_after : {0, 2}) {
      Progress progress;
      progress.stop_after = stop_after;
      std::string target = folder + "/stopped.mp3";
      EXPECT_FALSE(files().CopyToLocal(P("Music/F00/song.mp3"), target, Record, &progress));
      EXPECT_FALSE(PathExists(target));
      EXPECT_EQ(progress.states.back(), 0);  // no "finished" after a stop
    }
    // A file already there is neither replaced nor removed.
    std::string kept = folder + "/kept.mp3";
    WriteFile(kept, "the user's own file");
    EXPECT_FALSE(files().CopyToLocal(P("Music/F00/song.mp3"), kept, nullptr, nullptr));
    EXPECT_EQ(ReadFile(kept), "the user's own file");

    errno = 0;
    EXPECT_FALSE(files().CopyToLocal(P("missing.mp3"), folder + "/missing.mp3", nullptr, nullptr));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(files().CopyToLocal(P("Music"), folder + "/folder", nullptr, nullptr));
    EXPECT_FALSE(files().CopyToLocal(P("notes.txt"), folder + "/no/such/folder", nullptr, nullptr));
    EXPECT_EQ(ListFolder(folder), "kept.mp3");
  }
}

TEST_P(FileAccessContractTest, PathsThatWouldLeaveTheDeviceAreRefused) {
  const std::string refused[] = {
      "..",
      "../notes.txt",
      P("Music/../notes.txt"),
      P("Music/F00/../../notes.txt"),
      "/../" + P("notes.txt"),
  };
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    korv::FileInfo info;
    std::vector<korv::FolderEntry> entries;
    std::string data;
    EXPECT_FALSE(files().Stat(path, &info));
    EXPECT_FALSE(files().ListFolder(path, &entries));
    EXPECT_FALSE(files().ReadFile(path, 100, &data));
    EXPECT_FALSE(files().ReadRange(path, 0, 100, &data));
    EXPECT_FALSE(files().CopyToLocal(path, out_.Sub("x"), nullptr, nullptr));
    EXPECT_FALSE(PathExists(out_.Sub("x")));
  }
  // The root is no file to copy.
  EXPECT_FALSE(files().CopyToLocal("/", out_.Sub("root"), nullptr, nullptr));
  EXPECT_FALSE(PathExists(out_.Sub("root")));
}

TEST_P(FileAccessContractTest, ACopyAndListReadsMayRunAtOnce) {
  std::string target = out_.Sub("song.mp3");
  bool copied = false;
  std::thread copy(
      [&] { copied = files().CopyToLocal(P("Music/F00/song.mp3"), target, nullptr, nullptr); });
  size_t listed = 0;
  for (int i = 0; i < 20; ++i) {
    std::vector<korv::FolderEntry> entries;
    std::string data;
    if (files().ListFolder(P("Music/F00"), &entries) && entries.size() == 2 &&
        files().ReadFile(P("notes.txt"), 100, &data) && data == "hello\n")
      ++listed;
  }
  copy.join();
  EXPECT_TRUE(copied);
  EXPECT_TRUE(ReadFile(target) == song_);
  EXPECT_EQ(listed, 20u);
}

INSTANTIATE_TEST_SUITE_P(Transports, FileAccessContractTest,
                         testing::Values("folder", "standin", "device"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
