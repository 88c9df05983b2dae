#include "book_unpacker.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <vector>

#include "device_path.h"

namespace korv {

namespace {

// Larger than any book; stops an archive that inflates without end.
constexpr uint64_t kMaxUnpacked = 4ull << 30;

bool MakeParents(const std::string& dir, const std::string& relative) {
  size_t slash = 0;
  while ((slash = relative.find('/', slash)) != std::string::npos) {
    std::string sub = dir + "/" + relative.substr(0, slash);
    if (mkdir(sub.c_str(), 0755) != 0 && errno != EEXIST) return false;
    ++slash;
  }
  return true;
}

bool WriteEntry(zip_t* archive, zip_uint64_t index, const std::string& target, uint64_t* budget) {
  zip_file_t* entry = zip_fopen_index(archive, index, 0);
  if (!entry) return false;
  int out = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool ok = out >= 0;
  std::vector<char> buffer(1 << 16);
  while (ok) {
    zip_int64_t n = zip_fread(entry, buffer.data(), buffer.size());
    if (n < 0 || static_cast<uint64_t>(n) > *budget) ok = false;
    if (n <= 0) break;
    *budget -= static_cast<uint64_t>(n);
    ok = write(out, buffer.data(), static_cast<size_t>(n)) == n;
  }
  zip_fclose(entry);
  if (out >= 0 && close(out) != 0) ok = false;
  return ok;
}

}  // namespace

bool BookUnpacker::Unpack(const std::string& file, const std::string& dir) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (!archive) return false;
  bool ok = true;
  uint64_t budget = kMaxUnpacked;
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; ok && i < count; ++i) {
    const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!raw) {
      ok = false;
      break;
    }
    std::string name = raw;
    bool is_dir = !name.empty() && name.back() == '/';
    std::string relative;
    if (!DevicePath::Normalize(name, &relative) || relative.empty() || name[0] == '/') {
      ok = false;
      break;
    }
    if (!MakeParents(dir, is_dir ? relative + "/" : relative))
      ok = false;
    else if (!is_dir)
      ok = WriteEntry(archive, static_cast<zip_uint64_t>(i), dir + "/" + relative, &budget);
  }
  zip_discard(archive);
  return ok;
}

}  // namespace korv
