#include "openbox_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

pid_t OpenboxSession::pid_ = 0;

namespace {

bool ManagedByAWindowManager(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const bool found =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &left, &data) == Success &&
      count == 1;
  if (data) XFree(data);
  return found;
}

}  // namespace

bool OpenboxSession::Start() {
  char name[] = "openbox";
  char no_session[] = "--sm-disable";
  char* arguments[] = {name, no_session, nullptr};
  if (posix_spawnp(&pid_, "openbox", nullptr, nullptr, arguments, environ) != 0) {
    pid_ = 0;
    return false;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  bool running = false;
  for (int i = 0; i < 100 && !(running = ManagedByAWindowManager(display)); ++i) usleep(100000);
  XCloseDisplay(display);
  return running;
}

bool OpenboxSession::Manages(unsigned long window) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  if (children) XFree(children);
  return parent != root;
}

void OpenboxSession::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}

unsigned long OpenboxSession::XWindowOf(void* gtk_widget) {
  return GDK_WINDOW_XID(gtk_widget_get_window(static_cast<GtkWidget*>(gtk_widget)));
}
