#include "window/picture_preview_dialog.h"

#include <korv_device/range_source.h>
#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>

#include "base/kt_string_helper.h"
#include "pictures/thumbnail_maker.h"
#include "skin/face_value.h"
#include "skin/image_util.h"
#include "window/base/pw_bitmap_button.h"
#include "window/base/pw_window_move.h"
#include "window/base/window_manager_drag.h"
#include "window/picture_icon_view.h"
#include "window/picture_icon_view_data.h"
#include "window/preview_files.h"
#include "window/video_player.h"

namespace {

constexpr int kCaption = 28;  // the caption strip
constexpr int kFooter = 56;   // name and details under the picture
constexpr int kMargin = 12;

const wxColour kBackground(32, 33, 36);
const wxColour kDetailsText(189, 193, 198);

wxFont CaptionFont() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold(); }

}  // namespace

wxBEGIN_EVENT_TABLE(PicturePreviewDialog, wxDialog)
  EVT_PAINT(PicturePreviewDialog::OnPaint)
  EVT_SIZE(PicturePreviewDialog::OnSize)
  EVT_CHAR_HOOK(PicturePreviewDialog::OnCharHook)
  EVT_BUTTON(PicturePreviewDialog::kPlayButtonId, PicturePreviewDialog::OnPlay)
  EVT_BUTTON(PicturePreviewDialog::kCloseButtonId, PicturePreviewDialog::OnClose)
  EVT_LEFT_DOWN(PicturePreviewDialog::OnLeftDown)
  EVT_MOTION(PicturePreviewDialog::OnMouseMove)
  EVT_LEFT_UP(PicturePreviewDialog::OnLeftUp)
wxEND_EVENT_TABLE()

void PicturePreviewDialog::ShowFor(PictureIconView* view, long index) {
  if (!view->GetItemData(index)) return;
  {
    PicturePreviewDialog dialog(wxGetTopLevelParent(view), view, index);
    dialog.ShowModal();
  }
  view->SetFocus();
}

PicturePreviewDialog::PicturePreviewDialog(wxWindow* parent, PictureIconView* view, long index)
    : wxDialog(parent, wxID_ANY, _("Preview"), wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxWANTS_CHARS, "preview"),
      view_(view),
      index_(index) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Most of the screen the main window is on, as photo viewers open.
  const int display = wxDisplay::GetFromWindow(parent ? parent : view);
  const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
  SetSize(wxSize(std::max(480, screen.width * 4 / 5), std::max(360, screen.height * 4 / 5)));

  const wxBitmapBundle close = ImageUtil::GetBitmapBundle("image/title/close_normal.png");
  const wxSize box = close.IsOk() ? close.GetDefaultSize() : wxSize(20, 20);
  PwBitmapButton* close_button = new PwBitmapButton(this, kCloseButtonId, wxDefaultPosition, box);
  close_button->set_normal_bitmap(close);
  close_button->set_down_bitmap(ImageUtil::GetBitmapBundle("image/title/close_pressed.png"));
  close_button->set_enter_bitmap(ImageUtil::GetBitmapBundle("image/title/close_hover.png"));
  close_button->SetBackgroundColour(kBackground);
  close_button->SetToolTip(_("Close"));
  close_button->SetName("close");

  play_button_ = new wxButton(this, kPlayButtonId, _("Play video"), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "play");
  Load();
  Centre(wxBOTH);
}

void PicturePreviewDialog::GTKHandleRealized() {
  wxDialog::GTKHandleRealized();
  WindowManagerDrag::DrawsOwnFrame(this);
}

