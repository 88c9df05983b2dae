#include "window/base/gtk/tab_chain_refresh.h"

#include <wx/eventfilter.h>
#include <wx/window.h>

namespace {

class ShowFilter : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_SHOW) return Event_Skip;
    wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    // The toolkit makes a marked chain again when it is next idle.
    for (wxWindow* parent = window ? window->GetParent() : nullptr; parent;
         parent = parent->GetParent()) {
      parent->m_dirtyTabOrder = true;
      if (parent->IsTopLevel()) break;
    }
    return Event_Skip;
  }
};

}  // namespace

void TabChainRefresh::Install() {
  // Kept for the whole run.
  static ShowFilter* filter = nullptr;
  if (filter) return;
  filter = new ShowFilter;
  wxEvtHandler::AddFilter(filter);
}
