// Plays a local video in the system's player through xdg-open. The file is
// handed over as one argument of an argument vector, never through a
// shell, so no name can change what is run.
#ifndef TABFERRO_WINDOW_VIDEO_PLAYER_H
#define TABFERRO_WINDOW_VIDEO_PLAYER_H

#include <wx/string.h>

class wxWindow;

class VideoPlayer {
 public:
  // Starts the player; tells the user when none is installed or it fails.
  static void Open(wxWindow* parent, const wxString& file);
  static void ShowFailure(wxWindow* parent, const wxString& reason);
  // Why no player could be started, for xdg-open's exit status.
  static wxString Failure(int status);
};

#endif
