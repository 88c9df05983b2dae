// The status strip's hint of what an export would take now: how many rows
// are ticked (or icons selected, in an icon view) and their total size.
// The content page and the tool strip both keep it current.
#ifndef TABFERRO_WINDOW_STATUS_HINT_H
#define TABFERRO_WINDOW_STATUS_HINT_H

#include <wx/string.h>

class wxDataViewCtrl;
class PictureIconView;

class StatusHint {
 public:
  static void CountTicked(wxDataViewCtrl* list, int& count, unsigned long long& size);
  static void CountSelected(PictureIconView* view, int& count, unsigned long long& size);
  // "Select 3 files, total 12.5 MB"; empty when nothing is chosen.
  static wxString Text(int count, unsigned long long size);

  static void ShowForTicked(wxDataViewCtrl* list);
  static void ShowForSelected(PictureIconView* view);
};

#endif
