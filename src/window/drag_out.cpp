#include "window/drag_out.h"

#include <dirent.h>
#include <glib.h>
#include <wx/dataview.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/kt_app_path.h"
#include "export/export_catalog_info.h"
#include "export/export_list_collector.h"
#include "export/work_folder.h"
#include "window/base/gtk/uri_drag_source.h"
#include "window/base/uri_list_data.h"
#include "window/check_list_model.h"
#include "window/export_controller.h"
#include "window/media_row_data.h"
#include "window/picture_icon_view.h"
#include "window/shown_export_request.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"
#include "window/window_registry.h"

namespace {

// The drag's files, made when the target asks for them.
UriListData* FilesOf(std::unique_ptr<ExportCatalogInfo> request,
                     std::vector<std::string> (*exporter)(std::unique_ptr<ExportCatalogInfo>)) {
  auto held = std::make_shared<std::unique_ptr<ExportCatalogInfo>>(std::move(request));
  return new UriListData(
      [held, exporter] { return *held ? exporter(std::move(*held)) : std::vector<std::string>(); });
}

}  // namespace

std::vector<std::string> DragOut::folders_;

void DragOut::Enable(wxDataViewCtrl* list) {
  list->EnableDragSource(wxDataFormat("text/uri-list"));
  list->Bind(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, &DragOut::OnListBeginDrag);
}

void DragOut::Enable(PictureIconView* view) {
  view->SetDragStart([view] {
    std::unique_ptr<ExportCatalogInfo> request = ShownExportRequest::Make(false);
    if (!request || request->item_list.IsEmpty()) return;
    UriDragSource::Begin(view, std::shared_ptr<UriListData>(FilesOf(std::move(request), &Export)));
  });
}

void DragOut::OnListBeginDrag(wxDataViewEvent& event) {
  auto* list = static_cast<wxDataViewCtrl*>(event.GetEventObject());
  std::unique_ptr<ExportCatalogInfo> request = ShownExportRequest::Make(false);
  if (request && request->item_list.IsEmpty()) {
    const CheckListModel* model = CheckListModel::Of(list);
    const unsigned row = model->GetRow(event.GetItem());
    if (row < model->GetCount()) {
      if (const auto* data = dynamic_cast<const MediaRowData*>(model->Data(row)))
        ExportListCollector::AddRecord(request->item_list, data->record);
    }
  }
  if (!request || request->item_list.IsEmpty()) {
    event.Veto();
    return;
  }
  event.SetDataObject(FilesOf(std::move(request), &Export));
  event.SetDragFlags(wxDrag_CopyOnly);
}

std::vector<std::string> DragOut::Export(std::unique_ptr<ExportCatalogInfo> request) {
  std::vector<std::string> made;
  const std::string folder = NewFolder();
  ToolBar* tool_bar = WindowRegistry::Get().tool_bar_;
  if (folder.empty() || !tool_bar) return made;
  const ExportSummary summary = tool_bar->exporter().RunInto(
      std::move(request), wxString::FromUTF8(folder), _("the folder they were dropped on"));
  if (summary.written.empty()) return made;
  // What the export left at the top of its folder: its work folder is
  // gone by now, and what remains has its final name and is whole.
  if (DIR* entries = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(entries)) {
      const std::string name = entry->d_name;
      if (name == "." || name == ".." || WorkFolder::IsWorkFolderName(name)) continue;
      made.push_back(folder + "/" + name);
    }
    closedir(entries);
  }
  std::sort(made.begin(), made.end());
  return made;
}

std::string DragOut::NewFolder() {
  const std::string base = KTAppPath::GetUserCacheDir();
  // Private to the user: mkdtemp makes its folder 0700, and the cache
  // folder, when made here, is too.
  std::string pattern = base + "/dragged-XXXXXX";
  if (base.empty() || g_mkdir_with_parents(base.c_str(), 0700) != 0 || !g_mkdtemp(pattern.data())) {
    const int error = errno;
    wxMessageBox(wxString::Format(_("No folder for the dragged items could be made in %s: %s"),
                                  wxString::FromUTF8(base), wxString::FromUTF8(strerror(error))),
                 _("Warn!"), wxOK | wxICON_WARNING, WindowRegistry::Get().frame_);
    return std::string();
  }
  folders_.push_back(pattern);
  return pattern;
}

void DragOut::RemoveAll() {
  for (const std::string& folder : folders_) {
    wxFileName::Rmdir(wxString::FromUTF8(folder), wxPATH_RMDIR_RECURSIVE);
  }
  folders_.clear();
}
