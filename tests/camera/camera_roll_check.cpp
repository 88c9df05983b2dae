#include "camera_roll_check.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <korv_device/range_source.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <iostream>
#include <map>

#include "cli_runner.h"
#include "heif_exif.h"
#include "json_reader.h"
#include "picture_time.h"
#include "pictures/jpeg_thumbnail.h"
#include "pictures/thumbnail_maker.h"
#include "standin_scoped_usbmuxd.h"
#include "temp_dir.h"

namespace {

constexpr uint64_t kMaxThumbnailRead = 256 * 1024;

bool Red(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) > 160 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
}

// Red in the top-right corner and not in the top-left: turned upright.
void ExpectMarkedUpright(const wxImage& image, const std::string& what) {
  ASSERT_TRUE(image.IsOk()) << what;
  const int w = image.GetWidth();
  EXPECT_TRUE(Red(image, w - 2, 1)) << what << ": the marked corner is not at the top right";
  EXPECT_FALSE(Red(image, 1, 1)) << what;
  EXPECT_FALSE(Red(image, w - 2, image.GetHeight() - 2)) << what;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// The picture's own file in the roll: its name's stem, not a video's.
std::string PictureFile(const std::string& roll, const std::string& name) {
  std::string found;
  DIR* folder = opendir(roll.c_str());
  if (!folder) return found;
  while (dirent* entry = readdir(folder)) {
    const std::string file = entry->d_name;
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos || file.substr(0, dot) != name) continue;
    const std::string extension = Lower(file.substr(dot + 1));
    if (found.empty() || (extension != "mov" && extension != "aae")) found = file;
  }
  closedir(folder);
  return found;
}

}  // namespace

int64_t CameraRollCheck::Moment(const ExpectedPicture& picture) {
  if (picture.utc != 0) return picture.utc;
  struct tm wall = {};
  sscanf(picture.wall.c_str(), "%d-%d-%d %d:%d:%d", &wall.tm_year, &wall.tm_mon, &wall.tm_mday,
         &wall.tm_hour, &wall.tm_min, &wall.tm_sec);
  wall.tm_year -= 1900;
  wall.tm_mon -= 1;
  wall.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&wall));
}

std::string CameraRollCheck::Shown(const ExpectedPicture& picture) {
  if (!picture.wall.empty()) return picture.wall;
  const time_t moment = static_cast<time_t>(picture.utc);
  struct tm local;
  localtime_r(&moment, &local);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

void CameraRollCheck::Listed() const {
  const CliResult result = CliRunner::Run({"list", device_, "camera-roll", "--json"});
  ASSERT_EQ(result.status, 0) << result.err;
  JsonValue root;
  std::string error;
  ASSERT_TRUE(JsonReader::Parse(result.out, &root, &error)) << error;
  const JsonValue* items = root.Get("items");
  ASSERT_NE(items, nullptr);
  std::map<std::string, std::string> listed;
  for (const JsonValue& item : items->items) {
    EXPECT_EQ(listed.count(item.String("name")), 0u) << item.String("name") << " twice";
    listed[item.String("name")] = item.String("time");
  }
  EXPECT_EQ(listed.size(), pictures_.size()) << result.out;
  for (const ExpectedPicture& picture : pictures_)
    EXPECT_EQ(listed[picture.name], Shown(picture)) << picture.name;
}

void CameraRollCheck::Exported(const std::string& out) const {
  MakeDirs(out);
  const CliResult result =
      CliRunner::Run({"export", device_, "camera-roll", "--convert-heic", "--to", out});
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  std::vector<std::string> expected;
  for (const ExpectedPicture& picture : pictures_)
    expected.insert(expected.end(), picture.exported.begin(), picture.exported.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListTree(out), expected);
  for (const ExpectedPicture& picture : pictures_) {
    for (const std::string& name : picture.exported) {
      struct stat st;
      ASSERT_EQ(stat((out + "/" + name).c_str(), &st), 0) << name;
      EXPECT_EQ(st.st_mtime, Moment(picture)) << name << ": not the moment it was taken";
    }
    if (picture.width == 0) continue;
    // Converted: upright at its size, with its Exif date, offset and
    // camera, and its colour profile.
    const std::string jpeg = ReadFile(out + "/" + picture.exported[0]);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(JpegThumbnail::ReadSize(jpeg, &width, &height)) << picture.name;
    EXPECT_EQ(width, picture.width) << picture.name;
    EXPECT_EQ(height, picture.height) << picture.name;
    const korv::CaptureTime exif = korv::PictureTime::FromJpeg(jpeg);
    EXPECT_EQ(exif.text, Shown(picture)) << picture.name;
    EXPECT_EQ(exif.instant, Moment(picture)) << picture.name;
    EXPECT_NE(jpeg.find("iPhone"), std::string::npos) << picture.name << ": no camera";
    EXPECT_NE(jpeg.find("ICC_PROFILE"), std::string::npos) << picture.name << ": no profile";
    if (picture.marked) ExpectMarkedUpright(JpegThumbnail::Decode(jpeg, 200, 1e9), picture.name);
  }
}

void CameraRollCheck::Thumbnails(const std::string& roll) const {
  for (const ExpectedPicture& picture : pictures_) {
    const std::string file = PictureFile(roll, picture.name);
    ASSERT_FALSE(file.empty()) << picture.name;
    const korv::RangeSource source = korv::RangeSource::LocalFile(roll + "/" + file);
    const wxImage image = ThumbnailMaker::Make(source, 100);
    EXPECT_EQ(image.IsOk(), picture.thumbnail) << file;
    if (!image.IsOk()) continue;
    EXPECT_LE(std::max(image.GetWidth(), image.GetHeight()), 100) << file;
    if (picture.height > picture.width) {
      EXPECT_GT(image.GetHeight(), image.GetWidth()) << file;
    }
    if (picture.marked) ExpectMarkedUpright(image, file);
    // A converted HEIC is a camera's: its thumbnail item and boxes lie at
    // its start, whatever its size.
    if (picture.width) {
      std::cout << file << ": thumbnail from " << source.bytes_read() << " bytes\n";
      EXPECT_LE(source.bytes_read(), kMaxThumbnailRead) << file;
    }
  }
}

void CameraRollCheck::OverUsb(const std::string& folder,
                              const std::vector<ExpectedPicture>& pictures,
                              const std::string& socket, const std::string& out) {
  Configure("[devices]\nscan-mounts=false\n");
  standin::ScopedUsbmuxd usbmuxd(socket);
  ASSERT_TRUE(usbmuxd.ready());
  standin::Device phone;
  phone.folder = folder;
  phone.TakeFactsFromFolder();
  usbmuxd.Attach(phone);
  const CameraRollCheck check(phone.udid, pictures);
  check.Listed();
  // What listing cost each picture, however large it is.
  for (const auto& [path, reads] : usbmuxd.file_reads()) {
    if (path.find("DCIM/") == std::string::npos) continue;
    std::cout << path << ": " << reads.bytes << " bytes in " << reads.opens << " reads\n";
    EXPECT_LE(reads.bytes, korv::HeifExif::kMaxBytesRead) << path;
    EXPECT_LE(reads.opens, 3) << path;
  }
  check.Exported(out);
}

void CameraRollCheck::Configure(const std::string& text) {
  const std::string folder = std::string(getenv("XDG_CONFIG_HOME")) + "/korv-device";
  MakeDirs(folder);
  WriteFile(folder + "/devices.conf", text);
}