void PicturePreviewDialog::Load() {
  const PictureIconViewData& item = *view_->GetItemData(index_);
  const MediaRecord& record = item.record;
  name_ = wxString::FromUTF8(record.path).AfterLast('/');
  if (record.IsLivePhoto())
    name_ += ", " + wxString::FromUTF8(record.companion_path).AfterLast('/');
  SetTitle(name_);
  picture_ = wxImage();
  fitted_ = wxBitmap();
  note_.clear();

  wxString error;
  {
    wxBusyCursor busy;
    if (item.video) {
      // Its first frame; the video is copied only to be played.
      picture_ = PreviewFiles::VideoFrame(record.path, item.OwnSize());
    } else {
      const wxString copy = PreviewFiles::LocalCopy(record.path, item.OwnSize(), &error);
      if (!copy.empty()) {
        picture_ = ThumbnailMaker::Make(korv::RangeSource::LocalFile(copy.utf8_string()),
                                        ThumbnailMaker::kWholePicture);
      }
    }
  }
  if (!error.empty()) {
    note_ = error;
  } else if (!picture_.IsOk()) {
    note_ = item.video ? _("No picture of this video can be shown.")
                       : _("This picture cannot be shown.");
  }

  MediaRecord dated = record;
  if (const PictureDates* dates = view_->picture_dates(); dates && dated.time.empty())
    dates->Fill(dated);
  wxArrayString parts;
  if (!dated.time.empty())
    parts.Add(wxString::Format(_("Taken: %s"), wxString::FromUTF8(dated.time)));
  parts.Add(wxString::Format(_("Size: %s"), KTStringHelper::GetCapacityFromBytes(record.size)));
  if (picture_.IsOk()) {
    const wxString dimensions =
        wxString::Format(L"%d \u00D7 %d", picture_.GetWidth(), picture_.GetHeight());
    parts.Add(wxString::Format(_("%s pixels"), dimensions));
  }
  details_.clear();
  for (size_t i = 0; i < parts.size(); ++i) details_ += (i ? "    " : "") + parts[i];

  const bool playable = item.video || record.IsLivePhoto();
  play_button_->SetLabel(item.video ? _("Play video") : _("Play Live Photo"));
  play_button_->Show(playable);
  wxSizeEvent resized(GetSize());
  OnSize(resized);
  Refresh();
}

wxRect PicturePreviewDialog::PictureArea() const {
  const wxSize size = GetClientSize();
  return wxRect(kMargin, kCaption + kMargin, std::max(1, size.x - 2 * kMargin),
                std::max(1, size.y - kCaption - kFooter - 2 * kMargin));
}

void PicturePreviewDialog::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  for (wxWindow* child : GetChildren()) {
    if (child->GetId() == kCloseButtonId) {
      child->Move(size.x - child->GetSize().x - 4, (kCaption - child->GetSize().y) / 2);
    } else if (child == play_button_) {
      play_button_->SetSize(play_button_->GetBestSize());
      play_button_->Move(size.x - play_button_->GetSize().x - kMargin,
                         size.y - kFooter + (kFooter - play_button_->GetSize().y) / 2);
    }
  }
  fitted_ = wxBitmap();
  Refresh();
  event.Skip();
}

