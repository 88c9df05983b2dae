// For the targets that run toolkit code: the toolkit is started once, and a
// failed toolkit assertion aborts, since in the program it puts up a dialog
// (a finding).
#ifndef TABFERRO_FUZZ_ABORTING_ASSERTIONS_H
#define TABFERRO_FUZZ_ABORTING_ASSERTIONS_H

#include <wx/debug.h>
#include <wx/init.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>

inline void StartToolkitWithAbortingAssertions() {
  static wxInitializer toolkit;
  static const bool assertions_abort = [] {
    wxSetAssertHandler([](const wxString& file, int line, const wxString&,
                          const wxString& condition, const wxString&) {
      fprintf(stderr, "assertion %s failed at %s:%d\n", condition.utf8_str().data(),
              file.utf8_str().data(), line);
      abort();
    });
    return true;
  }();
  (void)assertions_abort;
}

#endif
