// The parts of the USB transport that need no device: what each error of
// libimobiledevice means, which entries the device list keeps, the mount
// table, and a machine without usbmuxd. The transport end to end is in
// usb_device_test.
#include <errno.h>
#include <gtest/gtest.h>
#include <korv_device/mount_table.h>
#include <libimobiledevice/afc.h>
#include <libimobiledevice/libimobiledevice.h>
#include <libimobiledevice/lockdown.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <set>

#include "device_fixture.h"
#include "isolated_user.h"
#include "list_once_rule.h"
#include "standin_scoped_usbmuxd.h"
#include "temp_dir.h"
#include "usb_connection.h"
#include "usb_error_table.h"

namespace {

// Every error that libimobiledevice 1.3 declares for the three services.
const int kDeviceErrors[] = {
    IDEVICE_E_SUCCESS,         IDEVICE_E_INVALID_ARG, IDEVICE_E_UNKNOWN_ERROR, IDEVICE_E_NO_DEVICE,
    IDEVICE_E_NOT_ENOUGH_DATA, IDEVICE_E_SSL_ERROR,   IDEVICE_E_TIMEOUT};
const int kLockdownErrors[] = {LOCKDOWN_E_SUCCESS,
                               LOCKDOWN_E_INVALID_ARG,
                               LOCKDOWN_E_INVALID_CONF,
                               LOCKDOWN_E_PLIST_ERROR,
                               LOCKDOWN_E_PAIRING_FAILED,
                               LOCKDOWN_E_SSL_ERROR,
                               LOCKDOWN_E_DICT_ERROR,
                               LOCKDOWN_E_RECEIVE_TIMEOUT,
                               LOCKDOWN_E_MUX_ERROR,
                               LOCKDOWN_E_NO_RUNNING_SESSION,
                               LOCKDOWN_E_INVALID_RESPONSE,
                               LOCKDOWN_E_MISSING_KEY,
                               LOCKDOWN_E_MISSING_VALUE,
                               LOCKDOWN_E_GET_PROHIBITED,
                               LOCKDOWN_E_SET_PROHIBITED,
                               LOCKDOWN_E_REMOVE_PROHIBITED,
                               LOCKDOWN_E_IMMUTABLE_VALUE,
                               LOCKDOWN_E_PASSWORD_PROTECTED,
                               LOCKDOWN_E_USER_DENIED_PAIRING,
                               LOCKDOWN_E_PAIRING_DIALOG_RESPONSE_PENDING,
                               LOCKDOWN_E_MISSING_HOST_ID,
                               LOCKDOWN_E_INVALID_HOST_ID,
                               LOCKDOWN_E_SESSION_ACTIVE,
                               LOCKDOWN_E_SESSION_INACTIVE,
                               LOCKDOWN_E_MISSING_SESSION_ID,
                               LOCKDOWN_E_INVALID_SESSION_ID,
                               LOCKDOWN_E_MISSING_SERVICE,
                               LOCKDOWN_E_INVALID_SERVICE,
                               LOCKDOWN_E_SERVICE_LIMIT,
                               LOCKDOWN_E_MISSING_PAIR_RECORD,
                               LOCKDOWN_E_SAVE_PAIR_RECORD_FAILED,
                               LOCKDOWN_E_INVALID_PAIR_RECORD,
                               LOCKDOWN_E_INVALID_ACTIVATION_RECORD,
                               LOCKDOWN_E_MISSING_ACTIVATION_RECORD,
                               LOCKDOWN_E_SERVICE_PROHIBITED,
                               LOCKDOWN_E_ESCROW_LOCKED,
                               LOCKDOWN_E_PAIRING_PROHIBITED_OVER_THIS_CONNECTION,
                               LOCKDOWN_E_FMIP_PROTECTED,
                               LOCKDOWN_E_MC_PROTECTED,
                               LOCKDOWN_E_MC_CHALLENGE_REQUIRED,
                               LOCKDOWN_E_UNKNOWN_ERROR};
const int kAfcErrors[] = {AFC_E_SUCCESS,
                          AFC_E_UNKNOWN_ERROR,
                          AFC_E_OP_HEADER_INVALID,
                          AFC_E_NO_RESOURCES,
                          AFC_E_READ_ERROR,
                          AFC_E_WRITE_ERROR,
                          AFC_E_UNKNOWN_PACKET_TYPE,
                          AFC_E_INVALID_ARG,
                          AFC_E_OBJECT_NOT_FOUND,
                          AFC_E_OBJECT_IS_DIR,
                          AFC_E_PERM_DENIED,
                          AFC_E_SERVICE_NOT_CONNECTED,
                          AFC_E_OP_TIMEOUT,
                          AFC_E_TOO_MUCH_DATA,
                          AFC_E_END_OF_DATA,
                          AFC_E_OP_NOT_SUPPORTED,
                          AFC_E_OBJECT_EXISTS,
                          AFC_E_OBJECT_BUSY,
                          AFC_E_NO_SPACE_LEFT,
                          AFC_E_OP_WOULD_BLOCK,
                          AFC_E_IO_ERROR,
                          AFC_E_OP_INTERRUPTED,
                          AFC_E_OP_IN_PROGRESS,
                          AFC_E_INTERNAL_ERROR,
                          AFC_E_MUX_ERROR,
                          AFC_E_NO_MEM,
                          AFC_E_NOT_ENOUGH_DATA,
                          AFC_E_DIR_NOT_EMPTY};

template <size_t N>
void ExpectEveryErrorMapped(const int (&codes)[N], korv::UsbError (*map)(int),
                            const char* service) {
  std::set<int> results = {korv::kInitReady, korv::kInitFailed, korv::kInitNoDevice,
                           korv::kInitLocked};
  for (int code : codes) {
    SCOPED_TRACE(std::string(service) + " " + std::to_string(code));
    korv::UsbError error = map(code);
    EXPECT_TRUE(error.known);
    EXPECT_EQ(error.message.compare(0, strlen(service) + 2, std::string(service) + ": "), 0)
        << error.message;
    EXPECT_GT(error.message.size(), strlen(service) + 2);
    EXPECT_TRUE(results.count(error.init_result));
    EXPECT_EQ(error.init_result == korv::kInitReady, code == 0);
    EXPECT_EQ(error.error_number == 0, code == 0);
  }
  // A code of a later libimobiledevice still fails, and says its number.
  korv::UsbError later = map(-12345);
  EXPECT_FALSE(later.known);
  EXPECT_EQ(later.init_result, korv::kInitFailed);
  EXPECT_NE(later.message.find("-12345"), std::string::npos);
}

TEST(UsbErrorTableTest, EveryDeclaredErrorHasItsOwnRow) {
  ExpectEveryErrorMapped(kDeviceErrors, korv::UsbErrorTable::ForDevice, "usbmuxd");
  ExpectEveryErrorMapped(kLockdownErrors, korv::UsbErrorTable::ForLockdown, "lockdownd");
  ExpectEveryErrorMapped(kAfcErrors, korv::UsbErrorTable::ForAfc, "AFC");
}

TEST(UsbErrorTableTest, TheAnswersTheProgramAndTheExportActOn) {
  using korv::UsbErrorTable;
  const struct {
    const char* what;
    korv::UsbError error;
    int result;
    int error_number;
    bool trust;
    bool lost;
  } cases[] = {
      {"unplugged before Init", UsbErrorTable::ForDevice(IDEVICE_E_NO_DEVICE), korv::kInitNoDevice,
       ENODEV, false, true},
      {"locked", UsbErrorTable::ForLockdown(LOCKDOWN_E_PASSWORD_PROTECTED), korv::kInitLocked,
       EACCES, false, false},
      {"locked since start", UsbErrorTable::ForLockdown(LOCKDOWN_E_ESCROW_LOCKED),
       korv::kInitLocked, EACCES, false, false},
      {"Trust asked", UsbErrorTable::ForLockdown(LOCKDOWN_E_PAIRING_DIALOG_RESPONSE_PENDING),
       korv::kInitFailed, EACCES, true, false},
      {"Don't Trust tapped", UsbErrorTable::ForLockdown(LOCKDOWN_E_USER_DENIED_PAIRING),
       korv::kInitFailed, EACCES, false, false},
      {"unplugged in the handshake", UsbErrorTable::ForLockdown(LOCKDOWN_E_MUX_ERROR),
       korv::kInitNoDevice, ENODEV, false, true},
      {"no answer", UsbErrorTable::ForLockdown(LOCKDOWN_E_RECEIVE_TIMEOUT), korv::kInitFailed,
       ETIMEDOUT, false, true},
      {"file not there", UsbErrorTable::ForAfc(AFC_E_OBJECT_NOT_FOUND), korv::kInitFailed, ENOENT,
       false, false},
      {"unplugged in a copy", UsbErrorTable::ForAfc(AFC_E_MUX_ERROR), korv::kInitNoDevice, ENODEV,
       false, true},
      {"cut short", UsbErrorTable::ForAfc(AFC_E_NOT_ENOUGH_DATA), korv::kInitNoDevice, EIO, false,
       true},
      // Not the local disk's "full", which would blame the export folder.
      {"device full", UsbErrorTable::ForAfc(AFC_E_NO_SPACE_LEFT), korv::kInitFailed, EIO, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.error.init_result, c.result);
    EXPECT_EQ(c.error.error_number, c.error_number);
    EXPECT_EQ(c.error.awaiting_trust, c.trust);
    EXPECT_EQ(c.error.connection_lost, c.lost);
  }
  // Only the pending question is a wait for the user to tap Trust, and
  // only "Don't Trust" a refusal.
  for (int code : kLockdownErrors) {
    EXPECT_EQ(korv::UsbErrorTable::ForLockdown(code).awaiting_trust,
              code == LOCKDOWN_E_PAIRING_DIALOG_RESPONSE_PENDING)
        << code;
    EXPECT_EQ(korv::UsbErrorTable::ForLockdown(code).trust_denied,
              code == LOCKDOWN_E_USER_DENIED_PAIRING)
        << code;
  }
}

korv::DeviceEntry Entry(const std::string& type, const std::string& value,
                        const std::string& file_system = "", const std::string& real_path = "") {
  korv::DeviceEntry entry;
  entry.type = type;
  entry.value = value;
  entry.real_path = real_path.empty() ? value : real_path;
  entry.file_system = file_system;
  return entry;
}

TEST(ListOnceRuleTest, EachDeviceIsListedOnce) {
  const std::string gvfs = "/run/user/1000/gvfs/afc:host=00008030-001A2B3C4D5E6F70";
  const struct {
    const char* what;
    std::vector<korv::DeviceEntry> in;
    std::vector<std::string> kept;  // "type value"
  } cases[] = {
      {"on the cable and the network",
       {Entry("network", "A"), Entry("usb", "A"), Entry("network", "B")},
       {"usb A", "network B"}},
      {"reported twice alike", {Entry("usb", "A"), Entry("usb", "A")}, {"usb A"}},
      {"a GVFS mount of a device on USB",
       {Entry("path", gvfs, "fuse.gvfsd-fuse"), Entry("usb", "00008030-001A2B3C4D5E6F70")},
       {"usb 00008030-001A2B3C4D5E6F70"}},
      {"a GVFS mount on another port, reached through a link",
       {Entry("path", "/home/me/phone", "fuse.gvfsd-fuse", gvfs + ",port=3"),
        Entry("network", "00008030-001A2B3C4D5E6F70")},
       {"network 00008030-001A2B3C4D5E6F70"}},
      {"a GVFS mount of another device",
       {Entry("path", gvfs, "fuse.gvfsd-fuse"), Entry("usb", "B")},
       {"path " + gvfs, "usb B"}},
      {"a GVFS mount while usbmuxd lists nothing",
       {Entry("path", gvfs, "fuse.gvfsd-fuse")},
       {"path " + gvfs}},
      {"an ifuse mount beside a device on USB",
       {Entry("path", "/media/me/iPhone", "fuse.ifuse"), Entry("usb", "A")},
       {"usb A"}},
      {"an ifuse mount while usbmuxd lists nothing",
       {Entry("path", "/media/me/iPhone", "fuse.ifuse")},
       {"path /media/me/iPhone"}},
      {"a copy of a device and an iPod beside a device on USB",
       {Entry("path", "/srv/copy", "ext4"), Entry("path", "/media/me/IPOD", "vfat"),
        Entry("usb", "A")},
       {"path /srv/copy", "path /media/me/IPOD", "usb A"}},
      {"a folder merely named like a GVFS mount's parent",
       {Entry("path", "/srv/afc:hostile/phone", "ext4"), Entry("usb", "A")},
       {"path /srv/afc:hostile/phone", "usb A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<korv::DeviceEntry> entries = c.in;
    korv::ListOnceRule::Apply(&entries);
    std::vector<std::string> kept;
    for (const korv::DeviceEntry& entry : entries) kept.push_back(entry.type + " " + entry.value);
    EXPECT_EQ(kept, c.kept);
  }
  EXPECT_EQ(korv::ListOnceRule::GvfsUdid(gvfs + ",port=3/DCIM"), "00008030-001A2B3C4D5E6F70");
  EXPECT_EQ(korv::ListOnceRule::GvfsUdid("/media/me/iPhone"), "");
}

TEST(MountTableTest, TheDeepestMountHoldsAFolder) {
  korv::MountTable mounts;
  mounts.Parse(
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "40 22 0:35 / /media/me/My\\040Phone rw,nosuid - fuse.ifuse ifuse rw,user_id=1000\n"
      "41 22 0:36 / /run/user/1000/gvfs rw,nosuid shared:20 master:3 - fuse.gvfsd-fuse gvfsd-fuse "
      "rw\n"
      "42 22 0:37 / /media rw - tmpfs tmpfs rw\n"
      "43 22 0:38 / /media rw - vfat /dev/sdb1 rw\n"
      "a line that is not a mount\n");
  const std::pair<const char*, const char*> cases[] = {
      {"/media/me/My Phone/DCIM", "fuse.ifuse"},
      {"/media/me/My Phone", "fuse.ifuse"},
      {"/media/me/My", "vfat"},  // the later of two mounts on /media
      {"/run/user/1000/gvfs/afc:host=A", "fuse.gvfsd-fuse"},
      {"/run/user/1000/gvfsx", "ext4"},
      {"/home/me", "ext4"},
  };
  for (const auto& c : cases) EXPECT_EQ(mounts.FileSystemOf(c.first), c.second) << c.first;
  korv::MountTable none;
  EXPECT_EQ(none.FileSystemOf("/home"), "");
}

// A machine without usbmuxd, as in CI: the socket is moved where none is.
class NoUsbmuxdTest : public testing::Test {
 protected:
  void SetUp() override {
    IsolateUserFolders(user_.path());
    setenv("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + dir_.Sub("no-usbmuxd")).c_str(), 1);
  }
  void TearDown() override { unsetenv("USBMUXD_SOCKET_ADDRESS"); }
  TempDir user_;
  TempDir dir_;
};

TEST_F(NoUsbmuxdTest, TheListHasNoUsbDeviceAndSaysNothing) {
  ASSERT_TRUE(WriteFixture(dir_.Sub("phone"), {"--preset", "nothing"}));
  WriteDeviceConfig("[devices]\nscan-mounts=false\nusb=true\nfolders=" + dir_.Sub("phone") + "\n");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(korv::UsbConnection::List().empty());
  korv::PodDeviceService* service = CreatePodDeviceService();
  Tree list(service->GetDeviceList());
  FreePodDeviceService(service);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(plist_array_get_size(list.get()), 1u);
  EXPECT_EQ(Str(plist_array_get_item(list.get(), 0), "type"), "path");
}

TEST_F(NoUsbmuxdTest, ADeviceThatIsNotThereAnswersNoDeviceAndReadsNothing) {
  for (const char* type : {"usb", "network"}) {
    SCOPED_TRACE(type);
    OpenDevice device("00008030-001A2B3C4D5E6F70", type);
    std::string database = dir_.Sub(std::string(type) + "/database");
    EXPECT_EQ(device->Init(database.c_str()), korv::kInitNoDevice);
    EXPECT_FALSE(device->AwaitingTrust());
    EXPECT_NE(Problems(device.get()).find("not connected"), std::string::npos)
        << Problems(device.get());
    EXPECT_FALSE(Tree(device->GetMusicList(0, 0)));
    EXPECT_FALSE(
        device->ExportFile("DCIM/100APPLE/IMG_0001.JPG", dir_.Sub("x").c_str(), nullptr, nullptr));
    EXPECT_FALSE(device->ExportDirectory("Books/a.epub", dir_.Sub("y").c_str()));
    EXPECT_FALSE(PathExists(dir_.Sub("x")));
    EXPECT_FALSE(PathExists(dir_.Sub("y")));
    Tree info(device->GetInfo());
    EXPECT_TRUE(info);
  }
}

class StandInUsbmuxdTest : public NoUsbmuxdTest {
 protected:
  void SetUp() override {
    NoUsbmuxdTest::SetUp();
    std::string socket_path = dir_.Sub("usbmuxd");
    usbmuxd_.reset(new standin::ScopedUsbmuxd(socket_path));
    ASSERT_TRUE(usbmuxd_->ready());
    const std::pair<const char*, const char*> devices[] = {
        {"USB", "00008030-001A2B3C4D5E6F70"},
        {"Network", "00008030-001A2B3C4D5E6F70"},
        {"USB", "../../escape"},
        {"Network", "00008101-000B1C2D3E4F5A6B"}};
    for (const auto& device : devices) {
      standin::Device plugged;
      plugged.connection = device.first;
      plugged.udid = device.second;
      usbmuxd_->Attach(plugged);
    }
  }
  void TearDown() override {
    usbmuxd_.reset();
    NoUsbmuxdTest::TearDown();
  }
  std::unique_ptr<standin::ScopedUsbmuxd> usbmuxd_;
};

TEST_F(StandInUsbmuxdTest, DevicesAreListedOnceBesideTheFoldersThatAreNotThem) {
  std::vector<std::string> listed;
  for (const korv::DeviceEntry& entry : korv::UsbConnection::List())
    listed.push_back(entry.type + " " + entry.value);
  // The identifier that is no UDID is left out: it names a working folder.
  EXPECT_EQ(listed, (std::vector<std::string>{"usb 00008030-001A2B3C4D5E6F70",
                                              "network 00008030-001A2B3C4D5E6F70",
                                              "network 00008101-000B1C2D3E4F5A6B"}));

  // A GVFS mount of the network device goes; a copy of a phone stays.
  std::string gvfs = dir_.Sub("gvfs/afc:host=00008101-000B1C2D3E4F5A6B");
  ASSERT_TRUE(WriteFixture(gvfs, {"--preset", "nothing"}));
  ASSERT_TRUE(WriteFixture(dir_.Sub("copy"), {"--preset", "nothing"}));
  WriteDeviceConfig("[devices]\nscan-mounts=false\nfolders=" + gvfs + ";" + dir_.Sub("copy") +
                    "\n");
  korv::PodDeviceService* service = CreatePodDeviceService();
  Tree list(service->GetDeviceList());
  FreePodDeviceService(service);
  std::vector<std::string> entries;
  for (uint32_t i = 0; i < plist_array_get_size(list.get()); ++i) {
    plist_t entry = plist_array_get_item(list.get(), i);
    entries.push_back(Str(entry, "type") + " " + Str(entry, "value"));
  }
  EXPECT_EQ(entries,
            (std::vector<std::string>{"path " + dir_.Sub("copy"), "usb 00008030-001A2B3C4D5E6F70",
                                      "network 00008101-000B1C2D3E4F5A6B"}));
}

}  // namespace