void PicturePreviewDialog::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(kBackground));
  dc.Clear();
  // The caption as the main window's: the skin's strip and title colour.
  const wxBitmap strip =
      ImageUtil::BitmapFor(ImageUtil::GetBitmapBundle("image/title/title_bg.png"), this);
  if (strip.IsOk()) {
    ImageUtil::TileOver(dc, strip, wxRect(0, 0, size.x, kCaption), wxPoint(0, 0));
  }
  dc.SetFont(CaptionFont());
  dc.SetTextForeground(FaceValue::Colour("/face/title/text-colour", wxColour(199, 208, 218)));
  const int title_height = dc.GetTextExtent(GetTitle()).y;
  dc.DrawText(wxControl::Ellipsize(GetTitle(), dc, wxELLIPSIZE_MIDDLE, size.x - 60), kMargin,
              (kCaption - title_height) / 2);

  const wxRect area = PictureArea();
  if (picture_.IsOk()) {
    if (!fitted_.IsOk()) {
      const double scale = std::min({1.0, static_cast<double>(area.width) / picture_.GetWidth(),
                                     static_cast<double>(area.height) / picture_.GetHeight()});
      const int width = std::max(1, static_cast<int>(picture_.GetWidth() * scale));
      const int height = std::max(1, static_cast<int>(picture_.GetHeight() * scale));
      fitted_ =
          wxBitmap(scale < 1.0 ? picture_.Scale(width, height, wxIMAGE_QUALITY_HIGH) : picture_);
    }
    dc.DrawBitmap(fitted_, area.x + (area.width - fitted_.GetWidth()) / 2,
                  area.y + (area.height - fitted_.GetHeight()) / 2);
  } else {
    const wxBitmap& placeholder = view_->placeholder();
    int y = area.y + area.height / 2;
    if (placeholder.IsOk()) {
      dc.DrawBitmap(placeholder, area.x + (area.width - placeholder.GetWidth()) / 2,
                    y - placeholder.GetHeight(), true);
    }
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(kDetailsText);
    const wxSize note = dc.GetTextExtent(note_);
    dc.DrawText(note_, area.x + (area.width - note.x) / 2, y + kMargin);
  }

  const int footer = size.y - kFooter;
  const int text_width =
      size.x - 2 * kMargin - (play_button_->IsShown() ? play_button_->GetSize().x + kMargin : 0);
  dc.SetFont(CaptionFont());
  dc.SetTextForeground(*wxWHITE);
  dc.DrawText(wxControl::Ellipsize(name_, dc, wxELLIPSIZE_MIDDLE, text_width), kMargin, footer + 8);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(kDetailsText);
  dc.DrawText(wxControl::Ellipsize(details_, dc, wxELLIPSIZE_END, text_width), kMargin,
              footer + 30);
}

void PicturePreviewDialog::Step(long delta) {
  const long target = index_ + delta;
  if (target < 0 || target >= view_->GetItemCount()) return;
  index_ = target;
  Load();
}

void PicturePreviewDialog::OnCharHook(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
    case WXK_SPACE:  // Space opened it and closes it again, as in file managers
      EndModal(wxID_CANCEL);
      return;
    case WXK_LEFT:
      Step(-1);
      return;
    case WXK_RIGHT:
      Step(1);
      return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      if (play_button_->IsShown()) PlayVideo();
      return;
    default:
      event.Skip();
  }
}

void PicturePreviewDialog::OnPlay(wxCommandEvent&) { PlayVideo(); }

void PicturePreviewDialog::OnClose(wxCommandEvent&) { EndModal(wxID_CANCEL); }

void PicturePreviewDialog::PlayVideo() {
  // The list may have gone with the device while the preview was open.
  const PictureIconViewData* shown = view_->GetItemData(index_);
  if (!shown) return;
  const PictureIconViewData& item = *shown;
  const MediaRecord& record = item.record;
  const bool live = !item.video && record.IsLivePhoto();
  wxString error;
  wxString copy;
  {
    wxBusyCursor busy;
    copy = live ? PreviewFiles::LocalCopy(record.companion_path, record.companion_size, &error)
                : PreviewFiles::LocalCopy(record.path, item.OwnSize(), &error);
  }
  if (copy.empty()) {
    VideoPlayer::ShowFailure(this, error);
    return;
  }
  VideoPlayer::Open(this, copy);
}

// Dragging the dialog by its own surface, as the about box.
void PicturePreviewDialog::OnLeftDown(wxMouseEvent& event) {
  PwWindowMove::CallOnLeftDown2(this, this, event, grab_offset_);
}

void PicturePreviewDialog::OnMouseMove(wxMouseEvent& event) {
  PwWindowMove::CallOnMotion2(this, this, event, grab_offset_);
}

void PicturePreviewDialog::OnLeftUp(wxMouseEvent& event) {
  PwWindowMove::CallOnLeftUp2(this, this, event, grab_offset_);
}
