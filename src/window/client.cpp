#include "window/client.h"

#include "skin/image_util.h"
#include "window/left_pane.h"
#include "window/right_pane.h"
#include "window/window_registry.h"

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
  SetSashGravity(0.2);
  SetMinimumPaneSize(1);
  SetMinSize(wxSize(800, 450));
}
