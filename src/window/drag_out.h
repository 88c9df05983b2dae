// Dragging items out of the content view onto a file manager or the
// desktop exports them there: the ticked rows of a list (the row under the
// pointer when none is ticked) or the selected tiles of an icon view.
//
// The drop target asks for the files only once it has them dropped on it.
// Then the window's own export (progress dialog, Cancel, summary) makes
// them in a private folder under the user's cache folder, and the target
// copies them where they were dropped; a drop that never comes costs
// nothing. This works alike on X11 and Wayland, where no program may write
// into the target's folder itself. The folders go when the program ends.
#ifndef TABFERRO_WINDOW_DRAG_OUT_H
#define TABFERRO_WINDOW_DRAG_OUT_H

#include <memory>
#include <string>
#include <vector>

class ExportCatalogInfo;
class PictureIconView;
class wxDataViewCtrl;
class wxDataViewEvent;

class DragOut {
 public:
  static void Enable(wxDataViewCtrl* list);
  static void Enable(PictureIconView* view);
  // Removes the files of every drag of this run.
  static void RemoveAll();

 private:
  static void OnListBeginDrag(wxDataViewEvent& event);
  // Exports the request into a new folder of its own and gives what it
  // made there, the files and date folders at its top; none when nothing
  // arrived.
  static std::vector<std::string> Export(std::unique_ptr<ExportCatalogInfo> request);
  // A new folder, private to the user; "" when none could be made (the
  // user has been told).
  static std::string NewFolder();

  static std::vector<std::string> folders_;
};

#endif
