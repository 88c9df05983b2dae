// Runs the program on the device the user's devices.conf names, opens its
// Music category, types into the search field and sorts the list by three
// of its columns with header clicks, timing each step from
// the action to the moment the list has been painted again (GTK's draw of
// the list). Prints min / median / max in milliseconds.
//
//   tabferro-search-bench [ROUNDS]
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/srchctrl.h>
#include <wx/time.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "app/transfer_app.h"
#include "window/check_list_model.h"
#include "window/tool_bar.h"

namespace {

bool drawn = false;
std::vector<double> handler_times;  // the synchronous part: the handler itself
std::vector<double> handler_cpu;    // its processor time: what the machine's load cannot inflate

double ThreadCpuMs() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

gboolean OnDraw(GtkWidget*, cairo_t*, gpointer) {
  drawn = true;
  return FALSE;
}

// Runs the loop as the program's own main loop does: GLib dispatches by
// priority, so GTK's redraw comes before wxWidgets' idle work (and what a
// handler leaves for after the paint, by CallAfter, waits for it here too).
bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
  const wxLongLong end = wxGetUTCTimeMillis() + timeout_ms;
  while (!done() && wxGetUTCTimeMillis() < end) g_main_context_iteration(nullptr, FALSE);
  return done();
}

// Milliseconds from action() to the list's next paint.
double TimeToPaint(const std::function<void()>& action) {
  PumpUntil([] { return false; }, 30);  // let earlier paints settle
  drawn = false;
  const wxLongLong start = wxGetUTCTimeUSec();
  const double cpu_start = ThreadCpuMs();
  action();
  handler_cpu.push_back(ThreadCpuMs() - cpu_start);
  handler_times.push_back((wxGetUTCTimeUSec() - start).ToDouble() / 1000.0);
  if (!PumpUntil([] { return drawn; }, 10000)) return -1;
  return (wxGetUTCTimeUSec() - start).ToDouble() / 1000.0;
}

void Print(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-34s n=%-4zu min %7.1f  median %7.1f  max %7.1f ms\n", what, times.size(),
              times.front(), times[times.size() / 2], times.back());
}

wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& from, const wxString& prefix) {
  if (tree->GetItemText(from).StartsWith(prefix)) return from;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(from, cookie); child.IsOk();
       child = tree->GetNextChild(from, cookie)) {
    const wxTreeItemId found = FindItem(tree, child, prefix);
    if (found.IsOk()) return found;
  }
  return wxTreeItemId();
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  TransferApp* program = new TransferApp;
  wxApp::SetInstance(program);
  int toolkit_argc = 1;  // the rounds are ours, not the toolkit's
  if (!wxEntryStart(toolkit_argc, argv) || !program->CallOnInit()) return 1;
  TransferApp& app = *program;
  // Detection starts on the first idle event after the window shows.
  if (!PumpUntil(
          [&] {
            return app.navigation_tree_->GetRootItem().IsOk() && app.refresh_button_->IsEnabled();
          },
          120000)) {
    std::fprintf(stderr, "no device was detected\n");
    return 1;
  }
  wxTreeCtrl* tree = app.navigation_tree_;
  const wxTreeItemId root = tree->GetRootItem();
  const wxTreeItemId music = FindItem(tree, root, "Music (");
  if (!music.IsOk()) return 1;
  GtkWidget* list = GTK_WIDGET(app.public_list_->GtkGetTreeView());
  g_signal_connect_after(list, "draw", G_CALLBACK(OnDraw), nullptr);

  std::vector<double> opening;
  for (int i = 0; i < rounds; ++i) {
    tree->SelectItem(root);
    PumpUntil([] { return false; }, 100);
    opening.push_back(TimeToPaint([&] { tree->SelectItem(music); }));
  }
  const std::vector<double> opening_handler = handler_times;
  const std::vector<double> opening_cpu = handler_cpu;
  handler_times.clear();
  handler_cpu.clear();
  const unsigned rows = CheckListModel::Of(app.public_list_)->GetCount();

  // A user typing a title, correcting it, and clearing the field.
  const char* const typed[] = {
      "s", "so", "son", "song", "song ", "song 1",  "song 12",  "song 1",  "song ", "song", "so",
      "s", "",   "a",   "al",   "alb",   "album 0", "album 00", "album 0", "alb",   "a",    ""};
  std::vector<double> keystrokes;
  wxSearchCtrl* field = app.tool_bar_->search_ctrl;
  for (int i = 0; i < rounds; ++i) {
    for (const char* text : typed) {
      keystrokes.push_back(TimeToPaint([&] { field->SetValue(text); }));
    }
  }
  const std::vector<double> keystroke_handler = handler_times;
  const std::vector<double> keystroke_cpu = handler_cpu;
  handler_times.clear();
  handler_cpu.clear();

  // Header clicks: title (text), then time and size (by value), each twice
  // (the second reverses).
  std::vector<double> sorting;
  wxDataViewCtrl* public_list = app.public_list_;
  for (int i = 0; i < rounds; ++i) {
    for (unsigned column : {2u, 2u, 3u, 3u, 4u, 4u}) {
      sorting.push_back(TimeToPaint([&] {
        wxDataViewEvent click(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, public_list,
                              public_list->GetColumn(column));
        public_list->ProcessWindowEvent(click);
      }));
    }
  }
  std::printf("Music rows: %u\n", rows);
  Print("open the category (to painted)", opening);
  Print("  of which the handler", opening_handler);
  Print("  the handler's processor time", opening_cpu);
  Print("search keystroke (to painted)", keystrokes);
  Print("  of which the handler", keystroke_handler);
  Print("  the handler's processor time", keystroke_cpu);
  Print("header click, sorting (to painted)", sorting);
  Print("  of which the handler", handler_times);
  fflush(stdout);
  _exit(0);
}
