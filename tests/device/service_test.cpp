// The device list from the configuration file, and simulated devices that
// answer Init as a device on USB would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "device_fixture.h"
#include "isolated_user.h"
#include "temp_dir.h"

namespace {

class DeviceListTest : public testing::Test {
 protected:
  void SetUp() override { IsolateUserFolders(user_.path()); }

  // (type, value) of each entry.
  std::vector<std::pair<std::string, std::string>> List() {
    korv::PodDeviceService* service = CreatePodDeviceService();
    Tree list(service->GetDeviceList());
    FreePodDeviceService(service);
    std::vector<std::pair<std::string, std::string>> entries;
    EXPECT_EQ(plist_get_node_type(list.get()), PLIST_ARRAY);
    for (uint32_t i = 0; i < plist_array_get_size(list.get()); ++i) {
      plist_t entry = plist_array_get_item(list.get(), i);
      entries.emplace_back(Str(entry, "type"), Str(entry, "value"));
    }
    return entries;
  }

  TempDir user_;
  TempDir dir_;
};

TEST_F(DeviceListTest, ListsConfiguredDeviceFoldersOnceAndSkipsOthers) {
  ASSERT_TRUE(WriteFixture(dir_.Sub("phone"), {"--preset", "nothing"}));
  ASSERT_TRUE(WriteFixture(dir_.Sub("ipod"), {"--layout", "ipod", "--preset", "nothing"}));
  MakeDirs(dir_.Sub("camera-card/DCIM/100CANON"));  // a camera's card is not a device
  MakeDirs(dir_.Sub("plain"));
  ASSERT_EQ(symlink(dir_.Sub("phone").c_str(), dir_.Sub("phone-link").c_str()), 0);
  WriteDeviceConfig("[devices]\nscan-mounts=false\nusb=false\nfolders=" + dir_.Sub("phone") + ";" +
                    dir_.Sub("ipod") + ";" + dir_.Sub("camera-card") + ";" + dir_.Sub("plain") +
                    ";" + dir_.Sub("missing") + ";" + dir_.Sub("phone-link") + ";\n");
  using Entries = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(List(), (Entries{{"path", dir_.Sub("phone")}, {"path", dir_.Sub("ipod")}}));
}

TEST_F(DeviceListTest, NoConfigurationAndNoScanGiveAnEmptyList) {
  WriteDeviceConfig("[devices]\nscan-mounts=false\nusb=false\n");
  EXPECT_TRUE(List().empty());
}

TEST_F(DeviceListTest, SimulatedDevicesAnswerTheirInitResult) {
  WriteDeviceConfig(
      "[devices]\nscan-mounts=false\nusb=false\n"
      "[simulated gone]\ninit-result=no-device\n"
      "[simulated locked]\ninit-result=4\nname=Locked Phone\n"
      "[simulated untrusted]\ninit-result=failed\nawaiting-trust=true\n"
      "[simulated broken]\ninit-result=7\n"
      "[simulated odd]\ninit-result=sideways\n");
  using Entries = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(List(), (Entries{{"simulated", "gone"},
                             {"simulated", "locked"},
                             {"simulated", "untrusted"},
                             {"simulated", "broken"},
                             {"simulated", "odd"}}));
  const struct {
    const char* id;
    const char* type;
    int result;
    bool awaiting_trust;
  } cases[] = {
      {"gone", "simulated", korv::kInitNoDevice, false},
      {"locked", "simulated", korv::kInitLocked, false},
      {"untrusted", "simulated", korv::kInitFailed, true},
      {"broken", "simulated", 7, false},
      {"odd", "simulated", korv::kInitFailed, false},         // a value it cannot read
      {"vanished", "simulated", korv::kInitNoDevice, false},  // left the configuration
      {"x", "bluetooth", korv::kInitFailed, false},           // a kind it cannot open
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    OpenDevice device(c.id, c.type);
    ASSERT_NE(device.get(), nullptr);
    EXPECT_EQ(device->Init(dir_.Sub("work/database").c_str()), c.result);
    EXPECT_EQ(device->AwaitingTrust(), c.awaiting_trust);
    EXPECT_FALSE(Tree(device->GetMusicList(0, 0)));
    EXPECT_FALSE(device->ExportFile("DCIM/x.jpg", dir_.Sub("x").c_str(), nullptr, nullptr));
  }
}

TEST_F(DeviceListTest, AReadySimulatedDeviceReadsItsDatabaseFromTheWorkingFolder) {
  std::string phone = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(phone, {}));
  WriteDeviceConfig(
      "[devices]\nscan-mounts=false\nusb=false\n[simulated phone]\ninit-result=ready\nfolder=" +
      phone + "\nname=Simulated Phone\nproduct-type=iPad13,4\ninit-delay-ms=50\n");
  OpenDevice device("phone", "simulated");
  EXPECT_FALSE(Tree(device->GetMusicList(0, 0)));  // not open yet
  std::string database = dir_.Sub("work/database");
  // Copies left from an earlier opening: replaced, and a log the device no
  // longer has is not replayed into the new copy.
  MakeDirs(database);
  WriteFile(database + "/MediaLibrary.sqlitedb", "stale");
  WriteFile(database + "/MediaLibrary.sqlitedb-wal", "stale");
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(device->Init(database.c_str()), korv::kInitReady);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_TRUE(PathExists(database + "/MediaLibrary.sqlitedb"));
  EXPECT_FALSE(PathExists(database + "/MediaLibrary.sqlitedb-wal"));
  // The device's own database is no longer needed.
  RemoveTree(phone + "/iTunes_Control/iTunes");
  Tree music(device->GetMusicList(0, 0));
  ASSERT_TRUE(music);
  EXPECT_EQ(Uint(music.get(), "number"), 5u);
  Tree info(device->GetInfo());
  EXPECT_EQ(Str(info.get(), "DeviceName"), "Simulated Phone");
  EXPECT_EQ(Str(info.get(), "Type"), "iPad13,4");
  std::string target = dir_.Sub("IMG_0001.JPG");
  EXPECT_TRUE(device->ExportFile("DCIM/100APPLE/IMG_0001.JPG", target.c_str(), nullptr, nullptr));
  EXPECT_EQ(ReadFile(target), ReadFile(phone + "/DCIM/100APPLE/IMG_0001.JPG"));
}

TEST_F(DeviceListTest, AFolderThatIsNotADeviceAnswersWithAProblem) {
  MakeDirs(dir_.Sub("plain"));
  for (const std::string& folder : {dir_.Sub("plain"), dir_.Sub("missing")}) {
    OpenDevice device(folder);
    ASSERT_NE(device.get(), nullptr);
    EXPECT_EQ(device->Init(nullptr), korv::kInitReady);
    EXPECT_FALSE(Tree(device->GetMusicList(0, 0)));
    EXPECT_TRUE(Tree(device->GetInfo()));
    EXPECT_NE(Problems(device.get()), "");
  }
}

}  // namespace
