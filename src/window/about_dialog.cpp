#include "window/about_dialog.h"

#include <wx/app.h>
#include <wx/intl.h>

#include "skin/image_util.h"

wxIMPLEMENT_DYNAMIC_CLASS(AboutDialog, AboutDialogBase);

int AboutDialog::ShowAbout() {
  const wxBitmap background =
      ImageUtil::GetBitmapResource("image/dialog/info_bg.png", wxBITMAP_TYPE_PNG);
  const wxSize size = background.IsOk() ? background.GetSize() : wxSize(400, 300);
  // Thread events queued meanwhile wait until the box is closed.
  wxTheApp->SuspendProcessingOfPendingEvents();
  AboutDialog* dialog = new AboutDialog;
  int result = -1;
  if (dialog->Create(background, nullptr, wxID_ANY, _("About"), wxDefaultPosition, size,
                     wxBORDER_NONE | wxFRAME_SHAPED)) {
    dialog->Centre(wxBOTH);
    result = dialog->ShowModal();
  }
  dialog->Destroy();
  wxTheApp->ResumeProcessingOfPendingEvents();
  return result;
}
