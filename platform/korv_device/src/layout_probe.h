// Which media layout a device's files hold.
#ifndef KORV_DEVICE_LAYOUT_PROBE_H
#define KORV_DEVICE_LAYOUT_PROBE_H

#include <string>

namespace korv {

class FileAccess;

enum class Layout { kNone, kIos, kIpod };

class LayoutProbe {
 public:
  static Layout Detect(FileAccess& files);
  // The same for a local folder.
  static Layout DetectFolder(const std::string& folder);
};

}  // namespace korv

#endif
