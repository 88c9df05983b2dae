#include "window/client.h"

#include <wx/math.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <climits>

#include "skin/image_util.h"
#include "window/left_pane.h"
#include "window/right_pane.h"
#include "window/window_registry.h"

namespace {

const double kLeftShare = 0.2;

}  // namespace

wxIMPLEMENT_CLASS(Client, wxSplitterWindow);

Client::Client(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxSplitterWindow(parent, id, pos, size, wxSP_3D, "splitter") {
  LeftPane* left = new LeftPane(ImageUtil::GetBitmapBundle("image/client/client_bg.png"), this,
                                wxID_ANY, wxDefaultPosition, wxDefaultSize);
  WindowRegistry::Get().left_pane_ = left;
  RightPane* right = new RightPane(ImageUtil::GetBitmapBundle("image/client/client_bg.png"), this,
                                   wxID_ANY, wxDefaultPosition, wxDefaultSize);
  WindowRegistry::Get().right_pane_ = right;
  SplitVertically(left, right, 200);
  // The splitter keeps the sash where it is; OnSizeChanged moves it by the
  // left pane's share.
  SetSashGravity(0.0);
  SetMinimumPaneSize(1);
  SetMinSize(wxSize(800, 450));
  // Bound, so it runs before the splitter's own handler, which then lays
  // the panes out at the sash placed here.
  Bind(wxEVT_SIZE, &Client::OnSizeChanged, this);
}

void Client::OnSizeChanged(wxSizeEvent& event) {
  event.Skip();
  const wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  // Sizes while iconized are not the window's: the width before counts.
  if (top && top->IsIconized()) return;
  const int width = event.GetSize().x;
  // A position asked for that still waits for the room to take it is left
  // to the splitter.
  if (IsSplit() && m_requestedSashPosition == INT_MAX && last_width_ > 0 && width != last_width_) {
    // Dragged by the user, set by the program or held in by the panes'
    // minimum since the last step: the share counts on from there.
    if (GetSashPosition() != placed_sash_) exact_sash_ = GetSashPosition();
    exact_sash_ += (width - last_width_) * kLeftShare;
    placed_sash_ = std::max(GetMinimumPaneSize(), wxRound(exact_sash_));
    if (placed_sash_ != GetSashPosition()) SetSashPosition(placed_sash_, false);
    placed_sash_ = GetSashPosition();
  }
  last_width_ = width;
}
