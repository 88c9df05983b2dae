// The about box of the Help menu.
#ifndef TABFERRO_WINDOW_ABOUT_DIALOG_H
#define TABFERRO_WINDOW_ABOUT_DIALOG_H

#include "window/about_dialog_base.h"

class AboutDialog : public AboutDialogBase {
 public:
  AboutDialog() {}
  // Builds, shows and destroys the box: what Help > About does. The
  // result of ShowModal.
  static int ShowAbout();

 private:
  wxDECLARE_DYNAMIC_CLASS(AboutDialog);
};

#endif
