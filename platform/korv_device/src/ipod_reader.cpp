#include "ipod_reader.h"

#include <gpod/itdb.h>
#include <korv_device/plist_owner.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "artwork_database_check.h"
#include "device_path.h"
#include "file_access.h"
#include "ipod_checked_folder.h"
#include "media_catalog.h"
#include "media_item.h"
#include "media_type_table.h"
#include "picture_scanner.h"
#include "plist_reader.h"
#include "utf8_text.h"

namespace korv {

namespace {

const char kPhotoDatabase[] = "Photos/Photo Database";
// Far larger than the database of any iPod's photos.
constexpr uint64_t kMaxPhotoDatabase = 256ull << 20;
// Where iTunes puts the originals when it is asked to; the photo database
// itself holds only scaled copies in .ithmb files, which are not pictures.
const char kFullResolution[] = "Photos/Full Resolution";
const char kItunesDb[] = "iPod_Control/iTunes/iTunesDB";

std::string Text(const gchar* text) { return Utf8Text::Valid(text); }

std::string SysInfo(const Itdb_Device* device, const char* field) {
  gchar* value = itdb_device_get_sysinfo(device, field);
  std::string result = Text(value);
  g_free(value);
  return result;
}

// The database's signed numbers; below 0 is as unknown as 0.
uint32_t Count(gint32 value) { return value > 0 ? static_cast<uint32_t>(value) : 0; }

TrackFields Fields(const Itdb_Track* track, const std::string& path) {
  TrackFields f;
  f.title = Text(track->title);
  if (f.title.empty()) f.title = DevicePath::Stem(path);
  f.time_ms = track->tracklen > 0 ? static_cast<uint64_t>(track->tracklen) : 0;
  f.size = track->size > 0 ? static_cast<uint64_t>(track->size) : 0;
  f.genre = Text(track->genre);
  f.artist = Text(track->artist);
  f.album = Text(track->album);
  f.album_fields.album_artist = Text(track->albumartist);
  f.album_fields.composer = Text(track->composer);
  f.album_fields.track_number = Count(track->track_nr);
  f.album_fields.track_count = Count(track->tracks);
  f.album_fields.disc_number = Count(track->cd_nr);
  f.album_fields.disc_count = Count(track->cds);
  f.album_fields.year = Count(track->year);
  f.album_fields.compilation = track->compilation != 0;
  f.path = path;
  return f;
}

}  // namespace

bool IpodReader::TrackPath(const Itdb_Track* track, std::string* path) {
  path->clear();
  if (!track->ipod_path || !*track->ipod_path) return true;
  std::string text = track->ipod_path;
  std::replace(text.begin(), text.end(), ':', '/');
  return DevicePath::Normalize(text, path);
}

void IpodReader::Read(MediaCatalog& catalog) {
  DeviceFacts& facts = catalog.facts;
  facts.type = "iPod";
  if (files_.LocalPath("").empty()) {
    catalog.AddProblem("the iPod's files are not in a local folder");
    return;
  }

  IpodCheckedFolder checked(files_);
  if (!checked.Create()) {
    catalog.AddProblem("no temporary folder for the iPod's device files");
    return;
  }
  std::vector<std::string> problems;
  const PlistOwner extended_owner(checked.CopySysInfo(&problems));
  plist_t extended = extended_owner.get();
  for (const std::string& problem : problems) catalog.AddProblem(problem);

  // The model and serial number from SysInfo.
  Itdb_Device* device = itdb_device_new();
  itdb_device_set_mountpoint(device, checked.path().c_str());
  const Itdb_IpodInfo* info = itdb_device_get_ipod_info(device);
  if (info && info->ipod_generation != ITDB_IPOD_GENERATION_UNKNOWN) {
    std::string text = Text(itdb_info_get_ipod_generation_string(info->ipod_generation));
    facts.type = text.find("iPod") == std::string::npos ? "iPod " + text : text;
  }
  facts.serial = SysInfo(device, "pszSerialNumber");
  facts.version = SysInfo(device, "visibleBuildID");
  itdb_device_free(device);

  // The database alone: itdb_parse would also read the artwork database,
  // which libgpod cannot read safely when it is damaged, and the lists need
  // no artwork.
  std::string database = files_.LocalPath(kItunesDb);
  GError* error = nullptr;
  Itdb_iTunesDB* itdb = database.empty() ? nullptr : itdb_parse_file(database.c_str(), &error);
  if (!itdb) {
    catalog.AddProblem(std::string(kItunesDb) + ": " +
                       (database.empty()          ? std::string("not on the device")
                        : error && error->message ? Text(error->message)
                                                  : "cannot be read"));
    if (error) g_error_free(error);
  } else {
    if (error) g_error_free(error);
    Itdb_Playlist* master = itdb_playlist_mpl(itdb);
    if (master) facts.name = Text(master->name);

    for (Category c : {kMusic, kMovie, kTVShow, kPodcast, kAudiobook, kPlaylist})
      catalog.Present(c);
    size_t unknown = 0;
    size_t refused = 0;
    std::unordered_map<const Itdb_Track*, std::string> paths;
    for (GList* node = itdb->tracks; node; node = node->next) {
      const Itdb_Track* track = static_cast<const Itdb_Track*>(node->data);
      std::string path;
      if (!TrackPath(track, &path)) ++refused;
      if (path.empty()) continue;  // not on the iPod or outside it
      paths[track] = path;
      Category category = MediaTypeTable::ForIpod(track->mediatype);
      if (category == kNoCategory) {
        ++unknown;
        continue;
      }
      TrackFields f = Fields(track, path);
      if (category == kVoiceMemo)
        catalog.Add(kVoiceMemo,
                    MediaItem::VoiceMemo(f.title, DevicePath::Stem(path), f.time_ms, f.size, path));
      else
        catalog.Add(category, MediaItem::Track(f));
    }
    for (GList* node = itdb->playlists; node; node = node->next) {
      Itdb_Playlist* playlist = static_cast<Itdb_Playlist*>(node->data);
      if (itdb_playlist_is_mpl(playlist) || itdb_playlist_is_podcasts(playlist)) continue;
      size_t group = catalog.AddGroup(kPlaylist, Text(playlist->name));
      for (GList* member = playlist->members; member; member = member->next) {
        auto path = paths.find(static_cast<const Itdb_Track*>(member->data));
        if (path == paths.end()) continue;
        MediaItem item = MediaItem::Track(Fields(path->first, path->second));
        const Category category = MediaTypeTable::ForIpod(path->first->mediatype);
        item.video = category == kMovie || category == kTVShow;
        catalog.AddToGroup(kPlaylist, group, std::move(item));
      }
    }
    if (refused > 0)
      catalog.AddProblem(std::to_string(refused) +
                         " tracks of the iTunesDB have a path outside the device and were left "
                         "out");
    if (unknown > 0)
      catalog.AddProblem(std::to_string(unknown) +
                         " tracks of the iTunesDB have a media type this library does not know "
                         "and were left out");
    itdb_free(itdb);
  }

  if (facts.serial.empty()) facts.serial = PlistReader::String(extended, "SerialNumber");
  if (facts.version.empty()) facts.version = PlistReader::String(extended, "VisibleBuildID");

  // Photos: the originals that iTunes copied, when the photo database is
  // there to say the iPod holds photos at all.
  if (files_.IsFile(kPhotoDatabase) || files_.IsDir(kFullResolution)) {
    catalog.Present(kPhoto);
    PictureScanner(files_, catalog).Scan(kFullResolution, kPhoto);
    std::string photo_data;
    if (files_.IsFile(kPhotoDatabase) &&
        (!files_.ReadFile(kPhotoDatabase, kMaxPhotoDatabase, &photo_data) ||
         !ArtworkDatabaseCheck::IsSound(photo_data))) {
      catalog.AddProblem(std::string(kPhotoDatabase) + ": damaged or not a photo database");
    } else if (files_.IsFile(kPhotoDatabase) && checked.Write(kPhotoDatabase, photo_data)) {
      GError* photo_error = nullptr;
      Itdb_PhotoDB* photos = itdb_photodb_parse(checked.path().c_str(), &photo_error);
      if (!photos) {
        catalog.AddProblem(
            std::string(kPhotoDatabase) + ": " +
            (photo_error && photo_error->message ? Text(photo_error->message) : "cannot be read"));
      } else {
        uint64_t in_database = g_list_length(photos->photos);
        uint64_t originals = catalog.items(kPhoto).size();
        if (in_database > originals)
          catalog.AddProblem(std::to_string(in_database - originals) +
                             " photos of the photo database are on the iPod only as small "
                             "copies, without their original");
        itdb_photodb_free(photos);
      }
      if (photo_error) g_error_free(photo_error);
    }
  }
}

}  // namespace korv
