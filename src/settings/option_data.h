// The export options of the whole process and their file, an XML property
// list in the program's working folder.
#ifndef TABFERRO_SETTINGS_OPTION_DATA_H
#define TABFERRO_SETTINGS_OPTION_DATA_H

#include "media/catalog_type.h"
#include "settings/option_config.h"

class OptionData {
 public:
  // Defaults, then the options file; always true.
  static bool Init();
  // Both switches on, every folder its default under the data folder,
  // created when missing.
  static void SetOptionConfigDefault();
  // Overwrites the record from the options file when there is a readable one.
  static void FillOptionConfigFromFile();
  // Writes the whole record to the options file.
  static void SaveOptionConfigToFile();
  // The destination folder of a category (a catalog or playlist counts as
  // its parent); empty for any other value.
  static wxString FolderFor(CatalogType type);

  static OptionConfig data_;
};

#endif
