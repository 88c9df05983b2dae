// A choice control whose shown item ends in "…" when it is wider than the
// control, instead of widening the control or being cut mid-letter. Its
// list still shows every item whole. Choosing the entry already chosen
// is reported as a choice too (GTK reports only a change), so that a
// re-pick does what a pick does.
#ifndef TABFERRO_WINDOW_BASE_ELLIPSIZING_CHOICE_H
#define TABFERRO_WINDOW_BASE_ELLIPSIZING_CHOICE_H

#include <wx/choice.h>

typedef struct _GParamSpec GParamSpec;
typedef struct _GtkWidget GtkWidget;

class EllipsizingChoice : public wxChoice {
 public:
  EllipsizingChoice(wxWindow* parent, int id, long style, const wxString& name);

 protected:
  // As narrow as GTK allows: the sizer gives it the room there is.
  wxSize DoGetBestSize() const override;

 private:
  static void OnPopupShown(GtkWidget* widget, GParamSpec*, EllipsizingChoice* self);
  // An entry of the pop-up list was chosen, after GTK has taken it.
  static void OnMenuActivate(GtkWidget*, const char*, EllipsizingChoice* self);

  int chosen_when_opened_ = wxNOT_FOUND;
  GtkWidget* menu_ = nullptr;  // the pop-up list whose choices are followed
};

#endif
