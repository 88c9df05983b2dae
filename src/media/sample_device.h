// The small device installed with the program, for trying it without a
// phone: how it is recognised and named.
#ifndef TABFERRO_MEDIA_SAMPLE_DEVICE_H
#define TABFERRO_MEDIA_SAMPLE_DEVICE_H

#include <wx/string.h>

struct DeviceContext;

class SampleDevice {
 public:
  // Its name in the chosen language, so that it reads as a sample
  // wherever a device's name shows.
  static wxString Name();
  // Whether a device list entry's value (a folder) is the sample's folder.
  static bool IsSample(const wxString& value);
  // Whether two folder paths lead to the same place.
  static bool SamePlace(const wxString& a, const wxString& b);
  // Gives an opened sample its name in the chooser, the tree and the
  // information view.
  static void MarkAsSample(DeviceContext& context);
};

#endif
