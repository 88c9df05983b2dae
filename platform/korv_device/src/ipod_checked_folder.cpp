#include "ipod_checked_folder.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include "file_access.h"
#include "plist_reader.h"

namespace korv {

namespace {

const char kSysInfo[] = "iPod_Control/Device/SysInfo";
const char kSysInfoExtended[] = "iPod_Control/Device/SysInfoExtended";
// SysInfo is a few lines of "key: value".
constexpr uint64_t kMaxSysInfo = 64 * 1024;

}  // namespace

plist_t IpodCheckedFolder::CopySysInfo(std::vector<std::string>* problems) {
  std::string sysinfo;
  if (files_.ReadFile(kSysInfo, kMaxSysInfo, &sysinfo))
    Write(kSysInfo, sysinfo);
  else if (files_.IsFile(kSysInfo))
    problems->push_back(std::string(kSysInfo) + ": cannot be read");
  plist_t extended = PlistReader::Load(files_, kSysInfoExtended);
  if (extended) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(extended, &xml, &length);
    if (xml) Write(kSysInfoExtended, std::string(xml, length));
    free(xml);
  } else if (files_.IsFile(kSysInfoExtended)) {
    problems->push_back(std::string(kSysInfoExtended) + ": not a property list");
  }
  return extended;
}

bool IpodCheckedFolder::Write(const std::string& relative, const std::string& data) {
  const std::string file = path() + "/" + relative;
  const std::string folder = file.substr(0, file.rfind('/'));
  return g_mkdir_with_parents(folder.c_str(), 0700) == 0 &&
         g_file_set_contents(file.c_str(), data.data(), static_cast<gssize>(data.size()), nullptr);
}

bool IpodCheckedFolder::Link(const std::string& relative) {
  const std::string target = files_.LocalPath(relative);
  if (target.empty()) return false;
  const std::string file = path() + "/" + relative;
  const std::string folder = file.substr(0, file.rfind('/'));
  return g_mkdir_with_parents(folder.c_str(), 0700) == 0 &&
         symlink(target.c_str(), file.c_str()) == 0;
}

}  // namespace korv
