// Gives the keyboard back to the window a dialog or message box was shown
// over, once it closes, and to the control in it that had the focus.
//
// While a modal dialog runs, the toolkit makes the windows behind it
// insensitive, and GTK then drops their focus widget: the window became
// active again when the dialog went, yet no control in it had the focus,
// so key presses reached no control and no accelerator (Ctrl+E, Ctrl+F,
// Ctrl+Q) until a click. Every dialog is a GTK window, whichever way the
// toolkit made it (message boxes, folder choosers, the progress dialog,
// the program's own dialogs), so one hook on GTK's windows covers them all.
#ifndef TABFERRO_WINDOW_BASE_GTK_DIALOG_FOCUS_RETURN_H
#define TABFERRO_WINDOW_BASE_GTK_DIALOG_FOCUS_RETURN_H

class DialogFocusReturn {
 public:
  // For every window from now on; on the main thread.
  static void Install();
};

#endif
