#include "epub_packer.h"

#include <dirent.h>
#include <korv_ebase/korv_ebase.h>
#include <strings.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const char kMimetype[] = "application/epub+zip";

// Already compressed: deflating them again costs time and gains nothing.
bool IsCompressedMedia(const std::string& name) {
  static const char* const kExtensions[] = {".jpg", ".jpeg", ".png", ".gif",  ".webp", ".mp3",
                                            ".m4a", ".mp4",  ".m4v", ".woff", ".woff2"};
  for (const char* extension : kExtensions) {
    const size_t length = std::strlen(extension);
    if (name.size() > length && strcasecmp(name.c_str() + name.size() - length, extension) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

EpubPacker::EpubPacker(const std::string& source_dir, const std::string& target_file)
    : source_(source_dir), target_(target_file) {
  while (source_.size() > 1 && source_.back() == '/') source_.pop_back();
}

int EpubPacker::Pack() {
  if (source_.empty() || target_.empty()) return KORV_EPUB_BAD_ARGUMENT;
  struct stat st;
  if (lstat(target_.c_str(), &st) == 0) return KORV_EPUB_TARGET_EXISTS;

  char* real = realpath(source_.c_str(), nullptr);
  if (!real) return KORV_EPUB_SOURCE_UNREADABLE;
  source_real_ = real;
  std::free(real);
  entries_.clear();
  if (!Collect("")) return KORV_EPUB_SOURCE_UNREADABLE;
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });

  // libzip writes the archive to a temporary file beside the target at
  // zip_close and renames it only when everything was written; on failure
  // it removes the temporary file.
  int error = 0;
  zip_t* archive = zip_open(target_.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (!archive) return error == ZIP_ER_EXISTS ? KORV_EPUB_TARGET_EXISTS : KORV_EPUB_WRITE_FAILED;

  // The first entry, stored: readers identify the format by its fixed offset.
  zip_source_t* mimetype = zip_source_buffer(archive, kMimetype, sizeof(kMimetype) - 1, 0);
  zip_int64_t index = mimetype ? zip_file_add(archive, "mimetype", mimetype, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0 || zip_set_file_compression(archive, index, ZIP_CM_STORE, 0) != 0) {
    if (mimetype && index < 0) zip_source_free(mimetype);
    zip_discard(archive);
    return KORV_EPUB_WRITE_FAILED;
  }

  for (const Entry& entry : entries_) {
    zip_source_t* source = zip_source_file(archive, entry.disk_path.c_str(), 0, 0);
    if (!source) {
      zip_discard(archive);
      return KORV_EPUB_SOURCE_UNREADABLE;
    }
    index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return KORV_EPUB_WRITE_FAILED;
    }
    if (IsCompressedMedia(entry.name)) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
  }

  if (zip_close(archive) != 0) {
    const int code = zip_error_code_zip(zip_get_error(archive));
    const int system_error = zip_error_system_type(zip_get_error(archive)) == ZIP_ET_SYS
                                 ? zip_error_code_system(zip_get_error(archive))
                                 : 0;
    zip_discard(archive);
    // So that the caller can tell a full disk from other failures.
    if (system_error > 0) errno = system_error;
    // A source file that became unreadable (or vanished) while writing.
    return code == ZIP_ER_READ || code == ZIP_ER_OPEN || code == ZIP_ER_CHANGED
               ? KORV_EPUB_SOURCE_UNREADABLE
               : KORV_EPUB_WRITE_FAILED;
  }
  return KORV_EPUB_OK;
}

bool EpubPacker::Collect(const std::string& folder) {
  const std::string full = folder.empty() ? source_ : source_ + "/" + folder;
  DIR* dir = opendir(full.c_str());
  if (!dir) return false;
  std::vector<std::string> subfolders;
  bool ok = true;
  for (;;) {
    errno = 0;
    struct dirent* item = readdir(dir);
    if (!item) {
      if (errno != 0) ok = false;
      break;
    }
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    const std::string relative = folder.empty() ? name : folder + "/" + name;
    const std::string path = full + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
      ok = false;
      break;
    }
    // The folder's own mimetype is replaced by the fixed first entry.
    const bool is_mimetype = relative == "mimetype";
    if (S_ISDIR(st.st_mode)) {
      subfolders.push_back(relative);
    } else if (S_ISREG(st.st_mode)) {
      if (!is_mimetype) entries_.push_back({relative, path});
    } else if (S_ISLNK(st.st_mode)) {
      std::string resolved;
      if (!is_mimetype && ResolveInside(path, &resolved)) entries_.push_back({relative, resolved});
    }
    // Devices, pipes and sockets are no part of a book.
  }
  closedir(dir);
  if (!ok) return false;
  for (const std::string& subfolder : subfolders) {
    if (!Collect(subfolder)) return false;
  }
  return true;
}

bool EpubPacker::ResolveInside(const std::string& link, std::string* resolved) const {
  char* real = realpath(link.c_str(), nullptr);
  if (!real) return false;  // dangling
  const std::string target = real;
  std::free(real);
  if (target.compare(0, source_real_.size() + 1, source_real_ + "/") != 0) return false;
  struct stat st;
  // Links to folders are left out: they could loop.
  if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *resolved = target;
  return true;
}
