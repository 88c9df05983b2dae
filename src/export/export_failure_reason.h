// The short, translated reasons an export gives for an item that did not
// arrive.
#ifndef TABFERRO_EXPORT_EXPORT_FAILURE_REASON_H
#define TABFERRO_EXPORT_EXPORT_FAILURE_REASON_H

#include <wx/string.h>

class ExportFailureReason {
 public:
  static wxString DeviceGone();
  static wxString NoExportFolder();
  // The device library's folder copy of a book failed; error as below.
  static wxString ForBookCopyError(int error);
  static wxString BookNotPacked();
  // A file of a book kept as a folder (name: its path in the book) is no
  // file the device can give: a FIFO, a link leading nowhere or off it.
  static wxString UnreadableBookFile(const wxString& name);
  // The export folder, or the work folder in it, went away mid-export.
  static wxString FolderRemoved();
  // The copy is shorter than the device file.
  static wxString ShortCopy();
  // The copy is longer: the device file grew while it was copied.
  static wxString ChangedWhileCopied();
  // The copy read back differs from what the device sent.
  static wxString CopyDiffers();
  // Saving the library's tags into a song's copy failed.
  static wxString TagsNotSaved();
  // The disk refused the file name name (FAT and exFAT have rules of their
  // own), though the folder takes new files.
  static wxString NameRefused(const wxString& name);
  // Writing into the export folder failed with errno error.
  static wxString ForLocalError(int error);
  // The device library's file copy failed; error is the errno it left, a
  // hint only, since the library does not promise one.
  static wxString ForCopyError(int error);
};

#endif
