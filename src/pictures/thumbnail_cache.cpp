#include "pictures/thumbnail_cache.h"

#include <wx/imagjpeg.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <sstream>
#include <tuple>
#include <vector>

#include "base/kt_app_path.h"

namespace {

// The entry's own key is stored before the picture, so that two keys with
// the same hash never answer for each other.
const char kMagic[] = "tabferro-thumbnail-1\n";

std::string KeyText(const ThumbnailCache::Key& key) {
  std::ostringstream text;
  text << key.device << '\n' << key.path << '\n' << key.size << '\n' << key.time << '\n';
  return text.str();
}

// FNV-1a, 64 bits: stable across runs and builds.
std::string HashOf(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[17];
  snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return name;
}

std::string NameOf(const ThumbnailCache::Key& key) {
  return ThumbnailCacheFolder::EntryName(HashOf(KeyText(key)));
}

std::string DefaultFolder() {
  const std::string base = KTAppPath::GetUserCacheDir();
  return base.empty() ? base : base + "/thumbnails";
}

}  // namespace

ThumbnailCache::ThumbnailCache(const std::string& folder, unsigned long long max_bytes)
    : folder_path_(folder), max_bytes_(max_bytes) {}

std::string ThumbnailCache::folder() { return Folder().path(); }

const ThumbnailCacheFolder& ThumbnailCache::Folder() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!folder_) {
    folder_ = std::make_unique<const ThumbnailCacheFolder>(folder_path_.empty() ? DefaultFolder()
                                                                                : folder_path_);
  }
  return *folder_;
}

wxImage ThumbnailCache::Load(const Key& key) {
  const std::string name = NameOf(key);
  std::string data;
  if (!Folder().Read(name, &data)) return wxImage();
  const std::string header = kMagic + KeyText(key);
  if (data.compare(0, header.size(), header) != 0) return wxImage();
  wxMemoryInputStream stream(data.data() + header.size(), data.size() - header.size());
  wxLogNull quiet;
  wxImage image;
  wxJPEGHandler jpeg;
  if (!jpeg.LoadFile(&image, stream, false)) return wxImage();
  std::lock_guard<std::mutex> lock(mutex_);
  Used(name);
  return image;
}

void ThumbnailCache::Store(const Key& key, const wxImage& image) {
  if (!image.IsOk()) return;
  wxMemoryOutputStream stream;
  wxImage copy = image;
  copy.SetOption(wxIMAGE_OPTION_QUALITY, 90);
  wxJPEGHandler jpeg;
  {
    wxLogNull quiet;
    if (!jpeg.SaveFile(&copy, stream, false)) return;
  }
  std::string data = kMagic + KeyText(key);
  const size_t header = data.size();
  data.resize(header + stream.GetLength());
  stream.CopyTo(&data[header], stream.GetLength());

  const std::string name = NameOf(key);
  const ThumbnailCacheFolder& folder = Folder();
  const std::string aside = folder.WriteAside(name, data);
  if (aside.empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // Named and noted as used in one step: no trim of another thread sees
  // the new entry as an old one.
  if (!folder.Publish(name, aside)) return;
  Used(name);
  if (used_bytes_ >= 0) used_bytes_ += static_cast<long long>(data.size());
  if (used_bytes_ < 0 || static_cast<unsigned long long>(used_bytes_) > max_bytes_) Trim();
}

void ThumbnailCache::Trim() {
  std::vector<ThumbnailCacheFolder::Entry> entries = folder_->List();
  unsigned long long total = 0;
  for (const auto& entry : entries) total += entry.size;
  if (total > max_bytes_) {
    auto order = [this](const ThumbnailCacheFolder::Entry& entry) {
      const auto use = last_use_.find(entry.name);
      return std::make_tuple(use == last_use_.end() ? 0 : use->second, entry.used.tv_sec,
                             entry.used.tv_nsec, std::cref(entry.name));
    };
    std::sort(entries.begin(), entries.end(),
              [&](const auto& a, const auto& b) { return order(a) < order(b); });
    const unsigned long long target = max_bytes_ / 4 * 3;
    for (const auto& entry : entries) {
      if (total <= target) break;
      if (folder_->Remove(entry.name)) {
        total -= entry.size;
        last_use_.erase(entry.name);
      }
    }
  }
  used_bytes_ = static_cast<long long>(total);
}
