// A picture of an icon view shown large, in a dialog of the skin's caption
// and colours: upright, fitted into the window, with its name, the time the
// phone showed for it, its size and pixel size. Left and Right show the
// neighbours, Escape (or Space) closes. A video shows its first frame and plays in
// the system's player (Enter or its button), as does a Live Photo's video.
// A picture that cannot be decoded shows the placeholder with a note.
#ifndef TABFERRO_WINDOW_PICTURE_PREVIEW_DIALOG_H
#define TABFERRO_WINDOW_PICTURE_PREVIEW_DIALOG_H

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/image.h>

class wxButton;
class PictureIconView;

class PicturePreviewDialog : public wxDialog {
 public:
  static const int kPlayButtonId = 601;
  static const int kCloseButtonId = 602;

  // Shows item index of view and its neighbours until closed; the keyboard
  // then goes back to the view.
  static void ShowFor(PictureIconView* view, long index);

  PicturePreviewDialog(wxWindow* parent, PictureIconView* view, long index);

  long index() const { return index_; }
  // The decoded picture; invalid when the placeholder is shown.
  const wxImage& picture() const { return picture_; }
  // The line under the picture: time, size, pixel size.
  const wxString& details() const { return details_; }

 private:
  // Draws its own title strip: a Wayland compositor adds none.
  void GTKHandleRealized() override;
  // Reads (once per program run) and decodes the item shown.
  void Load();
  void Step(long delta);
  // The local copy of the video to play: the item's, or its Live Photo's.
  void PlayVideo();
  wxRect PictureArea() const;

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnPlay(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);

  PictureIconView* view_;
  long index_;
  wxImage picture_;
  wxBitmap fitted_;  // picture_ scaled to the area, made on the first paint at a size
  wxString name_;
  wxString details_;
  wxString note_;  // why the placeholder is shown
  wxButton* play_button_ = nullptr;
  wxPoint grab_offset_;

  wxDECLARE_EVENT_TABLE();
};

#endif
