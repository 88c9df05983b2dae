// Keeps Tab reaching the controls of views shown after the window was laid
// out.
//
// The toolkit hands GTK a fixed Tab chain per container, made of the
// children that can take the keyboard at that moment; a panel whose
// children are all hidden is left out, and stays out once they are shown
// (the device's lists, hidden until a category is opened, were never
// reached by Tab). Every show and hide marks the chains above the window
// to be made again.
#ifndef TABFERRO_WINDOW_BASE_GTK_TAB_CHAIN_REFRESH_H
#define TABFERRO_WINDOW_BASE_GTK_TAB_CHAIN_REFRESH_H

class TabChainRefresh {
 public:
  // For every window from now on; on the main thread.
  static void Install();
};

#endif
