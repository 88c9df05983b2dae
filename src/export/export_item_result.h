// What became of one item of an export on its way to its final name.
#ifndef TABFERRO_EXPORT_EXPORT_ITEM_RESULT_H
#define TABFERRO_EXPORT_EXPORT_ITEM_RESULT_H

#include <wx/string.h>

#include <string>

struct ExportItemResult {
  // A file is complete when all of it is in the work folder, written when
  // it has its final name.
  enum class Outcome { kComplete, kWritten, kAlreadyThere, kFailed, kStopped };
  Outcome outcome = Outcome::kFailed;
  std::string final_path;   // when written, or the file found already there
  int number = 0;           // of the final name, when written
  wxString reason;          // when failed
  bool stop_after = false;  // a stop asked for when the item was (nearly) done
  std::string digest;       // when complete and verifying: the checksum to find
};

#endif
