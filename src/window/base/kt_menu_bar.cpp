#include "window/base/kt_menu_bar.h"

#include <gtk/gtk.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <functional>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "skin/image_util.h"
#include "window/base/gtk/accessible_name.h"
#include "window/base/kt_menu_button.h"

// The hand-over needs the pointer while the open menu holds it. GTK sends
// every pointer event of the program to the open menu (or its open
// sub-menu), with the pointer's root position: on X11 and on Wayland alike
// the menu's own motion events say where the pointer is, in the same
// coordinates as the titles' screen rectangles. A timer covers what those
// events miss. On X11 it asks the display for the pointer, so a title is
// found even when the display sends no motion (the pointer warped onto it).
// On Wayland, where no program can ask for the pointer, it makes GDK hand
// out the motion it holds back: GDK keeps the last motion queued until a
// frame of the window flushes it, and asks for that frame only when the
// motion is alone in its queue, which it is not when the pointer has just
// crossed onto another title. A pointer that came to rest on the next title
// would otherwise leave the old menu open until it moved again.

namespace {

const int kPollMs = 50;

gboolean OnMenuMotion(GtkWidget*, GdkEventMotion* motion, gpointer) {
  if (KTMenuBar::menu_bar_) {
    KTMenuBar::menu_bar_->TrackPointer(
        wxPoint(static_cast<int>(motion->x_root), static_cast<int>(motion->y_root)));
  }
  return FALSE;
}

gboolean OnMenuPress(GtkWidget*, GdkEventButton* press, gpointer) {
  if (KTMenuBar::menu_bar_) {
    KTMenuBar::menu_bar_->TrackPress(
        wxPoint(static_cast<int>(press->x_root), static_cast<int>(press->y_root)), press->time);
  }
  return FALSE;
}

// Left and Right in an open menu: past the ends of the menu's tree they
// move to the title before or after, as in a desktop menu bar. Right on an
// item with a sub-menu opens it; Left in a sub-menu closes it.
void OnMoveCurrent(GtkMenuShell* shell, GtkMenuDirectionType direction, gpointer) {
  KTMenuBar* bar = KTMenuBar::menu_bar_;
  if (!bar) return;
  int step = 0;
  if (direction == GTK_MENU_DIR_CHILD) {
    GtkWidget* item = gtk_menu_shell_get_selected_item(shell);
    if (!GTK_IS_MENU_ITEM(item) || !gtk_menu_item_get_submenu(GTK_MENU_ITEM(item))) step = 1;
  } else if (direction == GTK_MENU_DIR_PARENT) {
    if (!GTK_IS_MENU_ITEM(gtk_menu_get_attach_widget(GTK_MENU(shell)))) step = -1;
  }
  if (step == 0) return;
  g_signal_stop_emission_by_name(shell, "move-current");
  bar->StepMenu(step);
}

// A menu opened from the keyboard starts with its first item selected.
void SelectFirstOnMap(GtkWidget* widget, gpointer) {
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(SelectFirstOnMap),
                                       nullptr);
  gtk_menu_shell_select_first(GTK_MENU_SHELL(widget), TRUE);
}

// Calls watch for a menu and each of its sub-menus.
void ForEachGtkMenu(wxMenu* menu, const std::function<void(GtkWidget*)>& watch) {
  if (!menu) return;
  watch(menu->m_menu);
  for (wxMenuItem* item : menu->GetMenuItems()) ForEachGtkMenu(item->GetSubMenu(), watch);
}

void WatchMenu(wxMenu* menu) {
  ForEachGtkMenu(menu, [](GtkWidget* widget) {
    g_signal_connect(widget, "motion-notify-event", G_CALLBACK(OnMenuMotion), nullptr);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(OnMenuPress), nullptr);
    g_signal_connect(widget, "move-current", G_CALLBACK(OnMoveCurrent), nullptr);
  });
}

void UnwatchMenu(wxMenu* menu) {
  ForEachGtkMenu(menu, [](GtkWidget* widget) {
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnMenuMotion), nullptr);
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnMenuPress), nullptr);
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnMoveCurrent),
                                         nullptr);
  });
}

bool CanAskForPointer() {
#ifdef GDK_WINDOWING_X11
  return GDK_IS_X11_DISPLAY(gdk_display_get_default());
#else
  return false;
#endif
}

}  // namespace

