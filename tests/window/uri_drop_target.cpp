// A drop target for the drag-out tests, standing in for a file manager: a
// small window at a given place of the screen that takes text/uri-list. On
// a drop it writes the URIs into FOLDER/uris, copies what they name into
// FOLDER/copies (a folder with everything in it), then writes FOLDER/done.
// FOLDER/ready appears once the window is on screen.
//
// uri-drop-target X Y WIDTH HEIGHT FOLDER
#include <gio/gio.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string folder;

void WriteText(const std::string& path, const std::string& text) {
  g_file_set_contents(path.c_str(), text.c_str(), static_cast<gssize>(text.size()), nullptr);
}

bool CopyTree(GFile* from, GFile* to) {
  if (g_file_query_file_type(from, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr) !=
      G_FILE_TYPE_DIRECTORY)
    return g_file_copy(from, to, G_FILE_COPY_NONE, nullptr, nullptr, nullptr, nullptr);
  if (!g_file_make_directory(to, nullptr, nullptr)) return false;
  GFileEnumerator* children = g_file_enumerate_children(
      from, G_FILE_ATTRIBUTE_STANDARD_NAME, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
  if (!children) return false;
  bool copied = true;
  while (GFileInfo* info = g_file_enumerator_next_file(children, nullptr, nullptr)) {
    GFile* child = g_file_get_child(from, g_file_info_get_name(info));
    GFile* target = g_file_get_child(to, g_file_info_get_name(info));
    copied = CopyTree(child, target) && copied;
    g_object_unref(target);
    g_object_unref(child);
    g_object_unref(info);
  }
  g_object_unref(children);
  return copied;
}

void OnReceived(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                guint time, gpointer) {
  gchar** uris = gtk_selection_data_get_uris(data);
  std::string listed;
  bool copied = uris != nullptr;
  const std::string copies = folder + "/copies";
  g_mkdir_with_parents(copies.c_str(), 0700);
  for (gchar** uri = uris; uri && *uri; ++uri) {
    listed += std::string(*uri) + "\n";
    GFile* from = g_file_new_for_uri(*uri);
    gchar* name = g_file_get_basename(from);
    GFile* to = g_file_new_for_path((copies + "/" + name).c_str());
    copied = CopyTree(from, to) && copied;
    g_object_unref(to);
    g_free(name);
    g_object_unref(from);
  }
  g_strfreev(uris);
  WriteText(folder + "/uris", listed);
  gtk_drag_finish(context, copied, FALSE, time);
  WriteText(folder + "/done", copied ? "copied\n" : "failed\n");
}

// The drop asks for the URIs itself, so that a source that gives none
// is seen too (GTK's default drop says nothing then).
gboolean OnDrop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer) {
  gtk_drag_get_data(widget, context, gdk_atom_intern_static_string("text/uri-list"), time);
  return TRUE;
}

gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer) {
  WriteText(folder + "/ready", "");
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 6) {
    fprintf(stderr, "usage: uri-drop-target X Y WIDTH HEIGHT FOLDER\n");
    return 2;
  }
  folder = argv[5];
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_move(GTK_WINDOW(window), atoi(argv[1]), atoi(argv[2]));
  gtk_window_set_default_size(GTK_WINDOW(window), atoi(argv[3]), atoi(argv[4]));
  gtk_drag_dest_set(
      window, static_cast<GtkDestDefaults>(GTK_DEST_DEFAULT_MOTION | GTK_DEST_DEFAULT_HIGHLIGHT),
      nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_dest_add_uri_targets(window);
  g_signal_connect(window, "drag-data-received", G_CALLBACK(OnReceived), nullptr);
  g_signal_connect(window, "drag-drop", G_CALLBACK(OnDrop), nullptr);
  g_signal_connect(window, "map-event", G_CALLBACK(OnMapped), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
