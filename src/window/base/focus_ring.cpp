#include "window/base/focus_ring.h"

#include <gtk/gtk.h>
#include <wx/dc.h>
#include <wx/window.h>

#include "skin/face_value.h"

namespace {

constexpr int kWidth = 2;
constexpr int kRadius = 4;

gboolean (*g_tree_view_draw)(GtkWidget*, cairo_t*) = nullptr;
GdkRGBA g_accent;

void StrokeRing(GtkWidget* widget, cairo_t* cr) {
  const double inset = kWidth / 2.0;
  cairo_save(cr);
  gdk_cairo_set_source_rgba(cr, &g_accent);
  cairo_set_line_width(cr, kWidth);
  cairo_rectangle(cr, inset, inset, gtk_widget_get_allocated_width(widget) - kWidth,
                  gtk_widget_get_allocated_height(widget) - kWidth);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Lists draw no focus of their own beyond a faint row outline: the ring
// goes over their edge once they have drawn.
gboolean DrawTreeViewWithRing(GtkWidget* widget, cairo_t* cr) {
  const gboolean done = g_tree_view_draw(widget, cr);
  if (gtk_widget_has_focus(widget)) StrokeRing(widget, cr);
  return done;
}

// Over a control the toolkit draws itself: after its widget and children.
gboolean DrawRingOver(GtkWidget* widget, cairo_t* cr, wxWindow* window) {
  if (window->HasFocus()) StrokeRing(widget, cr);
  return FALSE;
}

}  // namespace

wxColour FocusRing::Accent() {
  return FaceValue::Colour("/face/focus/colour", wxColour(47, 128, 237));
}

void FocusRing::Draw(wxDC& dc, const wxRect& rect, const wxColour& colour) {
  dc.SetPen(wxPen(colour, kWidth));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // The pen is centred on the outline: inset by half its width.
  dc.DrawRoundedRectangle(wxRect(rect).Deflate(kWidth / 2 + 1), kRadius);
}

void FocusRing::Attach(wxWindow* window) {
  g_signal_connect_after(window->GetHandle(), "draw", G_CALLBACK(DrawRingOver), window);
  // The ring lies on the edge, outside what the control repaints itself.
  auto redraw = [window](wxFocusEvent& event) {
    gtk_widget_queue_draw(window->GetHandle());
    event.Skip();
  };
  window->Bind(wxEVT_SET_FOCUS, redraw);
  window->Bind(wxEVT_KILL_FOCUS, redraw);
}

void FocusRing::Install() {
  if (g_tree_view_draw) return;
  const wxColour colour = Accent();
  const wxString accent = colour.GetAsString(wxC2S_HTML_SYNTAX);
  gdk_rgba_parse(&g_accent, accent.utf8_str());
  // Kept for the whole run: the class must stay as changed.
  auto* tree_view = GTK_WIDGET_CLASS(g_type_class_ref(GTK_TYPE_TREE_VIEW));
  g_tree_view_draw = tree_view->draw;
  tree_view->draw = DrawTreeViewWithRing;
  // Buttons and the chooser's button draw the theme's outline, made plain.
  const wxString css = wxString::Format(
      "button:focus, combobox button:focus { outline: %dpx solid %s; outline-offset: -%dpx; }\n",
      kWidth, accent, kWidth + 1);
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.utf8_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}
