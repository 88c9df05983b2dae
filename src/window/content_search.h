// The tool strip's search field and what it does: while the shared
// content list is shown, each change of the field's text rebuilds the list
// from its saved rows, keeping those that hold the text.
#ifndef TABFERRO_WINDOW_CONTENT_SEARCH_H
#define TABFERRO_WINDOW_CONTENT_SEARCH_H

#include <wx/string.h>

class wxDataViewCtrl;
class wxSearchCtrl;
class wxWindow;
class PublicListViewCopy;

class ContentSearch {
 public:
  // Makes the field, at least width wide.
  wxSearchCtrl* CreateField(wxWindow* parent, int id, int width);
  void SetupString();
  void Enable(bool enable);
  // Puts the keyboard into the field, when it takes input.
  void Focus();
  // Rebuilds the shared list for the field's text, when it is shown.
  void Search();
  // Empties the field, which brings the whole list back.
  void Cancel();

  // Appends, in one rebuild, the saved rows that hold text (ignoring case)
  // in their title, genre, artist or album.
  static void Fill(wxDataViewCtrl* list, const PublicListViewCopy& copy, const wxString& text);

 private:
  wxSearchCtrl* field_ = nullptr;
};

#endif
