// The client area: the left pane beside the right pane.
#ifndef TABFERRO_WINDOW_CLIENT_H
#define TABFERRO_WINDOW_CLIENT_H

#include <wx/splitter.h>

class Client : public wxSplitterWindow {
 public:
  Client(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

 private:
  void OnSizeChanged(wxSizeEvent& event);

  // The left pane's share of each change of width, kept to the fraction:
  // the splitter's own gravity drops it at every step, so a window grown
  // in small steps moved the sash by nothing and shrunk in one step moved
  // it left, and the left pane narrowed with every such round.
  double exact_sash_ = 0;
  int placed_sash_ = -1;  // where the sash was put from exact_sash_
  int last_width_ = 0;

  wxDECLARE_CLASS(Client);
};

#endif
