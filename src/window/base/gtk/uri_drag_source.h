// Dragging files out of a window onto a file manager or the desktop, with
// GTK's drag and drop (XDND on X11, the data device on Wayland) offering
// text/uri-list. Only a copy is offered: the target copies the files where
// they were dropped and leaves them where they are.
#ifndef TABFERRO_WINDOW_BASE_GTK_URI_DRAG_SOURCE_H
#define TABFERRO_WINDOW_BASE_GTK_URI_DRAG_SOURCE_H

#include <memory>

class UriListData;
class wxWindow;

class UriDragSource {
 public:
  // Starts a drag of data's files from window, with the left button held
  // down in the event being handled; false when none started.
  static bool Begin(wxWindow* window, std::shared_ptr<UriListData> data);
};

#endif
