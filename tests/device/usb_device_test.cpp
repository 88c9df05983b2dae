// An iOS device on USB, end to end through libimobiledevice: usbmuxd,
// lockdownd and AFC are played by the stand-in over a fixture folder, so
// the transport runs as it would with a phone on the cable.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "device_fixture.h"
#include "isolated_user.h"
#include "standin_scoped_usbmuxd.h"
#include "standin_wire.h"
#include "temp_dir.h"

namespace {

std::string Text(plist_t node) { return node ? standin::PlistText(node) : std::string("(null)"); }

class UsbDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    IsolateUserFolders(user_.path());
    WriteDeviceConfig("[devices]\nscan-mounts=false\n");
    usbmuxd_.reset(new standin::ScopedUsbmuxd(dir_.Sub("usbmuxd")));
    ASSERT_TRUE(usbmuxd_->ready());
  }
  void TearDown() override { usbmuxd_.reset(); }
  // A phone written by the fixture tool, ready to be plugged in.
  standin::Device Phone(const std::vector<std::string>& fixture = {}) {
    standin::Device phone;
    phone.folder = dir_.Sub("phone");
    EXPECT_TRUE(WriteFixture(phone.folder, fixture));
    phone.TakeFactsFromFolder();
    return phone;
  }
  std::string Database() const { return dir_.Sub("work/database"); }

  TempDir user_;
  TempDir dir_;
  std::unique_ptr<standin::ScopedUsbmuxd> usbmuxd_;
};

TEST_F(UsbDeviceTest, ReadsEveryListAsTheSameFolderGivesIt) {
  // WAL mode: every row is still in the log, so a copy without its -wal
  // would list nothing.
  standin::Device phone = Phone({"--wal"});
  ASSERT_TRUE(PathExists(phone.folder + "/iTunes_Control/iTunes/MediaLibrary.sqlitedb-wal"));
  phone.capacity = 128000000000ull;
  phone.available = 100000000000ull;
  // lockdownd knows better than a file on the partition: facts unlike the
  // folder's DeviceInfo.plist show which one was taken.
  phone.name = "Lockdown's iPhone";
  phone.product_type = "iPhone15,3";
  phone.version = "18.0";
  phone.serial = "LOCKDOWN0001";
  usbmuxd_->Attach(phone);
  OpenDevice usb(phone.udid, "usb");
  ASSERT_EQ(usb->Init(Database().c_str()), korv::kInitReady) << Problems(usb.get());
  EXPECT_FALSE(usb->AwaitingTrust());
  EXPECT_TRUE(PathExists(Database() + "/MediaLibrary.sqlitedb"));
  EXPECT_GT(usbmuxd_->file_bytes_sent(), 0u);

  OpenDevice folder(phone.folder);
  for (const NamedList& list : kAllLists) {
    SCOPED_TRACE(list.name);
    Tree from_usb((usb.get()->*list.call)(0, 0));
    Tree from_folder((folder.get()->*list.call)(0, 0));
    ASSERT_TRUE(from_usb);
    EXPECT_EQ(Text(from_usb.get()), Text(from_folder.get()));
  }
  Tree music(usb->GetMusicList(0, 0));
  EXPECT_EQ(Uint(music.get(), "number"), 5u);

  // The facts lockdownd gives; the space its disk-usage domain gives.
  Tree info(usb->GetInfo());
  Tree folder_info(folder->GetInfo());
  const struct {
    const char* key;
    std::string lockdown;
  } facts[] = {{"DeviceName", phone.name},
               {"Type", phone.product_type},
               {"Version", phone.version},
               {"SerialNumber", phone.serial}};
  for (const auto& fact : facts) {
    EXPECT_EQ(Str(info.get(), fact.key), fact.lockdown);
    EXPECT_NE(Str(folder_info.get(), fact.key), fact.lockdown);
  }
  EXPECT_EQ(Uint(info.get(), "Catacity"), 128000000000ull) << Text(info.get());
  for (const char* kind : {"Audio", "Video", "Photos"})
    EXPECT_EQ(Text(plist_dict_get_item(info.get(), kind)),
              Text(plist_dict_get_item(folder_info.get(), kind)))
        << kind;
}

