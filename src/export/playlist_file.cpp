#include "export/playlist_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/small_file.h"
#include "export/export_namer.h"
#include "export/partial_files.h"

namespace {

// A line break would end the line early and make the rest an entry.
std::string OneLine(const wxString& text) {
  std::string line = text.utf8_string();
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

// Whether the regular file at path holds exactly text.
bool HoldsText(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool same = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<uint64_t>(st.st_size) == text.size();
  std::string content(same ? text.size() : 0, '\0');
  size_t done = 0;
  while (same && done < content.size()) {
    const ssize_t got = read(fd, &content[done], content.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) same = false;
    if (got > 0) done += static_cast<size_t>(got);
  }
  close(fd);
  return same && content == text;
}

}  // namespace

size_t PlaylistFile::Add(const wxString& title, const wxString& artist, uint64_t milliseconds) {
  tracks_.push_back(Track{title, artist, milliseconds, std::string()});
  return tracks_.size() - 1;
}

void PlaylistFile::SetFileName(size_t track, const std::string& name) {
  if (track < tracks_.size()) tracks_[track].file_name = name;
}

bool PlaylistFile::HasFiles() const {
  for (const Track& track : tracks_) {
    if (!track.file_name.empty()) return true;
  }
  return false;
}

std::string PlaylistFile::Text() const {
  std::string text = "#EXTM3U\n";
  for (const Track& track : tracks_) {
    if (track.file_name.empty()) continue;
    // Whole seconds cut, as the lists show play times.
    const long long seconds =
        track.milliseconds == 0 ? -1 : static_cast<long long>(track.milliseconds / 1000);
    const std::string shown =
        track.artist.empty() ? OneLine(track.title) : OneLine(track.artist + " - " + track.title);
    text += "#EXTINF:" + std::to_string(seconds) + "," + shown + "\n";
    // A line that starts with "#" is a comment.
    text += (track.file_name[0] == '#' ? "./" : "") + track.file_name + "\n";
  }
  return text;
}

int PlaylistFile::Write(const std::string& temporary, const std::string& folder,
                        const wxString& playlist_name, const FileSystemLimits& limits) const {
  const std::string text = Text();
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = SmallFile::Write(fd, text) && fdatasync(fd) == 0 ? 0 : errno;
  if (close(fd) != 0 && error == 0) error = errno;
  // The playlist's folder has its name without the trailing white space.
  wxString name = playlist_name;
  name.Trim(true);
  for (int number = 0; error == 0; ++number) {
    const std::string target = folder + "/" + ExportNamer::FileName(name, "m3u8", number, limits);
    if (PartialFiles::Commit(temporary, target)) {
      const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (folder_fd >= 0) {
        fsync(folder_fd);
        close(folder_fd);
      }
      return 0;
    }
    if (errno != EEXIST || number == 999999) {
      error = errno;
    } else if (HoldsText(target, text)) {
      break;
    }
  }
  unlink(temporary.c_str());
  return error;
}
