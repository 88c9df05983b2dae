#include "app/transfer_app.h"

#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_arc.h>
#include <wx/image.h>

#include "app/option_data.h"
#include "common/app_util.h"
#include "common/kt_app_path.h"
#include "domain/domain_face.h"

bool TransferApp::OnInit() {
  if (!wxApp::OnInit()) return false;
  wxFileSystem::AddHandler(new wxArchiveFSHandler);
  wxImage::AddHandler(new wxPNGHandler);
  wxImage::AddHandler(new wxJPEGHandler);
  if (!OptionData::Init()) return false;
  DomainFace::LoadFace(AppUtil::getInstallDirectory() + "/Themes/face.xml");
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, KTAppPath::GetWholeProductAlias());
  frame->Show();
  return true;
}