TEST_F(UsbDeviceTest, PicturesAreReadOverSeveralConnectionsAtOnce) {
  // Every answer takes a while, as over USB: the listing's file facts and
  // the pictures' dates are asked for side by side.
  standin::Device phone = Phone({"--preset", "empty", "--pictures", "40"});
  phone.answer_delay_us = 2000;
  usbmuxd_->Attach(phone);
  OpenDevice usb(phone.udid, "usb");
  ASSERT_EQ(usb->Init(Database().c_str()), korv::kInitReady) << Problems(usb.get());
  EXPECT_GT(usbmuxd_->most_afc_requests_at_once(), 1);
  OpenDevice folder(phone.folder);
  Tree from_usb(usb->GetCameraRollList(0, 0));
  Tree from_folder(folder->GetCameraRollList(0, 0));
  EXPECT_EQ(Uint(from_usb.get(), "number"), 40u);
  EXPECT_EQ(Text(from_usb.get()), Text(from_folder.get()));
}

TEST_F(UsbDeviceTest, InitAnswersWhatTheDeviceSays) {
  struct Case {
    const char* what;
    bool paired;
    const char* pair_error;
    const char* session_error;
    bool has_afc;
    int result;
    bool awaiting_trust;
    const char* problem;
  };
  const Case cases[] = {
      {"locked with a passcode", true, "", "PasswordProtected", true, korv::kInitLocked, false,
       "the device is locked with a passcode"},
      {"never trusted: asks now", false, "PairingDialogResponsePending", "", true,
       korv::kInitFailed, true, "waiting for the user to tap Trust"},
      {"Don't Trust was tapped", false, "UserDeniedPairing", "", true, korv::kInitFailed, false,
       "this computer was not trusted"},
      {"forgot this computer", true, "", "InvalidHostID", true, korv::kInitFailed, false,
       "the device does not know this computer"},
      {"no file service", true, "", "", false, korv::kInitFailed, false,
       "the device does not know the service"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standin::Device phone;
    phone.udid = "00008101-000000000000000" + std::to_string(&c - cases);
    phone.folder = c.has_afc ? dir_.path() : "";
    phone.paired = c.paired;
    phone.pair_error = c.pair_error;
    phone.session_error = c.session_error;
    usbmuxd_->Attach(phone);
    OpenDevice device(phone.udid, "usb");
    EXPECT_EQ(device->Init(Database().c_str()), c.result);
    EXPECT_EQ(device->AwaitingTrust(), c.awaiting_trust);
    EXPECT_EQ(device->TrustDenied(), std::string(c.pair_error) == "UserDeniedPairing");
    EXPECT_NE(Problems(device.get()).find(c.problem), std::string::npos) << Problems(device.get());
    EXPECT_FALSE(Tree(device->GetMusicList(0, 0)));
    EXPECT_FALSE(device->ExportFile("iTunes_Control/iTunes/MediaLibrary.sqlitedb",
                                    dir_.Sub("x").c_str(), nullptr, nullptr));
  }
  EXPECT_EQ(usbmuxd_->file_bytes_sent(), 0u);
}

TEST_F(UsbDeviceTest, ADevicePulledOutAnswersNoDeviceWhereverItWas) {
  standin::Device phone = Phone();
  // Between the list and Init.
  int id = usbmuxd_->Attach(phone);
  {
    OpenDevice device(phone.udid, "usb");
    usbmuxd_->Unplug(id);
    EXPECT_EQ(device->Init(Database().c_str()), korv::kInitNoDevice);
    EXPECT_NE(Problems(device.get()).find("not connected"), std::string::npos)
        << Problems(device.get());
  }
  // While its database is copied: nothing half read is listed.
  phone.fault_after = 1;
  usbmuxd_->Attach(phone);
  {
    OpenDevice device(phone.udid, "usb");
    EXPECT_EQ(device->Init(Database().c_str()), korv::kInitNoDevice);
    EXPECT_NE(Problems(device.get()).find("lost"), std::string::npos) << Problems(device.get());
    EXPECT_FALSE(Tree(device->GetMusicList(0, 0)));
    EXPECT_FALSE(Tree(device->GetCameraRollList(0, 0)));
  }
}

// Where the fixture tool's "Large File 1" is on the device.
std::string LargeFilePath(korv::PodDevice* device) {
  Tree music(device->GetMusicList(0, 0));
  std::vector<std::string> titles = Strings(Items(music.get()), "title");
  for (size_t i = 0; i < titles.size(); ++i)
    if (titles[i] == "Large File 1") return Strings(Items(music.get()), "path")[i];
  return std::string();
}

struct Unplugging {
  standin::Usbmuxd* usbmuxd;
  int id;
  int calls = 0;
};

// Pulls the device out at the first report of progress.
int UnplugAtFirstChunk(uint64_t, uint64_t, uint8_t, void* user) {
  Unplugging* unplugging = static_cast<Unplugging*>(user);
  if (unplugging->calls++ == 0) unplugging->usbmuxd->Unplug(unplugging->id);
  return 0;
}

TEST_F(UsbDeviceTest, ExportsCopyThroughAfcAndAPulledOutDeviceFailsThemAtOnce) {
  standin::Device phone = Phone({"--large-files", "1", "--large-size", "3145728"});
  int id = usbmuxd_->Attach(phone);
  OpenDevice device(phone.udid, "usb");
  ASSERT_EQ(device->Init(Database().c_str()), korv::kInitReady) << Problems(device.get());
  std::string large = LargeFilePath(device.get());
  ASSERT_FALSE(large.empty());

  TempDir out;
  std::string song = out.Sub("song.mp3");
  ASSERT_TRUE(device->ExportFile(large.c_str(), song.c_str(), nullptr, nullptr))
      << Problems(device.get());
  EXPECT_EQ(ReadFile(song), ReadFile(phone.folder + "/" + large));
  std::string book = out.Sub("Alice.epub");
  ASSERT_TRUE(device->ExportDirectory("Books/Alice.epub", book.c_str())) << Problems(device.get());
  EXPECT_EQ(ListTree(book), ListTree(phone.folder + "/Books/Alice.epub"));
  EXPECT_EQ(ReadFile(book + "/OEBPS/content.opf"),
            ReadFile(phone.folder + "/Books/Alice.epub/OEBPS/content.opf"));
  std::string packed = out.Sub("Moby.epub");
  ASSERT_TRUE(device->ExportDirectory("Books/Moby Dick.epub", packed.c_str()))
      << Problems(device.get());
  EXPECT_EQ(ReadFile(packed + "/mimetype"), "application/epub+zip");

  // Pulled out in the middle of a file: the copy fails, nothing is left,
  // and every later export fails without waiting for the device.
  Unplugging unplugging{usbmuxd_.get(), id};
  std::string cut = out.Sub("cut.mp3");
  EXPECT_FALSE(device->ExportFile(large.c_str(), cut.c_str(), UnplugAtFirstChunk, &unplugging));
  EXPECT_EQ(errno, ENODEV);
  EXPECT_EQ(unplugging.calls, 1);
  EXPECT_FALSE(PathExists(cut));
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(device->ExportFile(large.c_str(), cut.c_str(), nullptr, nullptr));
  EXPECT_FALSE(device->ExportDirectory("Books/Alice.epub", out.Sub("again.epub").c_str()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(PathExists(cut));
  EXPECT_FALSE(PathExists(out.Sub("again.epub")));
  EXPECT_NE(Problems(device.get()).find("lost"), std::string::npos) << Problems(device.get());
}

TEST_F(UsbDeviceTest, ADeviceThatStopsAnsweringFailsTheCopyInsteadOfHanging) {
  standin::Device phone =
      Phone({"--preset", "empty", "--large-files", "1", "--large-size", "3145728"});
  int id = usbmuxd_->Attach(phone);
  OpenDevice device(phone.udid, "usb");
  ASSERT_EQ(device->Init(Database().c_str()), korv::kInitReady) << Problems(device.get());
  std::string large = LargeFilePath(device.get());
  ASSERT_FALSE(large.empty());
  usbmuxd_->FaultAfter(id, 1 << 20, standin::Fault::kStall);
  TempDir out;
  // libimobiledevice gives up on a silent device after 30 seconds.
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(device->ExportFile(large.c_str(), out.Sub("song.mp3").c_str(), nullptr, nullptr));
  // Still plugged in: not gone, but silent.
  EXPECT_EQ(errno, ETIMEDOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  EXPECT_EQ(ListTree(out.path()), std::vector<std::string>{});
  // Then nothing more waits for it.
  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(device->ExportFile(large.c_str(), out.Sub("again.mp3").c_str(), nullptr, nullptr));
  EXPECT_EQ(errno, ETIMEDOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_NE(Problems(device.get()).find("stopped answering"), std::string::npos)
      << Problems(device.get());
  EXPECT_NE(Problems(device.get()).find("nothing more was read"), std::string::npos)
      << Problems(device.get());
}

// The stand-in's cable: two copies on two connections at once share its
// bandwidth, so the bytes of both take as long as over one.
TEST_F(UsbDeviceTest, TheBandwidthLimitHoldsForAllConnectionsTogether) {
  standin::Device phone =
      Phone({"--preset", "empty", "--large-files", "2", "--large-size", "1500000"});
  phone.bandwidth = 3000000;
  usbmuxd_->Attach(phone);
  OpenDevice device(phone.udid, "usb");
  ASSERT_EQ(device->Init(Database().c_str()), korv::kInitReady) << Problems(device.get());
  Tree music(device->GetMusicList(0, 0));
  const std::vector<std::string> paths = Strings(Items(music.get()), "path");
  ASSERT_EQ(paths.size(), 2u);

  TempDir out;
  const uint64_t sent_before = usbmuxd_->file_bytes_sent();
  const auto start = std::chrono::steady_clock::now();
  std::thread second([&] {
    EXPECT_TRUE(device->ExportFile(paths[1].c_str(), out.Sub("2").c_str(), nullptr, nullptr));
  });
  EXPECT_TRUE(device->ExportFile(paths[0].c_str(), out.Sub("1").c_str(), nullptr, nullptr));
  second.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const uint64_t sent = usbmuxd_->file_bytes_sent() - sent_before;
  EXPECT_EQ(sent, 3000000u);
  EXPECT_GE(usbmuxd_->most_afc_requests_at_once(), 2);
  // Never faster than the cable (the headers of the answers pass it too);
  // on a busy machine the stand-in itself may be slower.
  const double rate = sent / seconds;
  EXPECT_LE(rate, phone.bandwidth * 1.01) << seconds << " s";
  EXPECT_GE(rate, phone.bandwidth * 0.5) << seconds << " s";
}

}  // namespace

// A thumbnail needs a picture's head only: a ranged read over AFC sends
// that range and no more, from anywhere in the file.
TEST_F(UsbDeviceTest, ARangedReadSendsOnlyTheRangeAskedFor) {
  standin::Device phone = Phone({"--large-files", "1", "--large-size", "3145728"});
  usbmuxd_->Attach(phone);
  OpenDevice device(phone.udid, "usb");
  ASSERT_EQ(device->Init(Database().c_str()), korv::kInitReady) << Problems(device.get());
  const std::string large = LargeFilePath(device.get());
  ASSERT_FALSE(large.empty());
  const std::string whole = ReadFile(phone.folder + "/" + large);
  ASSERT_EQ(whole.size(), 3145728u);

  struct Case {
    uint64_t offset;
    uint64_t length;
    int64_t expected;  // bytes answered, -1 for a failure
  } cases[] = {
      {0, 65536, 65536},           // the head
      {1000000, 4096, 4096},       // from the middle
      {3145728 - 100, 4096, 100},  // short at the end
      {3145728 + 10, 4096, 0},     // past the end: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    std::string buffer(c.length, '\0');
    const uint64_t sent_before = usbmuxd_->file_bytes_sent();
    const int64_t got = device->ReadFileRange(large.c_str(), c.offset, &buffer[0], c.length);
    ASSERT_EQ(got, c.expected) << Problems(device.get());
    EXPECT_EQ(buffer.substr(0, got), whole.substr(std::min<uint64_t>(c.offset, whole.size()), got));
    EXPECT_EQ(usbmuxd_->file_bytes_sent() - sent_before, static_cast<uint64_t>(got));
  }
  std::string buffer(16, '\0');
  EXPECT_EQ(device->ReadFileRange("DCIM/none.JPG", 0, &buffer[0], 16), -1);
  EXPECT_EQ(device->ReadFileRange("../outside", 0, &buffer[0], 16), -1);
}
