#include "window/content_search.h"

#include <wx/srchctrl.h>

#include <string>
#include <vector>

#include "window/command_id.h"
#include "window/device_content_view.h"
#include "window/public_list_view_copy.h"
#include "window/right_pane.h"
#include "window/window_registry.h"

wxSearchCtrl* ContentSearch::CreateField(wxWindow* parent, int id, int width) {
  field_ = new wxSearchCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_PROCESS_ENTER, wxDefaultValidator, "searchCtrl");
  field_->SetMinSize(wxSize(width, -1));
  field_->ShowSearchButton(true);
  field_->ShowCancelButton(true);
  return field_;
}

// A hint, not the field's value: a value would count as a search.
void ContentSearch::SetupString() { field_->SetDescriptiveText(_("Search")); }

void ContentSearch::Enable(bool enable) { field_->Enable(enable); }

void ContentSearch::Focus() {
  if (field_->IsEnabled()) field_->SetFocus();
}

void ContentSearch::Search() {
  WindowRegistry& windows = WindowRegistry::Get();
  if (!windows.right_pane_ || !windows.right_pane_->KTIsShown(kPublicView)) return;
  Fill(windows.public_list_, windows.public_list_view_copy_, field_->GetValue());
}

// Emptying the field is a change of its text, which brings the list back.
void ContentSearch::Cancel() { field_->Clear(); }

void ContentSearch::Fill(wxDataViewCtrl* list, const PublicListViewCopy& copy,
                         const wxString& text) {
  const std::string lower = PublicListViewCopy::Lower(text.utf8_string());
  // A tag is searched once, not once for each song that carries it.
  const std::vector<bool> tag_hits = copy.TagsContaining(lower);
  DeviceContentView::FillPublicListFromCopy(
      list, copy, [&lower, &tag_hits](const PublicListViewCopyItem& item) {
        return item.lower_title.find(lower) != std::string::npos || tag_hits[item.lower_genre] ||
               tag_hits[item.lower_artist] || tag_hits[item.lower_album];
      });
}
