#include "window/window_registry.h"

#include <wx/debug.h>

#include "window/command_id.h"
#include "window/right_pane.h"

WindowRegistry* WindowRegistry::the_registry_ = nullptr;

WindowRegistry::WindowRegistry() {
  wxASSERT(!the_registry_);
  the_registry_ = this;
}

WindowRegistry::~WindowRegistry() { the_registry_ = nullptr; }

WindowRegistry& WindowRegistry::Get() { return *the_registry_; }

bool WindowRegistry::ContentViewShown() const {
  return device_content_view_ && right_pane_->KTIsShown(kContentView);
}
