#include "window/status_hint.h"

#include <wx/dataview.h>

#include "base/kt_string_helper.h"
#include "window/check_list_model.h"
#include "window/picture_icon_view.h"
#include "window/status_bar.h"
#include "window/window_registry.h"

namespace {

void Show(int count, unsigned long long size) {
  if (StatusBar* status_bar = WindowRegistry::Get().status_bar_)
    status_bar->SetStatusText(StatusHint::Text(count, size));
}

}  // namespace

void StatusHint::CountTicked(wxDataViewCtrl* list, int& count, unsigned long long& size) {
  const CheckListModel* model = CheckListModel::Of(list);
  count = model->checked_count();
  size = model->checked_bytes();
}

void StatusHint::CountSelected(PictureIconView* view, int& count, unsigned long long& size) {
  count = static_cast<int>(view->GetSelectedItemCount());
  size = view->GetSelectedBytes();
}

wxString StatusHint::Text(int count, unsigned long long size) {
  wxString hint;
  if (count == 1) {
    hint = wxString::Format(_("Select %d file"), 1);
  } else if (count > 1) {
    hint = wxString::Format(_("Select %d files"), count);
  }
  if (size != 0)
    hint += wxString::Format(_(", total %s"), KTStringHelper::GetCapacityFromBytes(size));
  return hint;
}

void StatusHint::ShowForTicked(wxDataViewCtrl* list) {
  int count = 0;
  unsigned long long size = 0;
  CountTicked(list, count, size);
  Show(count, size);
}

void StatusHint::ShowForSelected(PictureIconView* view) {
  int count = 0;
  unsigned long long size = 0;
  CountSelected(view, count, size);
  Show(count, size);
}
