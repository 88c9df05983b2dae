// A complete file of an export waiting in the work folder for its batch to
// be synced before it gets its final name.
#ifndef TABFERRO_EXPORT_PENDING_FILE_H
#define TABFERRO_EXPORT_PENDING_FILE_H

#include <wx/string.h>

#include <cstddef>
#include <string>

#include "export/playlist_file.h"

struct PendingFile {
  std::string temporary;
  std::string folder;
  wxString title;
  wxString device_path;
  std::string extension;
  wxString pairs_with;
  // The extension of the Live Photo video that follows this picture, ""
  // for none: the picture takes a number whose video name is free too.
  std::string companion_extension;
  std::string digest;             // "" when not verifying
  wxString name_title;            // what the file is named after
  std::string base_folder;        // of its group: where its work folder and playlist are
  bool tags_not_written = false;  // asked for, but not written
  bool sound_digest = false;      // digest is of its sound alone (see AudioStream)
  std::string cover;              // JPEG for its album folder, "" for none
  size_t playlist_track = PlaylistFile::kNoTrack;
  size_t index = 0;        // in the request's list
  bool converted = false;  // a HEIC picture turned into a JPEG
};

#endif
