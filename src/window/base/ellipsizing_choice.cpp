#include "window/base/ellipsizing_choice.h"

#include <gtk/gtk.h>

EllipsizingChoice::EllipsizingChoice(wxWindow* parent, int id, long style, const wxString& name)
    : wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, style, wxDefaultValidator,
               name) {
  // GTK asks for the width of the longest item unless its text may end in
  // an ellipsis; the pop-up list keeps asking for the whole text.
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(GetHandle()));
  for (GList* cell = cells; cell; cell = cell->next) {
    if (GTK_IS_CELL_RENDERER_TEXT(cell->data)) {
      g_object_set(cell->data, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    }
  }
  g_list_free(cells);
}

wxSize EllipsizingChoice::DoGetBestSize() const {
  GtkRequisition minimum;
  gtk_widget_get_preferred_size(GetHandle(), &minimum, nullptr);
  return wxSize(minimum.width, minimum.height);
}
