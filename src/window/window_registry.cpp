#include "window/window_registry.h"

#include <wx/debug.h>

WindowRegistry* WindowRegistry::the_registry_ = nullptr;

WindowRegistry::WindowRegistry() {
  wxASSERT(!the_registry_);
  the_registry_ = this;
}

WindowRegistry::~WindowRegistry() { the_registry_ = nullptr; }

WindowRegistry& WindowRegistry::Get() { return *the_registry_; }
