// Adding device folders: to the configuration file for good (its other
// lines kept, no folder twice, written whole or not at all) and for this
// run only.
#include <gtest/gtest.h>
#include <korv_device/device_folders.h>
#include <sys/stat.h>
#include <unistd.h>

#include "device_config.h"
#include "device_fixture.h"
#include "temp_dir.h"
#include "unprivileged_user.h"

namespace {

using korv::DeviceFolders;

const char kConfig[] =
    "# Phones of the family\n"
    "[devices]\n"
    "# copied by hand\n"
    "folders=/srv/phones/anna;/srv/phones/ben\n"
    "\n"
    "scan-mounts=false\n"
    "usb=false\n"
    "\n"
    "# slow on purpose\n"
    "[simulated slow]\n"
    "init-result=ready\n"
    "name=Slow One\n";

std::vector<std::string> FoldersIn(const std::string& file) {
  korv::DeviceConfig config;
  config.LoadFrom(file);
  EXPECT_TRUE(config.problems().empty());
  return config.folders();
}

// A folder the device list takes for an iOS device.
std::string DeviceFolder(const std::string& folder) {
  MakeDirs(folder + "/iTunes_Control/iTunes");
  return folder;
}

std::vector<std::string> ListedValues(korv::PodDeviceService* service) {
  plist_t list = service->GetDeviceList();
  std::vector<std::string> values;
  for (uint32_t i = 0; i < plist_array_get_size(list); ++i)
    values.push_back(Str(plist_array_get_item(list, i), "value"));
  plist_free(list);
  return values;
}

TEST(DeviceFoldersTest, AddingKeepsEveryOtherLineAndNeverListsAFolderTwice) {
  TempDir dir;
  const std::string file = dir.Sub("devices.conf");
  WriteFile(file, kConfig);
  const std::string phone = DeviceFolder(dir.Sub("phone"));
  std::string error;
  ASSERT_EQ(DeviceFolders::AddToConfig(file, phone, &error), DeviceFolders::Added::kAdded) << error;
  const std::string after = ReadFile(file);
  // Each line of the old file is still there, in its order.
  size_t at = 0;
  std::string old_text = kConfig;
  for (size_t start = 0, end; start < old_text.size(); start = end + 1) {
    end = old_text.find('\n', start);
    std::string line = old_text.substr(start, end - start);
    if (line.compare(0, 8, "folders=") == 0) continue;
    at = after.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << "\n---\n" << after;
  }
  EXPECT_EQ(FoldersIn(file),
            (std::vector<std::string>{"/srv/phones/anna", "/srv/phones/ben", phone}));
  korv::DeviceConfig config;
  config.LoadFrom(file);
  EXPECT_FALSE(config.scan_mounts());
  ASSERT_NE(config.FindSimulated("slow"), nullptr);
  EXPECT_EQ(config.FindSimulated("slow")->name, "Slow One");

  // The same folder again, spelt otherwise or through a link: left as it is.
  ASSERT_EQ(symlink(phone.c_str(), dir.Sub("link").c_str()), 0);
  for (const std::string& same : {phone, phone + "/", dir.Sub("./phone"), dir.Sub("link")}) {
    EXPECT_EQ(DeviceFolders::AddToConfig(file, same, &error), DeviceFolders::Added::kAlreadyListed)
        << same;
    EXPECT_EQ(ReadFile(file), after) << same;
  }
}

TEST(DeviceFoldersTest, NamesOfEveryKindComeBackAsTheyWereAndAreListed) {
  TempDir dir;
  const std::vector<std::string> folders = {
      DeviceFolder(dir.Sub("Anna's phone copy")),
      DeviceFolder(dir.Sub("Фото Анны/iPhone 12 ♫")),
      DeviceFolder(dir.Sub("a;b,c")),
      DeviceFolder(dir.Sub(" leading and trailing ")),
      DeviceFolder(dir.Sub("back\\slash=#[x]")),
  };
  WriteDeviceConfig("[devices]\nscan-mounts=false\nusb=false\n");
  const std::string file = DeviceFolders::ConfigFile();
  std::string error;
  for (const std::string& folder : folders)
    ASSERT_EQ(DeviceFolders::AddToConfig(file, folder, &error), DeviceFolders::Added::kAdded)
        << folder << ": " << error;
  EXPECT_EQ(FoldersIn(file), folders);
  korv::PodDeviceService* service = CreatePodDeviceService();
  EXPECT_EQ(ListedValues(service), folders);
  FreePodDeviceService(service);

  // A first run: the file and its folder are made.
  const std::string fresh = dir.Sub("config/korv-device/devices.conf");
  ASSERT_EQ(DeviceFolders::AddToConfig(fresh, folders[1], &error), DeviceFolders::Added::kAdded)
      << error;
  EXPECT_EQ(FoldersIn(fresh), std::vector<std::string>{folders[1]});
  // A name the UTF-8 file could not give back.
  EXPECT_EQ(DeviceFolders::AddToConfig(fresh, "/tmp/\xff\xfe", &error),
            DeviceFolders::Added::kFailed);
}

TEST(DeviceFoldersTest, AFileThatCannotBeReadOrWrittenIsReportedAndLeftAlone) {
  TempDir dir;
  const std::string phone = DeviceFolder(dir.Sub("phone"));
  std::string error;
  // Not a key file: never written over.
  const std::string broken = dir.Sub("broken.conf");
  WriteFile(broken, "folders=/a\n[devices\n");
  EXPECT_EQ(DeviceFolders::AddToConfig(broken, phone, &error), DeviceFolders::Added::kFailed);
  EXPECT_NE(error.find(broken), std::string::npos) << error;
  EXPECT_EQ(ReadFile(broken), "folders=/a\n[devices\n");

  // A configuration folder the user cannot write to (permissions bind
  // only an unprivileged user).
  const std::string locked = dir.Sub("locked");
  MakeDirs(locked);
  WriteFile(locked + "/devices.conf", kConfig);
  OpenToEveryone(dir.path());
  OpenToEveryone(locked);
  chmod((locked + "/devices.conf").c_str(), 0644);
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  EXPECT_EXIT(
      {
        DropToUnprivilegedUser();
        std::string reason;
        const auto added = DeviceFolders::AddToConfig(locked + "/devices.conf", phone, &reason);
        fprintf(stderr, "%s\n", reason.c_str());
        _exit(added == DeviceFolders::Added::kFailed && !reason.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  chmod(locked.c_str(), 0755);
  EXPECT_EQ(ReadFile(locked + "/devices.conf"), kConfig);
  EXPECT_EQ(ListFolder(locked), "devices.conf");  // no temporary file left
}

TEST(DeviceFoldersTest, ALinkedConfigurationStaysALink) {
  TempDir dir;
  const std::string real = dir.Sub("dotfiles/devices.conf");
  MakeDirs(dir.Sub("dotfiles"));
  WriteFile(real, kConfig);
  const std::string link = dir.Sub("devices.conf");
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  std::string error;
  ASSERT_EQ(DeviceFolders::AddToConfig(link, DeviceFolder(dir.Sub("phone")), &error),
            DeviceFolders::Added::kAdded);
  struct stat info;
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(FoldersIn(real).size(), 3u);
}

TEST(DeviceFoldersTest, InspectSaysWhatAFolderHolds) {
  TempDir dir;
  MakeDirs(dir.Sub("ipod/iPod_Control"));
  MakeDirs(dir.Sub("camera/DCIM"));
  MakeDirs(dir.Sub("phone/DCIM"));
  MakeDirs(dir.Sub("phone/PhotoData"));
  WriteFile(dir.Sub("file"), "x");
  const struct {
    std::string folder;
    DeviceFolders::Kind kind;
  } cases[] = {
      {dir.Sub("missing"), DeviceFolders::Kind::kMissing},
      {dir.Sub("file"), DeviceFolders::Kind::kMissing},
      {dir.path(), DeviceFolders::Kind::kNotDevice},
      {dir.Sub("camera"), DeviceFolders::Kind::kNotDevice},  // a memory card's DCIM alone
      {dir.Sub("ipod"), DeviceFolders::Kind::kIpod},
      {dir.Sub("phone"), DeviceFolders::Kind::kIos},
      {DeviceFolder(dir.Sub("copy")), DeviceFolders::Kind::kIos},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceFolders::Inspect(c.folder), c.kind) << c.folder;
}

TEST(DeviceFoldersTest, AFolderForThisRunIsListedOnceAndNeverWritten) {
  TempDir dir;
  const std::string phone = DeviceFolder(dir.Sub("sample"));
  WriteDeviceConfig("[devices]\nscan-mounts=false\nusb=false\n");
  DeviceFolders::AddForThisRun(phone);
  DeviceFolders::AddForThisRun(phone + "/");
  korv::PodDeviceService* service = CreatePodDeviceService();
  EXPECT_EQ(ListedValues(service), std::vector<std::string>{phone});
  // Also in the configuration: still one entry.
  WriteDeviceConfig("[devices]\nscan-mounts=false\nusb=false\nfolders=" + phone + "\n");
  EXPECT_EQ(ListedValues(service), std::vector<std::string>{phone});
  FreePodDeviceService(service);
  EXPECT_EQ(DeviceFolders::ForThisRun(), std::vector<std::string>{phone});
  EXPECT_EQ(ReadFile(DeviceFolders::ConfigFile()),
            "[devices]\nscan-mounts=false\nusb=false\nfolders=" + phone + "\n");
}

}  // namespace
