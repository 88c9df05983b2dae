// The fixture tool's camera roll of files laid out as phones write them
// (--preset camera: HEICs in 512x512 tiles with thumbnail items, rotation
// and offsets from UTC, several megabytes; a Live Photo whose video states
// its offset; an edit sidecar; damaged and misnamed files), end to end
// through tabferro-cli in three time zones, from a folder and over the USB
// stand-in, where reading a picture's date costs a few ranged reads.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "camera_roll_check.h"
#include "fixture_tool.h"
#include "isolated_user.h"
#include "temp_dir.h"

namespace {

const std::vector<ExpectedPicture>& Pictures() {
  static const std::vector<ExpectedPicture> pictures = {
      // 4032x3024 in 48 tiles, turned upright by irot, taken at -06:00.
      {"IMG_0010", "2021-02-13 11:03:31", 1613235811, {"IMG_0010.jpg"}, 3024, 4032, true, true},
      // A Live Photo (with an HDR gain map) with an edit sidecar: its video
      // goes along, dated as the picture; the sidecar is no item.
      {"IMG_0011",
       "2023-10-31 11:44:43",
       1698749083,
       {"IMG_0011.jpg", "IMG_0011.MOV"},
       3024,
       4032,
       true,
       true},
      // Summer at +02:00.
      {"IMG_0012", "2024-07-14 15:30:00", 1720963800, {"IMG_0012.jpg"}, 1024, 1536, true, true},
      // No offset: this computer's zone. Its edit sidecar is no item.
      {"IMG_0013", "2019-06-09 12:57:32", 0, {"IMG_0013.JPG"}},
      // Cut off in its tiles: its date and thumbnail lie before the cut,
      // and it stays a HEIC.
      {"IMG_0014", "2021-02-13 11:03:31", 1613235811, {"IMG_0014.HEIC"}, 0, 0, true, true},
      // A JPEG under a HEIC name.
      {"IMG_0015", "2022-03-04 05:06:07", 0, {"IMG_0015.HEIC"}},
      // A video whose header alone says when, in UTC.
      {"IMG_0016", "", 1705305600, {"IMG_0016.MOV"}, 0, 0, false},
      // An impossible Exif date: the file's date instead.
      {"IMG_0017", "", 1740830400, {"IMG_0017.JPG"}},
      // A meta box that claims more than the file: the file's date, the
      // placeholder, and the file as it is.
      {"IMG_0018", "", 1740830400, {"IMG_0018.HEIC"}, 0, 0, false},
      // A video that states its offset: the phone's wall clock in Tokyo.
      {"IMG_0019", "2024-03-10 10:30:00", 1710034200, {"IMG_0019.MOV"}, 0, 0, false},
  };
  return pictures;
}

class CameraFilesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    phones_ = new TempDir;
    ASSERT_TRUE(WriteFixture(Device(), {"--preset", "camera"}));
  }
  static void TearDownTestSuite() {
    delete phones_;
    phones_ = nullptr;
  }
  static std::string Device() { return phones_->Sub("phone"); }

  void SetUp() override { IsolateUserFolders(user_.path()); }
  void TearDown() override { SetZone("UTC"); }
  static void SetZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

  static TempDir* phones_;
  TempDir user_;
  TempDir out_;
};

TempDir* CameraFilesTest::phones_ = nullptr;

TEST_F(CameraFilesTest, ListedExportedAndConvertedAsTakenInEveryZone) {
  CameraRollCheck::Configure("[devices]\nscan-mounts=false\nusb=false\n");
  const CameraRollCheck check(Device(), Pictures());
  int run = 0;
  for (const char* zone : {"UTC", "America/New_York", "Europe/Berlin"}) {
    SCOPED_TRACE(zone);
    SetZone(zone);
    check.Listed();
    check.Exported(out_.Sub(std::to_string(run++)));
  }
  check.Thumbnails(Device() + "/DCIM/100APPLE");
}

TEST_F(CameraFilesTest, OverUsbADateCostsAFewReadsOfEachPicture) {
  SetZone("America/New_York");
  CameraRollCheck::OverUsb(Device(), Pictures(), out_.Sub("usbmuxd"), out_.Sub("usb"));
}

}  // namespace
