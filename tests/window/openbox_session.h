// openbox as the X display's window manager for the tests that need one:
// started before the program's window is made, ended by its process id.
#ifndef TABFERRO_TESTS_WINDOW_OPENBOX_SESSION_H
#define TABFERRO_TESTS_WINDOW_OPENBOX_SESSION_H

#include <sys/types.h>

class OpenboxSession {
 public:
  // Starts openbox and waits until it manages the screen; false when it
  // could not be started or did not take over within ten seconds.
  static bool Start();
  static void Stop();
  // Whether the window manager has taken on the X window: openbox puts
  // each window it manages into a frame of its own, and gives it back to
  // the root when it ends.
  static bool Manages(unsigned long window);
  // The X window of a GTK top-level widget.
  static unsigned long XWindowOf(void* gtk_widget);

 private:
  static pid_t pid_;
};

#endif
