// Real camera files, which no fixture imitates to the last box: the ones in
// TABFERRO_REAL_MEDIA (by default ../shared/real-media beside the
// checkout), put into a device folder's camera roll and checked end to end
// as the fixtures are, from the folder and over the USB stand-in. Where the
// folder is not there the test says so and skips.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include "camera_roll_check.h"
#include "fixture_tool.h"
#include "isolated_user.h"
#include "temp_dir.h"

namespace {

std::string RealMedia() {
  const char* chosen = getenv("TABFERRO_REAL_MEDIA");
  return chosen && *chosen ? chosen : TABFERRO_REAL_MEDIA_DEFAULT;
}

// What the folder's README says of each file.
const std::vector<ExpectedPicture>& Pictures() {
  static const std::vector<ExpectedPicture> pictures = {
      // iPhone 15 Pro, +01:00, with the video of the same name: one item.
      {"IMG_0615", "2023-10-31 11:44:43", 1698749083, {"IMG_0615.jpg", "IMG_0615.MOV"}, 3024, 4032},
      // iPhone XR, -06:00.
      {"IMG_4102", "2021-02-13 11:03:31", 1613235811, {"IMG_4102.jpg"}, 3024, 4032},
      // No offset: this computer's zone. Its .AAE sidecar is no item.
      {"IMG_4120", "2019-06-09 12:57:32", 0, {"IMG_4120.JPG"}},
  };
  return pictures;
}

const char* const kFiles[] = {"IMG_0615.HEIC", "IMG_0615.MOV", "IMG_4102.HEIC", "IMG_4120.AAE",
                              "IMG_4120.JPG"};

class RealMediaTest : public testing::Test {
 protected:
  void SetUp() override {
    struct stat st;
    if (stat((RealMedia() + "/" + kFiles[0]).c_str(), &st) != 0)
      GTEST_SKIP() << "no real camera files in " << RealMedia()
                   << " (set TABFERRO_REAL_MEDIA to their folder)";
    IsolateUserFolders(user_.path());
    ASSERT_TRUE(WriteFixture(Device(), {"--preset", "empty"}));
    MakeDirs(Roll());
    for (const char* file : kFiles)
      WriteFile(Roll() + "/" + file, ReadFile(RealMedia() + "/" + file));
  }
  void TearDown() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  std::string Device() const { return dir_.Sub("phone"); }
  std::string Roll() const { return Device() + "/DCIM/100APPLE"; }

  TempDir user_;
  TempDir dir_;
};

TEST_F(RealMediaTest, EveryFileListsExportsConvertsAndThumbnailsAsTaken) {
  CameraRollCheck::Configure("[devices]\nscan-mounts=false\nusb=false\n");
  const CameraRollCheck check(Device(), Pictures());
  for (const char* zone : {"UTC", "America/New_York"}) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    tzset();
    check.Listed();
    check.Exported(dir_.Sub(std::string("out-") + (zone[0] == 'U' ? "utc" : "ny")));
  }
  check.Thumbnails(Roll());
}

TEST_F(RealMediaTest, OverUsbTheSameWithAFewReadsOfEachPicture) {
  setenv("TZ", "America/New_York", 1);
  tzset();
  CameraRollCheck::OverUsb(Device(), Pictures(), dir_.Sub("usbmuxd"), dir_.Sub("out-usb"));
}

}  // namespace
