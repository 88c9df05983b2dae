#include "app/transfer_app.h"

#include <wx/image.h>

#include <cstdlib>

#include "base/app_util.h"
#include "base/product_info.h"
#include "base/stop_signals.h"
#include "settings/option_data.h"
#include "skin/domain_face.h"
#include "window/base/focus_ring.h"
#include "window/base/gtk/dialog_focus_return.h"
#include "window/base/gtk/message_dialog_wrapping.h"
#include "window/base/gtk/tab_chain_refresh.h"
#include "window/transfer_frame.h"

bool TransferApp::Initialize(int& arg_count, wxChar** args) {
  // The windows draw nothing with OpenGL: without this GDK loads the GL
  // driver when it opens the display, a tenth of a second of start-up. A
  // GDK_GL the user set is kept.
  setenv("GDK_GL", "disable", 0);
  return wxApp::Initialize(arg_count, args);
}

bool TransferApp::OnInit() {
  if (!wxApp::OnInit()) return false;
  // Logging out or a kill ends the program as closing its window does, so
  // an export cut short still leaves no half-written file. Not through the
  // toolkit's signal handling: its handler writes to the event loop's
  // wake-up pipe behind a plain flag, so two signals taken by two threads
  // at once write twice, and the loop then stops on an assertion instead
  // of ending the program.
  StopSignals::Install(&TransferFrame::EndProcess);
  wxImage::AddHandler(new wxPNGHandler);
  wxImage::AddHandler(new wxJPEGHandler);
  MessageDialogWrapping::Install();
  DialogFocusReturn::Install();
  TabChainRefresh::Install();
  if (!OptionData::Init()) return false;
  DomainFace::LoadFace(AppUtil::getInstallDirectory() + "/Themes/face.xml");
  FocusRing::Install();
  const wxString title = ProductInfo::GetProductAlias();
  frame_ = new TransferFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize);
  frame_->Show();
  return true;
}

wxIMPLEMENT_APP_NO_MAIN(TransferApp);
