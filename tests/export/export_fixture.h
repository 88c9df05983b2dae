// What the export tests share: fixture device folders written by
// tabferro-fixture and opened through DeviceService, an observer that
// records what the export core tells it, and a listing of an export folder.
#ifndef TABFERRO_TESTS_EXPORT_EXPORT_FIXTURE_H
#define TABFERRO_TESTS_EXPORT_EXPORT_FIXTURE_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "export/export_catalog_info.h"
#include "export/export_observer.h"
#include "fixture_tool.h"
#include "media/device.h"
#include "media/device_service.h"
#include "temp_dir.h"

// A device folder opened through the program's own wrappers.
class FixtureDevice {
 public:
  explicit FixtureDevice(const std::string& folder);
  ~FixtureDevice();
  FixtureDevice(const FixtureDevice&) = delete;
  FixtureDevice& operator=(const FixtureDevice&) = delete;

  Device* get() const { return device_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  DeviceService service_;
  Device* device_;
};

// Records the calls in order and answers as told.
class RecordingObserver : public ExportObserver {
 public:
  bool OnItemStart(size_t index, size_t count, const wxString& progress_text) override;
  bool OnProgressStep(int step) override;
  bool OnItemEnd() override;
  bool IsStopRequested() override;

  // "start 1/3 <text>", "step 5000", "end", "stop?"
  std::vector<std::string> calls;
  std::vector<int> steps;
  // Before an item starts; false stops the export.
  std::function<bool(size_t index)> on_item_start;
  // When an item ends.
  std::function<void()> on_item_end;
  // The progress step call (counted from 1) that answers false; 0 never.
  int stop_at_step = 0;
  // Runs inside the progress step call.
  std::function<void(int call)> on_step;
  bool stop_requested = false;
};

// A request for category with the given (path, group, title) items.
struct ItemSpec {
  std::string path;
  std::string group;
  std::string title;
};
void FillRequest(ExportCatalogInfo& request, const std::string& export_folder,
                 const std::vector<ItemSpec>& items);

// A song as the device's library describes it; what is left out is not
// known.
struct SongSpec {
  SongSpec(std::string title_text, std::string artist_name = "", std::string album_artist_name = "",
           std::string album_title = "", uint32_t track_number = 0, uint32_t track_count = 0,
           uint32_t disc_number = 0, uint32_t disc_count = 0, uint32_t year_number = 0,
           std::string genre_name = "", std::string composer_name = "", bool is_compilation = false)
      : title(std::move(title_text)),
        artist(std::move(artist_name)),
        album_artist(std::move(album_artist_name)),
        album(std::move(album_title)),
        track(track_number),
        tracks(track_count),
        disc(disc_number),
        discs(disc_count),
        year(year_number),
        genre(std::move(genre_name)),
        composer(std::move(composer_name)),
        compilation(is_compilation) {}

  std::string title;
  std::string artist;
  std::string album_artist;
  std::string album;
  uint32_t track, tracks, disc, discs, year;
  std::string genre;
  std::string composer;
  bool compilation;
};
// The export item of the device file path as that song.
ExportItemInfo* SongItem(const std::string& path, const SongSpec& song,
                         const std::string& group = "");

#endif
