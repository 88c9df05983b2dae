// The ".m3u8" file an exported playlist gets in its folder, so that a music
// player loads the playlist as the device had it: UTF-8, "#EXTM3U", then
// for each track in the playlist's order "#EXTINF:<seconds>,<artist -
// title>" and the name the export gave its file, relative to the folder.
// Tracks whose file did not arrive are left out.
#ifndef TABFERRO_EXPORT_PLAYLIST_FILE_H
#define TABFERRO_EXPORT_PLAYLIST_FILE_H

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "export/file_system_limits.h"

class PlaylistFile {
 public:
  static constexpr size_t kNoTrack = static_cast<size_t>(-1);

  // A track in playlist order; milliseconds 0 when the play time is not
  // known. Returns its index for SetFileName.
  size_t Add(const wxString& title, const wxString& artist, uint64_t milliseconds);
  // The name the exported file got in the playlist's folder.
  void SetFileName(size_t track, const std::string& name);
  bool HasFiles() const;
  void Clear() { tracks_.clear(); }
  std::string Text() const;

  // Writes Text() to temporary (in a work folder of folder), then gives
  // it its name in folder, after the playlist: "NAME.m3u8", numbered while
  // the name is taken; when a taken name holds the same text, that file is
  // kept and the new one dropped, so exporting a playlist again does not
  // pile up copies. The name follows the rules of folder's disk (limits),
  // as the playlist's other files do. 0, or the errno of the failure.
  int Write(const std::string& temporary, const std::string& folder, const wxString& playlist_name,
            const FileSystemLimits& limits = FileSystemLimits()) const;

 private:
  struct Track {
    wxString title;
    wxString artist;
    uint64_t milliseconds = 0;
    std::string file_name;  // empty while the file has not arrived
  };

  std::vector<Track> tracks_;
};

#endif
