// A choice control whose shown item ends in "…" when it is wider than the
// control, instead of widening the control or being cut mid-letter. Its
// list still shows every item whole.
#ifndef TABFERRO_WINDOW_BASE_ELLIPSIZING_CHOICE_H
#define TABFERRO_WINDOW_BASE_ELLIPSIZING_CHOICE_H

#include <wx/choice.h>

class EllipsizingChoice : public wxChoice {
 public:
  EllipsizingChoice(wxWindow* parent, int id, long style, const wxString& name);

 protected:
  // As narrow as GTK allows: the sizer gives it the room there is.
  wxSize DoGetBestSize() const override;
};

#endif
