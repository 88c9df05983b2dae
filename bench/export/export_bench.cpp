// Exports one category of a device folder with the export core, as the
// window's worker does, for timing against cp. Prints nothing on success.
//
//   tabferro-export-bench DEVICE_FOLDER CATEGORY OUT_FOLDER
//   CATEGORY: music, movies, books, camera-roll
#include <plist/plist.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "export/device_file_exporter.h"
#include "export/export_list_collector.h"
#include "media/device.h"
#include "media/device_service.h"

namespace {

// Answers every report at once, where the window's worker would hand each
// one to the progress dialog.
class CountingObserver : public ExportObserver {
 public:
  bool OnItemStart(size_t, size_t, const wxString&) override { return true; }
  bool OnProgressStep(int) override {
    ++steps;
    return true;
  }
  bool OnItemEnd() override { return true; }
  bool IsStopRequested() override { return false; }
  unsigned long steps = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DEVICE_FOLDER music|movies|books|camera-roll OUT_FOLDER\n",
                 argv[0]);
    return 2;
  }
  wxInitializer toolkit;
  const auto start = std::chrono::steady_clock::now();
  DeviceService service;
  Device* device = service.CreateDevice(argv[1], "path");
  if (!device || device->Init(nullptr) != 0) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  const std::string category = argv[2];
  ExportCatalogInfo request;
  plist_t list = nullptr;
  CatalogType type = CatalogType::Music;
  if (category == "music") {
    list = device->GetMusicList(0, 0);
  } else if (category == "movies") {
    type = CatalogType::Movie;
    list = device->GetMovieList(0, 0);
  } else if (category == "books") {
    type = CatalogType::Book;
    list = device->GetBookList(0, 0);
  } else if (category == "camera-roll") {
    type = CatalogType::CameraRoll;
    list = device->GetCameraRollList(0, 0);
  } else {
    std::fprintf(stderr, "unknown category %s\n", argv[2]);
    return 2;
  }
  ExportListCollector::ForCategory(request.item_list, type, list);
  if (list) plist_free(list);
  request.export_folder = wxString::FromUTF8(argv[3]);
  // With TABFERRO_BENCH_VERIFY set: every copy hashed and read back.
  request.verify = std::getenv("TABFERRO_BENCH_VERIFY") != nullptr;
  // With TABFERRO_BENCH_LAYOUT set (artist-album, a template): songs filed
  // by it, with the library's tags written into them.
  if (const char* layout = std::getenv("TABFERRO_BENCH_LAYOUT")) {
    request.layout = wxString::FromUTF8(layout);
    request.write_tags = true;
  }

  CountingObserver observer;
  const auto listed = std::chrono::steady_clock::now();
  const ExportSummary summary = DeviceFileExporter(device, &observer).Run(request);
  const auto exported = std::chrono::steady_clock::now();
  // With TABFERRO_BENCH_TIMES set: how the time splits between reading the
  // device's library (done once at detection in the program) and exporting.
  if (std::getenv("TABFERRO_BENCH_TIMES")) {
    std::fprintf(stderr, "list %.3f s, export %.3f s, %lu progress steps\n",
                 std::chrono::duration<double>(listed - start).count(),
                 std::chrono::duration<double>(exported - listed).count(), observer.steps);
  }
  service.FreeDevice(device);
  // Tags asked for must have been written, or the layout run times less.
  if (request.write_tags && summary.tags_not_written > 0) {
    std::fprintf(stderr, "%zu songs were not tagged\n", summary.tags_not_written);
    return 1;
  }
  if (!summary.failures.empty() || summary.written.size() != request.item_list.GetCount()) {
    std::fprintf(stderr, "%zu of %zu written, %zu failed\n", summary.written.size(),
                 request.item_list.GetCount(), summary.failures.size());
    return 1;
  }
  return 0;
}