KTMenuBar* KTMenuBar::menu_bar_ = nullptr;
int KTMenuBar::current_id_ = -1;
int KTMenuBar::next_id_ = -1;

wxIMPLEMENT_DYNAMIC_CLASS(KTMenuBar, wxPanel);

wxBEGIN_EVENT_TABLE(KTMenuBar, wxPanel)
  EVT_PAINT(KTMenuBar::OnPaint)
wxEND_EVENT_TABLE()

KTMenuBar::KTMenuBar(const wxBitmapBundle& background, wxWindow* parent, wxWindowID id,
                     const wxPoint& pos, long style) {
  Create(background, parent, id, pos, style);
}

bool KTMenuBar::Create(const wxBitmapBundle& background, wxWindow* parent, wxWindowID id,
                       const wxPoint& pos, long) {
  state_ = 0;
  next_x_ = 0;
  next_y_ = 0;
  background_ = background;
  poll_timer_.SetOwner(this);
  Bind(wxEVT_TIMER, &KTMenuBar::OnPollPointer, this);
  if (!wxPanel::Create(parent, id, pos, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")) {
    return false;
  }
  AccessibleName::Set(this, wxEmptyString, AccessibleName::kMenuBar);
  // The window's keys pass here before any control sees them.
  if (wxWindow* top = wxGetTopLevelParent(this))
    top->Bind(wxEVT_CHAR_HOOK, &KTMenuBar::OnKey, this);
  return true;
}

int KTMenuBar::TitleForKey(const wxKeyEvent& key) const {
  if (!IsShownOnScreen() || !IsEnabled()) return -1;
  const bool f10 = key.GetKeyCode() == WXK_F10 && key.GetModifiers() == wxMOD_NONE;
  const wxChar letter = key.GetModifiers() == wxMOD_ALT
                            ? static_cast<wxChar>(wxToupper(key.GetUnicodeKey()))
                            : wxChar(0);
  for (KtMenuButton* button : buttons_) {
    if (!button->IsEnabled() || !button->menu()) continue;
    if (f10 || (letter && button->mnemonic() == letter)) return button->GetId();
  }
  return -1;
}

// F10 opens the first menu, Alt and a title's underlined letter that
// title's, as GTK programs do.
void KTMenuBar::OnKey(wxKeyEvent& key) {
  const int id = menu_bar_ ? -1 : TitleForKey(key);
  if (id < 0) {
    key.Skip();
    return;
  }
  state_ = 0;
  by_keyboard_ = true;
  TrackPopupMenu(id);
}

void KTMenuBar::StepMenu(int step) {
  if (menu_bar_ != this || current_id_ < 0 || next_id_ >= 0) return;
  const int count = static_cast<int>(buttons_.size());
  int at = 0;
  while (at < count && buttons_[at]->GetId() != current_id_) ++at;
  for (int i = 1; i < count; ++i) {
    KtMenuButton* button = buttons_[((at + step * i) % count + count) % count];
    if (!button->IsEnabled() || !button->menu()) continue;
    next_id_ = button->GetId();
    by_keyboard_ = true;
    CancelOpenMenu();
    return;
  }
}

void KTMenuBar::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (background_.IsOk()) dc.DrawBitmap(ImageUtil::BitmapFor(background_, this), 0, 0, true);
}

void KTMenuBar::AppendMenuButton(int id, wxMenu* menu, const wxString& label,
                                 const wxColour& normal, const wxColour& current) {
  KtMenuButton* button = new KtMenuButton(menu, label, background_, this, id, normal, current,
                                          wxPoint(next_x_, next_y_), wxBORDER_NONE);
  next_x_ += button->GetSize().x;
  SetSize(wxSize(next_x_, button->GetSize().y));
  SetMinSize(GetSize());
  buttons_.push_back(button);
  Bind(wxEVT_BUTTON, &KTMenuBar::OnPress, this, id);
}

void KTMenuBar::ClearAllMenu() {
  next_x_ = 0;
  next_y_ = 0;
  for (KtMenuButton* button : buttons_) {
    Unbind(wxEVT_BUTTON, &KTMenuBar::OnPress, this, button->GetId());
    button->Destroy();
  }
  buttons_.clear();
}

