#include "ipod_artwork.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gpod/itdb.h>
#include <korv_device/plist_owner.h>

#include <vector>

#include "artwork_database_check.h"
#include "file_access.h"
#include "ipod_reader.h"

namespace korv {

namespace {

const char kItunesDb[] = "iPod_Control/iTunes/iTunesDB";
const char kArtworkFolder[] = "iPod_Control/Artwork";
const char kArtworkDb[] = "iPod_Control/Artwork/ArtworkDB";
// Far larger than the artwork database of any iPod.
constexpr uint64_t kMaxArtworkDb = 256ull << 20;

bool EndsWith(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  std::string tail = text.substr(text.size() - end.size());
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == end;
}

// The picture as a JPEG at a quality that keeps the iPod's small copy as it
// is; "" when it cannot be encoded.
std::string Jpeg(GdkPixbuf* picture) {
  gchar* buffer = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  std::string jpeg;
  if (gdk_pixbuf_save_to_buffer(picture, &buffer, &size, "jpeg", &error, "quality", "95", nullptr))
    jpeg.assign(buffer, size);
  g_free(buffer);
  if (error) g_error_free(error);
  return jpeg;
}

}  // namespace

IpodArtwork::IpodArtwork(FileAccess& files) : files_(files), checked_(files) {}

IpodArtwork::~IpodArtwork() {
  if (itdb_) itdb_free(itdb_);
}

void IpodArtwork::Load() {
  loaded_ = true;
  std::string artwork;
  // Without a sound artwork database libgpod is not asked at all.
  if (!checked_.Create() || !files_.ReadFile(kArtworkDb, kMaxArtworkDb, &artwork) ||
      !ArtworkDatabaseCheck::IsSound(artwork) || !checked_.Write(kArtworkDb, artwork) ||
      !checked_.Link(kItunesDb))
    return;
  std::vector<std::string> problems;
  // Only the copy it leaves in the checked folder is wanted, for libgpod.
  const PlistOwner sys_info(checked_.CopySysInfo(&problems));
  std::vector<FolderEntry> entries;
  files_.ListFolder(kArtworkFolder, &entries);
  for (const FolderEntry& entry : entries) {
    if (!entry.info.is_dir && !entry.info.is_link && EndsWith(entry.name, ".ithmb"))
      checked_.Link(std::string(kArtworkFolder) + "/" + entry.name);
  }
  GError* error = nullptr;
  itdb_ = itdb_parse(checked_.path().c_str(), &error);
  if (error) g_error_free(error);
  if (!itdb_) return;
  for (GList* node = itdb_->tracks; node; node = node->next) {
    Itdb_Track* track = static_cast<Itdb_Track*>(node->data);
    std::string path;
    if (IpodReader::TrackPath(track, &path) && !path.empty()) tracks_[path] = track;
  }
}

bool IpodArtwork::Read(const std::string& path, std::string* jpeg) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!loaded_) Load();
  auto found = tracks_.find(path);
  if (found == tracks_.end() || !itdb_track_has_thumbnails(found->second)) return false;
  Itdb_Track* track = found->second;
  const uint32_t id = track->mhii_link;
  auto made = id != 0 ? jpegs_.find(id) : jpegs_.end();
  if (made == jpegs_.end()) {
    // The largest of the iPod's copies, as it keeps it.
    GdkPixbuf* picture = static_cast<GdkPixbuf*>(itdb_track_get_thumbnail(track, -1, -1));
    std::string bytes = picture ? Jpeg(picture) : std::string();
    if (picture) g_object_unref(picture);
    if (id == 0) {
      *jpeg = std::move(bytes);
      return !jpeg->empty();
    }
    made = jpegs_.emplace(id, std::move(bytes)).first;
  }
  *jpeg = made->second;
  return !jpeg->empty();
}

}  // namespace korv
