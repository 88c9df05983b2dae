#include "base/window_state.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "base/small_file.h"

namespace {

// Far more than the few lines the file holds.
constexpr uint64_t kMaxFileBytes = 4096;
constexpr size_t kMaxColumns = 32;
// Sizes, places and widths beyond any screen are damage.
constexpr long kLargest = 100000;

bool Number(const std::string& text, long lowest, int* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || number < lowest || number > kLargest) return false;
  *value = static_cast<int>(number);
  return true;
}

bool Pair(const std::string& text, long lowest, int* first, int* second) {
  const size_t comma = text.find(',');
  return comma != std::string::npos && Number(text.substr(0, comma), lowest, first) &&
         Number(text.substr(comma + 1), lowest, second);
}

}  // namespace

void WindowState::FittedSize(const WindowState& kept, int minimum_width, int minimum_height,
                             int screen_width, int screen_height, int* width, int* height) {
  const bool fits = kept.has_size && kept.width >= minimum_width && kept.height >= minimum_height &&
                    kept.width <= screen_width && kept.height <= screen_height;
  *width = fits ? kept.width : minimum_width;
  *height = fits ? kept.height : minimum_height;
}

std::string WindowState::Path() {
  gchar* path = g_build_filename(g_get_user_state_dir(), "tabferro", "window-state", nullptr);
  const std::string result(path);
  g_free(path);
  return result;
}

bool WindowState::Read(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::string contents;
  const bool read = SmallFile::Read(fd, kMaxFileBytes, &contents);
  close(fd);
  if (!read) return false;
  WindowState state;
  std::istringstream lines(contents);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    bool good = true;
    if (key == "size") {
      good = state.has_size = Pair(value, 1, &state.width, &state.height);
    } else if (key == "place") {
      good = state.has_place = Pair(value, -kLargest, &state.x, &state.y);
    } else if (key == "maximized") {
      good = value == "true" || value == "false";
      state.maximized = value == "true";
    } else if (key == "sash") {
      good = Number(value, 0, &state.sash);
    } else if (key == "columns") {
      std::istringstream widths(value);
      for (std::string column; good && std::getline(widths, column, ',');) {
        int number = 0;
        good = Number(column, 0, &number) && state.column_widths.size() < kMaxColumns;
        state.column_widths.push_back(number);
      }
    }
    // A key of a later version is left alone; a value that does not read
    // is damage.
    if (!good) return false;
  }
  *this = state;
  return true;
}

bool WindowState::Write(const std::string& path) const {
  std::ostringstream text;
  if (has_size) text << "size=" << width << ',' << height << '\n';
  if (has_place) text << "place=" << x << ',' << y << '\n';
  text << "maximized=" << (maximized ? "true" : "false") << '\n';
  if (sash >= 0) text << "sash=" << sash << '\n';
  if (!column_widths.empty()) {
    text << "columns=";
    for (size_t i = 0; i < column_widths.size(); ++i) text << (i ? "," : "") << column_widths[i];
    text << '\n';
  }
  gchar* folder = g_path_get_dirname(path.c_str());
  const bool made = g_mkdir_with_parents(folder, 0700) == 0;
  g_free(folder);
  const std::string contents = text.str();
  return made && g_file_set_contents(path.c_str(), contents.data(),
                                     static_cast<gssize>(contents.size()), nullptr);
}
