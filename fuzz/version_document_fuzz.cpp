// The update check's version document, as the update server sends it.
#include <stddef.h>
#include <stdint.h>
#include <wx/mstream.h>

#include "aborting_assertions.h"
#include "settings/domain_option.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartToolkitWithAbortingAssertions();
  wxMemoryInputStream stream(data, size);
  DomainOption::CreateXmlFromInputStream(&stream);
  return 0;
}
