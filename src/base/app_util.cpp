#include "base/app_util.h"

#include <wx/utils.h>

#include <vector>

#include "base/kt_app_path.h"

wxString AppUtil::getAppRunDirectory() { return KTAppPath::GetExecutionDir(); }

wxString AppUtil::getInstallDirectory() { return KTAppPath::CutAtLastSlash(getAppRunDirectory()); }

wxArrayString AppUtil::OpenFolderCommand(const wxString& path) {
  wxArrayString command;
  command.Add("xdg-open");
  command.Add(path);
  return command;
}

bool AppUtil::OpenFolder(const wxString& path) {
  // An argument vector, not a command line: a folder name is never parsed
  // by a shell.
  const wxArrayString command = OpenFolderCommand(path);
  std::vector<const wchar_t*> argv;
  for (const wxString& arg : command) argv.push_back(arg.wc_str());
  argv.push_back(nullptr);
  return wxExecute(argv.data(), wxEXEC_ASYNC) != 0;
}
