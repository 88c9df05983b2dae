// The main window as it was when it last closed: its size and place, whether
// it was maximized, where the sash between the panes stood and how wide the
// content list's columns were. Kept in a small file of its own under the
// user's state folder ($XDG_STATE_HOME/tabferro/window-state), apart from
// the options, one "key=value" line each. A damaged file is ignored whole.
#ifndef TABFERRO_BASE_WINDOW_STATE_H
#define TABFERRO_BASE_WINDOW_STATE_H

#include <string>
#include <vector>

class WindowState {
 public:
  // The size a window opens at: the kept one, or the minimum when none was
  // kept or it no longer fits the screen's work area.
  static void FittedSize(const WindowState& kept, int minimum_width, int minimum_height,
                         int screen_width, int screen_height, int* width, int* height);
  // The file's path; an empty XDG_STATE_HOME means ~/.local/state.
  static std::string Path();

  // False (the state left as it was) when the file is missing, too large or
  // damaged in any line.
  bool Read(const std::string& path);
  // Writes the file whole or not at all (a new file renamed over the old),
  // creating its folder. False when that failed.
  bool Write(const std::string& path) const;

  bool has_size = false;
  int width = 0;
  int height = 0;
  // Not on Wayland, where a program has no say in its window's place.
  bool has_place = false;
  int x = 0;
  int y = 0;
  bool maximized = false;
  int sash = -1;  // -1: not kept
  std::vector<int> column_widths;
};

#endif