KtMenuButton* KTMenuBar::FindButton(int id) const {
  for (KtMenuButton* button : buttons_) {
    if (button->GetId() == id) return button;
  }
  return nullptr;
}

KtMenuButton* KTMenuBar::open_button() const {
  return menu_bar_ == this ? FindButton(current_id_) : nullptr;
}

void KTMenuBar::InverseState() {
  if (state_ == 0) {
    state_ = 1;
  } else if (state_ == 1) {
    state_ = 0;
  }
}

// A press that closed this bar's menu on the menu's own title opens
// nothing: GTK keeps that press to itself, but should it come through, its
// time gives it away.
void KTMenuBar::OnPress(wxCommandEvent& event) {
  if (state_ == 1 && event.GetTimestamp() == static_cast<long>(closing_press_time_)) {
    InverseState();
    return;
  }
  state_ = 0;
  by_keyboard_ = false;
  TrackPopupMenu(event.GetId());
}

void KTMenuBar::TrackPopupMenu(int id) {
  while (id >= 0) {
    KtMenuButton* button = FindButton(id);
    if (!button || !button->menu() || !button->IsEnabled()) break;
    menu_bar_ = this;
    current_id_ = id;
    next_id_ = -1;
    button->set_auto_change_state(false);
    button->MakeActivate();
    WatchMenu(button->menu());
    if (by_keyboard_) {
      g_signal_connect(button->menu()->m_menu, "map", G_CALLBACK(SelectFirstOnMap), nullptr);
    }
    poll_timer_.Start(kPollMs);
    const wxRect place = button->GetRect();
    PopupMenu(button->menu(), place.x, place.y + place.height + 1);
    poll_timer_.Stop();
    UnwatchMenu(button->menu());
    g_signal_handlers_disconnect_by_func(button->menu()->m_menu,
                                         reinterpret_cast<gpointer>(SelectFirstOnMap), nullptr);
    button->set_auto_change_state(true);
    // The pointer may rest on the title after the menu has closed.
    const wxPoint pointer = button->ScreenToClient(wxGetMousePosition());
    if (CanAskForPointer() && wxRect(button->GetSize()).Contains(pointer)) {
      button->MakeActivate();
    } else {
      button->MakeNormal();
    }
    current_id_ = -1;
    id = next_id_;
    next_id_ = -1;
  }
  menu_bar_ = nullptr;
}

int KTMenuBar::PointerTest(const wxPoint& screen_point) {
  for (KtMenuButton* button : buttons_) {
    if (button->HitTest(button->ScreenToClient(screen_point)) != wxHT_WINDOW_OUTSIDE) {
      return button->GetId();
    }
  }
  return -1;
}

void KTMenuBar::TrackPointer(const wxPoint& screen_point) {
  if (menu_bar_ != this || current_id_ < 0 || next_id_ >= 0) return;
  const int id = PointerTest(screen_point);
  if (id < 0 || id == current_id_) return;
  KtMenuButton* button = FindButton(id);
  if (!button || !button->IsEnabled()) return;
  next_id_ = id;
  by_keyboard_ = false;
  CancelOpenMenu();
}

void KTMenuBar::TrackPress(const wxPoint& screen_point, unsigned long time) {
  if (menu_bar_ != this || current_id_ < 0) return;
  if (PointerTest(screen_point) == current_id_) {
    closing_press_time_ = time;
    state_ = 1;
    // GTK closes a menu on a press outside it only when the press is also
    // outside where it believes the menu's window to be; on Wayland it can
    // place a menu opened by a hand-over at the window's corner, over the
    // titles, and the press would leave that menu open.
    CancelOpenMenu();
  }
}

void KTMenuBar::CancelOpenMenu() {
  KtMenuButton* button = FindButton(current_id_);
  if (button && button->menu()) gtk_menu_shell_cancel(GTK_MENU_SHELL(button->menu()->m_menu));
}

void KTMenuBar::OnPollPointer(wxTimerEvent&) {
  if (CanAskForPointer()) {
    TrackPointer(wxGetMousePosition());
    return;
  }
  GdkFrameClock* clock = gtk_widget_get_frame_clock(GetHandle());
  if (clock) gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS);
}
