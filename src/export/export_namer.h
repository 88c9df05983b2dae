// Output names of an export, made from text the device supplies (titles,
// catalog and playlist names, file extensions). Every name is one safe path
// component: no "/", never "." or "..", never empty, at most 255 bytes of
// UTF-8 cut at whole characters, so a file always lands inside its folder.
#ifndef TABFERRO_EXPORT_EXPORT_NAMER_H
#define TABFERRO_EXPORT_EXPORT_NAMER_H

#include <wx/string.h>

#include <string>

#include "export/file_system_limits.h"

class ExportNamer {
 public:
  // The longest name most Linux file systems take (NAME_MAX).
  static const size_t kMaxNameBytes = 255;
  // Kept free in every name for a "(n)" number up to 99999.
  static constexpr size_t kNumberRoom = 7;
  // Longer extensions are cut: no media type has one, so it is noise.
  static const size_t kMaxExtensionBytes = 32;

  // The sub-folder for a catalog or playlist name: white space trimmed from
  // its right end, unsafe characters replaced; "" (no sub-folder) for no
  // name, "Untitled" for one of white space only. Never the name of a work
  // folder (see WorkFolder): its dot becomes "_". On a disk of DOS name
  // rules, a name such as "CON" gains a "_", and a dot or space at its end
  // becomes "_".
  static std::string GroupFolderName(const wxString& group,
                                     const FileSystemLimits& limits = FileSystemLimits());
  // What follows the last "." of the device path's last component, in its
  // own case, unsafe characters replaced, at most kMaxExtensionBytes; ""
  // when that component has no dot or ends in one.
  static std::string DeviceExtension(const wxString& device_path);
  // Whether the device path names an e-book (".epub", any case).
  static bool IsEbookPath(const wxString& device_path);
  // "Title.ext" for number 0, "Title(n).ext" for n > 0; without extension
  // "Title" and "Title(n)", with no dot left dangling. An empty, "." or ".."
  // title gives "Untitled". DOS name rules as for GroupFolderName.
  static std::string FileName(const wxString& title, const std::string& extension, int number,
                              const FileSystemLimits& limits = FileSystemLimits());

  // text with each "." it starts with made "_": a name from the device
  // never makes a hidden file or folder, nor "." or "..".
  static wxString WithoutLeadingDots(const wxString& text);

  // UTF-8 of a name from the device with the characters that are not
  // allowed in file names, control characters and line breaks (NUL among
  // them), and what is not a character made "_".
  static std::string SafeUtf8(const wxString& text);
  // The longest start of text, cut at a character boundary, of at most
  // max_bytes bytes.
  static std::string CutUtf8(const std::string& text, size_t max_bytes);
};

#endif
