// The client area: the left pane beside the right pane.
#ifndef TABFERRO_WINDOW_CLIENT_H
#define TABFERRO_WINDOW_CLIENT_H

#include <wx/splitter.h>

class Client : public wxSplitterWindow {
 public:
  Client(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

 private:
  wxDECLARE_CLASS(Client);
};

#endif
