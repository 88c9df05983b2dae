#include "common/thumbnail_cache.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/imagjpeg.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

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

std::string DefaultFolder() {
  const char* cache = getenv("XDG_CACHE_HOME");
  std::string base;
  if (cache && cache[0] == '/') {
    base = cache;
  } else if (const char* home = getenv("HOME")) {
    base = std::string(home) + "/.cache";
  } else {
    return std::string();
  }
  return base + "/tabferro/thumbnails";
}

}  // namespace

ThumbnailCache::ThumbnailCache(const std::string& folder, unsigned long long max_bytes)
    : folder_(folder), max_bytes_(max_bytes) {}

std::string ThumbnailCache::folder() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (folder_.empty()) folder_ = DefaultFolder();
  return folder_;
}

std::string ThumbnailCache::FileOf(const Key& key) {
  const std::string base = folder();
  if (base.empty()) return std::string();
  const std::string hash = HashOf(KeyText(key));
  // A level of sub-folders keeps each folder small.
  return base + "/" + hash.substr(0, 2) + "/" + hash.substr(2) + ".jpg";
}

wxImage ThumbnailCache::Load(const Key& key) {
  const std::string file = FileOf(key);
  if (file.empty()) return wxImage();
  std::ifstream in(file, std::ios::binary);
  if (!in) return wxImage();
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string header = kMagic + KeyText(key);
  if (data.compare(0, header.size(), header) != 0) return wxImage();
  wxMemoryInputStream stream(data.data() + header.size(), data.size() - header.size());
  wxLogNull quiet;
  wxImage image;
  wxJPEGHandler jpeg;
  if (!jpeg.LoadFile(&image, stream, false)) return wxImage();
  // Used now: the last to go when the folder is trimmed.
  utimensat(AT_FDCWD, file.c_str(), nullptr, 0);
  return image;
}

void ThumbnailCache::Store(const Key& key, const wxImage& image) {
  const std::string file = FileOf(key);
  if (file.empty() || !image.IsOk()) return;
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

  std::error_code error;
  fs::create_directories(fs::path(file).parent_path(), error);
  // Written aside and renamed: a reader never sees half an entry.
  const std::string partial = file + ".part" + std::to_string(getpid()) + "-" +
                              std::to_string(reinterpret_cast<uintptr_t>(&data));
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out.write(data.data(), static_cast<std::streamsize>(data.size()))) {
      out.close();
      fs::remove(partial, error);
      return;
    }
  }
  fs::rename(partial, file, error);
  if (error) {
    fs::remove(partial, error);
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (used_bytes_ >= 0) used_bytes_ += static_cast<long long>(data.size());
  if (used_bytes_ < 0 || static_cast<unsigned long long>(used_bytes_) > max_bytes_) Trim();
}

void ThumbnailCache::Trim() {
  struct Entry {
    fs::file_time_type used;
    uintmax_t size;
    fs::path path;
  };
  std::vector<Entry> entries;
  std::error_code error;
  unsigned long long total = 0;
  for (auto it = fs::recursive_directory_iterator(folder_, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const uintmax_t size = it->file_size(error);
    if (error) continue;
    entries.push_back({it->last_write_time(error), size, it->path()});
    total += size;
  }
  if (total > max_bytes_) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    const unsigned long long target = max_bytes_ / 4 * 3;
    for (const Entry& entry : entries) {
      if (total <= target) break;
      if (fs::remove(entry.path, error)) total -= entry.size;
    }
  }
  used_bytes_ = static_cast<long long>(total);
}
