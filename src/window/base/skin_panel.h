// A panel that paints a theme picture, repeated from its top-left corner,
// behind its children.
#ifndef TABFERRO_WINDOW_BASE_SKIN_PANEL_H
#define TABFERRO_WINDOW_BASE_SKIN_PANEL_H

#include <wx/custombgwin.h>
#include <wx/panel.h>

using SkinPanel = wxCustomBackgroundWindow<wxPanel>;

#endif
