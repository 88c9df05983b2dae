// The export's copies over USB, on one connection and on several at once,
// while the stand-in phone misbehaves: every file under a final name is
// whole and dated, nothing half-written or replaced is left, every item
// that did not arrive is named with its reason, and a stop ends the export
// within the item it came in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "export/device_file_exporter.h"
#include "export/export_list_collector.h"
#include "export_fixture.h"
#include "isolated_user.h"
#include "media/device_service.h"
#include "standin_scoped_usbmuxd.h"
#include "temp_dir.h"

namespace {

constexpr int kSongs = 6;
constexpr uint64_t kSongSize = 2 << 20;  // two chunks of the library's copy, three steps

class ParallelCopyTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    phone_ = new TempDir;
    ASSERT_TRUE(
        WriteFixture(phone_->path(), {"--preset", "empty", "--large-files", std::to_string(kSongs),
                                      "--large-size", std::to_string(kSongSize)}));
  }
  static void TearDownTestSuite() {
    delete phone_;
    phone_ = nullptr;
  }

  static TempDir* phone_;
};

TempDir* ParallelCopyTest::phone_ = nullptr;

struct Fault {
  const char* what;
  std::function<void(standin::Device& phone)> make;
  int stop_at_step;         // the observer's call that stops the export; 0 never
  bool all_arrive;          // every item is written
  const char* reason;       // of every item that failed, when some did
  size_t written_at_least;  // when stopped: the items before the stop
};

TEST_F(ParallelCopyTest, EveryPromiseHoldsWhateverThePhoneDoes) {
  const Fault faults[] = {
      {"slow",
       [](standin::Device& phone) {
         phone.answer_delay_us = 2000;
         phone.bandwidth = 8000000;
       },
       0, true, "", 0},
      // The third song's first step: the first two are whole, nothing
      // after the third is named.
      {"slow, stopped",
       [](standin::Device& phone) {
         phone.answer_delay_us = 2000;
         phone.bandwidth = 8000000;
       },
       7, false, "", 2},
      {"pulled out",
       [](standin::Device& phone) {
         phone.fault_after = 5 << 20;
         phone.fault = standin::Fault::kUnplug;
       },
       0, false, "The device is no longer connected", 0},
      // libimobiledevice gives up on each silent connection after 30
      // seconds; the phone is still plugged in but stopped answering.
      {"stalled",
       [](standin::Device& phone) {
         phone.fault_after = 5 << 20;
         phone.fault = standin::Fault::kStall;
       },
       0, false, "The device stopped answering", 0},
  };
  for (const Fault& fault : faults) {
    for (int connections : {1, 4}) {
      SCOPED_TRACE(std::string(fault.what) + ", " + std::to_string(connections) + " connections");
      TempDir dir;
      WriteDeviceConfig(
          "[devices]\nscan-mounts=false\nusb-connections=" + std::to_string(connections) + "\n");
      standin::ScopedUsbmuxd usbmuxd(dir.Sub("usbmuxd"));
      ASSERT_TRUE(usbmuxd.ready());
      standin::Device phone;
      phone.folder = phone_->path();
      fault.make(phone);
      usbmuxd.Attach(phone);
      DeviceService service;
      Device* device = service.CreateDevice(phone.udid.c_str(), "usb");
      ASSERT_EQ(device->Init(dir.Sub("database").c_str()), 0);
      EXPECT_EQ(device->ExportParallelism(), static_cast<unsigned>(connections));
      plist_t music = device->GetMusicList(0, 0);
      ExportCatalogInfo request;
      ExportListCollector::GetExportList(request.item_list, music);
      plist_free(music);
      ASSERT_EQ(request.item_list.GetCount(), static_cast<size_t>(kSongs));

      TempDir out;
      request.export_folder = wxString::FromUTF8(out.path().c_str());
      // An earlier export of the first song: never replaced.
      const std::string first_path(request.item_list.Item(0).path.utf8_str());
      const std::string extension = first_path.substr(first_path.rfind('.'));
      const std::string earlier = out.Sub("Large File 1" + extension);
      WriteFile(earlier, "an earlier export");
      RecordingObserver observer;
      observer.stop_at_step = fault.stop_at_step;
      const ExportSummary summary = DeviceFileExporter(device, &observer).Run(request);
      service.FreeDevice(device);

      // What arrived is whole and dated as on the device.
      std::vector<std::string> expected_names = {"Large File 1" + extension};
      for (const wxString& written : summary.written) {
        const std::string path(written.utf8_str());
        const std::string name = path.substr(path.rfind('/') + 1);
        expected_names.push_back(name);
        const std::string title = name.substr(0, name.rfind('.'));
        std::string device_path;
        for (size_t i = 0; i < request.item_list.GetCount(); ++i) {
          const ExportItemInfo& item = request.item_list.Item(i);
          if (title == std::string(item.title.utf8_str()) ||
              title == std::string(item.title.utf8_str()) + "(1)")
            device_path = std::string(item.path.utf8_str());
        }
        ASSERT_FALSE(device_path.empty()) << name;
        const std::string original = phone_->Sub(device_path);
        EXPECT_EQ(ReadFile(path), ReadFile(original)) << name;
        struct stat copy_stat, original_stat;
        ASSERT_EQ(stat(path.c_str(), &copy_stat), 0);
        ASSERT_EQ(stat(original.c_str(), &original_stat), 0);
        EXPECT_EQ(copy_stat.st_mtime, original_stat.st_mtime) << name;
      }
      EXPECT_EQ(ReadFile(earlier), "an earlier export");
      // Nothing else: no work folder, no partial file.
      std::sort(expected_names.begin(), expected_names.end());
      EXPECT_EQ(ListTree(out.path()), expected_names);

      if (fault.all_arrive) {
        EXPECT_EQ(summary.written.size(), static_cast<size_t>(kSongs));
        EXPECT_TRUE(summary.failures.empty());
      } else if (fault.stop_at_step != 0) {
        // Stopped within the third item: none after it was begun.
        EXPECT_TRUE(summary.stopped);
        EXPECT_EQ(summary.written.size(), fault.written_at_least);
        EXPECT_TRUE(summary.failures.empty());
        EXPECT_EQ(observer.calls.back().rfind("step", 0), 0u) << observer.calls.back();
        EXPECT_EQ(std::count(observer.calls.begin(), observer.calls.end(), "end"), 2);
      } else {
        // Each item arrived or is named with why not.
        EXPECT_FALSE(summary.stopped);
        EXPECT_FALSE(summary.failures.empty());
        EXPECT_EQ(summary.written.size() + summary.failures.size(), static_cast<size_t>(kSongs));
        for (const ExportFailure& failure : summary.failures)
          EXPECT_EQ(failure.reason, fault.reason) << failure.title;
      }
    }
  }
}

}  // namespace
