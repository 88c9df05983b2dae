// The options file, which the user may edit by hand.
#include <stdlib.h>
#include <wx/init.h>

#include "base/kt_app_path.h"
#include "fuzz_folder.h"
#include "settings/option_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static wxInitializer toolkit;
  static FuzzFolder home;
  static std::string options = [] {
    // The program's folders inside this target's own.
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + "/config").c_str(), 1);
    home.Write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    return KTAppPath::GetOptionsFilePath().utf8_string();
  }();
  home.Write(options.substr(home.path().size() + 1), data, size);
  OptionData::FillOptionConfigFromFile();
  return 0;
}
