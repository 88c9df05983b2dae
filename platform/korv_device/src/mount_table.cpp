#include <glib.h>
#include <korv_device/mount_table.h>

#include <sstream>

namespace korv {

namespace {

// Mount points are written with octal escapes for space, tab, newline and
// backslash ("\040").
std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
        field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

}  // namespace

void MountTable::Load() {
  mounts_.clear();
  gchar* text = nullptr;
  if (!g_file_get_contents("/proc/self/mountinfo", &text, nullptr, nullptr)) return;
  Parse(text);
  g_free(text);
}

void MountTable::Parse(const std::string& mountinfo) {
  // ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [OPTIONAL...] - TYPE SOURCE ...
  std::istringstream lines(mountinfo);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    std::string word;
    while (fields >> word) words.push_back(word);
    size_t dash = 6;
    while (dash < words.size() && words[dash] != "-") ++dash;
    if (words.size() < 5 || dash + 1 >= words.size()) continue;
    mounts_.push_back(Mount{Unescape(words[4]), words[dash + 1]});
  }
}

std::string MountTable::FileSystemOf(const std::string& folder) const {
  // The deepest mount point above the folder; of two on the same point, the
  // later one (mounted over the other).
  const Mount* best = nullptr;
  for (const Mount& mount : mounts_) {
    const std::string& point = mount.point;
    bool above = folder == point || point == "/" ||
                 (folder.size() > point.size() && folder.compare(0, point.size(), point) == 0 &&
                  folder[point.size()] == '/');
    if (above && (!best || point.size() >= best->point.size())) best = &mount;
  }
  return best ? best->type : std::string();
}

}  // namespace korv
