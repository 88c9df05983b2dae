// The update check's version document, as the update server sends it.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include "domain/domain_option.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static wxInitializer toolkit;
  // A failed toolkit assertion puts up a dialog in the program: a finding.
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
  wxMemoryInputStream stream(data, size);
  DomainOption::CreateXmlFromInputStream(&stream);
  return 0;
}
