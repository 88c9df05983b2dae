// What is checked of an export folder before anything is copied into it:
// that it exists or can be made, takes new files, has room for the job,
// and which limits its file system has. A folder that cannot be used gives
// one message naming it and the system's reason, instead of one failure
// per item.
#ifndef TABFERRO_EXPORT_EXPORT_DESTINATION_CHECK_H
#define TABFERRO_EXPORT_EXPORT_DESTINATION_CHECK_H

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "export/export_catalog_info.h"
#include "export/file_system_limits.h"

class ExportDestinationCheck {
 public:
  // Checks request's export folder, making it when it is missing. An unset
  // folder is left to the export, which fails each item for it.
  explicit ExportDestinationCheck(const ExportCatalogInfo& request);

  // "" when the folder can be used; else what to tell the user.
  const wxString& problem() const { return problem_; }
  const FileSystemLimits& limits() const { return limits_; }
  // Why item index cannot go to this disk whatever is done ("" when it
  // can): a file larger than its file system takes.
  wxString Refusal(size_t index) const;

  // The bytes an export of item_bytes needs free: a partly used block for
  // each of files, and a hundredth for what the file system keeps of them.
  static uint64_t WithMargin(uint64_t item_bytes, size_t files, uint64_t block_size);
  // The message for folder and a reason from ReasonFor or NoRoom.
  static wxString Message(const wxString& folder, const wxString& reason);
  // The system's reason for errno error, as a part of Message.
  static wxString ReasonFor(int error);
  static wxString NoRoom(uint64_t needed, uint64_t available);

 private:
  // Sets the problem and removes the folders made for the export.
  void Refuse(const wxString& folder, const wxString& reason);
  // Makes the folder and tries a new file in it; errno of the failure.
  static int Usable(const std::string& folder);
  // The bytes the items will take: with skip_existing, an item whose file
  // is in its folder already (under its first name, same size) counts none,
  // nor does one too large for the disk.
  uint64_t ItemBytes(const ExportCatalogInfo& request, const std::string& root,
                     size_t* files) const;

  wxString problem_;
  FileSystemLimits limits_;
  std::vector<size_t> too_large_;  // item indexes, in order
  std::vector<std::string> made_;  // folders missing before, deepest first
};

#endif
