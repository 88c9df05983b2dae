#include "window/device_folder_opener.h"

#include <korv_device/device_folders.h>
#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <string>

#include "base/kt_app_path.h"
#include "window/left_pane.h"
#include "window/transfer_frame.h"
#include "window/window_registry.h"

namespace {

// Where desktops mount removable media, else the home folder.
wxString StartFolder() {
  const wxString user = wxGetUserId();
  for (const wxString& folder : {"/run/media/" + user, "/media/" + user}) {
    if (wxDirExists(folder)) return folder;
  }
  return wxGetHomeDir();
}

}  // namespace

bool DeviceFolderOpener::Idle() {
  WindowRegistry& windows = WindowRegistry::Get();
  return windows.left_pane_ && windows.refresh_button_ && windows.refresh_button_->IsEnabled();
}

bool DeviceFolderOpener::CheckDeviceFolder(const wxString& folder, const wxString& title) {
  switch (korv::DeviceFolders::Inspect(folder.utf8_string())) {
    case korv::DeviceFolders::Kind::kIos:
    case korv::DeviceFolders::Kind::kIpod:
      return true;
    case korv::DeviceFolders::Kind::kMissing:
      wxMessageBox(wxString::Format(_("The folder \"%s\" does not exist."), folder), title,
                   wxOK | wxICON_WARNING | wxCENTRE, WindowRegistry::Get().frame_);
      return false;
    case korv::DeviceFolders::Kind::kNotDevice:
      break;
  }
  wxMessageBox(wxString::Format(_("\"%s\" is not a device folder.\n\n"
                                  "A device folder holds a folder named iPod_Control (an iPod in "
                                  "disk mode), or iTunes_Control, or DCIM beside PhotoData (the "
                                  "media of an iPhone or iPad, mounted with ifuse or copied)."),
                                folder),
               title, wxOK | wxICON_WARNING | wxCENTRE, WindowRegistry::Get().frame_);
  return false;
}

void DeviceFolderOpener::ChooseFolder(wxWindow* parent) {
  if (!Idle()) return;
  const wxString title = _("Open Device Folder");
  wxDirDialog chooser(parent, _("Choose a device folder"), StartFolder(),
                      wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (chooser.ShowModal() != wxID_OK) return;
  const wxString folder = chooser.GetPath();
  if (!CheckDeviceFolder(folder, title)) return;

  const std::string config = korv::DeviceFolders::ConfigFile();
  std::string error;
  if (korv::DeviceFolders::AddToConfig(config, folder.utf8_string(), &error) ==
      korv::DeviceFolders::Added::kFailed) {
    wxMessageBox(wxString::Format(_("\"%s\" could not be added to the device list in \"%s\":\n%s"),
                                  folder, wxString::FromUTF8(config), wxString::FromUTF8(error)),
                 title, wxOK | wxICON_ERROR | wxCENTRE, WindowRegistry::Get().frame_);
    return;
  }
  WindowRegistry::Get().left_pane_->DetectAndChoose(folder);
}

void DeviceFolderOpener::OpenSample() {
  if (!Idle()) return;
  const wxString folder = KTAppPath::GetSampleDeviceDir();
  if (!wxDirExists(folder)) {
    wxMessageBox(wxString::Format(_("The sample device is missing: the folder \"%s\" does not "
                                    "exist. Installing the program again brings it back."),
                                  folder),
                 _("Try the Sample Device"), wxOK | wxICON_ERROR | wxCENTRE,
                 WindowRegistry::Get().frame_);
    return;
  }
  if (!CheckDeviceFolder(folder, _("Try the Sample Device"))) return;
  korv::DeviceFolders::AddForThisRun(folder.utf8_string());
  WindowRegistry::Get().left_pane_->DetectAndChoose(folder);
}

void DeviceFolderOpener::LeaveSample() {
  if (!Idle()) return;
  korv::DeviceFolders::RemoveForThisRun(KTAppPath::GetSampleDeviceDir().utf8_string());
  WindowRegistry::Get().left_pane_->KTDetectDevice();
}

bool DeviceFolderOpener::SampleOpen() {
  const std::string sample = KTAppPath::GetSampleDeviceDir().utf8_string();
  for (const std::string& folder : korv::DeviceFolders::ForThisRun()) {
    if (folder == sample) return true;
  }
  return false;
}
