// Message boxes that wrap their text, also inside a word. GTK wraps a
// message box's text only between words, so one long word (a path, a name
// from a device) made the box as wide as the word, its buttons off the
// screen. The message box class is changed once for the whole program, as
// the toolkit makes its message boxes itself.
#ifndef TABFERRO_WINDOW_BASE_GTK_MESSAGE_DIALOG_WRAPPING_H
#define TABFERRO_WINDOW_BASE_GTK_MESSAGE_DIALOG_WRAPPING_H

class MessageDialogWrapping {
 public:
  // For every message box shown from now on; on the main thread.
  static void Install();
};

#endif
