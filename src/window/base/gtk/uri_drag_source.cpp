#include "window/base/gtk/uri_drag_source.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <vector>

#include "window/base/uri_list_data.h"

namespace {

// The drag's data lives as long as its GDK drag context, which outlives
// the last request of the target.
const char kDataKey[] = "tabferro-uri-list";

void FreeData(gpointer data) { delete static_cast<std::shared_ptr<UriListData>*>(data); }

void OnDataGet(GtkWidget*, GdkDragContext* context, GtkSelectionData* selection, guint, guint,
               gpointer) {
  auto* held =
      static_cast<std::shared_ptr<UriListData>*>(g_object_get_data(G_OBJECT(context), kDataKey));
  if (!held) return;  // not one of ours
  const std::shared_ptr<UriListData> data = *held;
  const size_t size = data->GetDataSize();
  if (size == 0) return;
  std::vector<guchar> bytes(size);
  if (!data->GetDataHere(bytes.data())) return;
  gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8, bytes.data(),
                         static_cast<gint>(size));
}

}  // namespace

bool UriDragSource::Begin(wxWindow* window, std::shared_ptr<UriListData> data) {
  GtkWidget* widget = window ? window->GetHandle() : nullptr;
  if (!widget || !gtk_widget_get_realized(widget) || !data) return false;
  if (!g_object_get_data(G_OBJECT(widget), kDataKey)) {
    g_signal_connect(widget, "drag-data-get", G_CALLBACK(OnDataGet), nullptr);
    g_object_set_data(G_OBJECT(widget), kDataKey, widget);
  }
  GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add_uri_targets(targets, 0);
  GdkEvent* event = gtk_get_current_event();
  GdkDragContext* context =
      gtk_drag_begin_with_coordinates(widget, targets, GDK_ACTION_COPY, 1, event, -1, -1);
  if (event) gdk_event_free(event);
  gtk_target_list_unref(targets);
  if (!context) return false;
  g_object_set_data_full(G_OBJECT(context), kDataKey,
                         new std::shared_ptr<UriListData>(std::move(data)), FreeData);
  return true;
}
