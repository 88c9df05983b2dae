#include "export_fixture.h"

FixtureDevice::FixtureDevice(const std::string& folder)
    : folder_(folder), device_(service_.CreateDevice(folder.c_str(), "path")) {}

FixtureDevice::~FixtureDevice() { service_.FreeDevice(device_); }

bool RecordingObserver::OnItemStart(size_t index, size_t count, const wxString& progress_text) {
  calls.push_back("start " + std::to_string(index + 1) + "/" + std::to_string(count) + " " +
                  std::string(progress_text.utf8_str()));
  return on_item_start ? on_item_start(index) : true;
}

bool RecordingObserver::OnProgressStep(int step) {
  calls.push_back("step " + std::to_string(step));
  steps.push_back(step);
  const int call = static_cast<int>(steps.size());
  if (on_step) on_step(call);
  return call != stop_at_step;
}

bool RecordingObserver::OnItemEnd() {
  calls.push_back("end");
  if (on_item_end) on_item_end();
  return true;
}

bool RecordingObserver::IsStopRequested() {
  calls.push_back("stop?");
  return stop_requested;
}

void FillRequest(ExportCatalogInfo& request, const std::string& export_folder,
                 const std::vector<ItemSpec>& items) {
  request.export_folder = wxString::FromUTF8(export_folder.c_str());
  for (const ItemSpec& item : items) {
    request.item_list.Add(new ExportItemInfo(wxString::FromUTF8(item.path.c_str()),
                                             wxString::FromUTF8(item.group.c_str()),
                                             wxString::FromUTF8(item.title.c_str())));
  }
}

ExportItemInfo* SongItem(const std::string& path, const SongSpec& song, const std::string& group) {
  auto* item =
      new ExportItemInfo(wxString::FromUTF8(path.c_str()), wxString::FromUTF8(group.c_str()),
                         wxString::FromUTF8(song.title.c_str()));
  item->artist = wxString::FromUTF8(song.artist.c_str());
  item->album_artist = wxString::FromUTF8(song.album_artist.c_str());
  item->album = wxString::FromUTF8(song.album.c_str());
  item->genre = wxString::FromUTF8(song.genre.c_str());
  item->composer = wxString::FromUTF8(song.composer.c_str());
  item->numbers.track_number = song.track;
  item->numbers.track_count = song.tracks;
  item->numbers.disc_number = song.disc;
  item->numbers.disc_count = song.discs;
  item->numbers.year = song.year;
  item->numbers.compilation = song.compilation;
  return item;
}
