#include "media/product_type_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "base/app_util.h"
#include "base/small_file.h"

namespace {

// Larger than the table will ever be: a damaged file is not read whole.
const size_t kMaxTableBytes = 1 << 20;

}  // namespace

ProductTypeNames::ProductTypeNames(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 >= line.size()) continue;
    names_[wxString::FromUTF8(line.substr(0, tab))] = wxString::FromUTF8(line.substr(tab + 1));
  }
}

wxString ProductTypeNames::ModelName(const wxString& type) const {
  const auto found = names_.find(type);
  return found == names_.end() ? type : found->second;
}

const ProductTypeNames& ProductTypeNames::Installed() {
  static const ProductTypeNames installed([] {
    std::string text;
    const std::string path =
        (AppUtil::getInstallDirectory() + "/Devices/product_types.txt").utf8_string();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    if (!SmallFile::Read(fd, kMaxTableBytes, &text)) text.clear();
    close(fd);
    return text;
  }());
  return installed;
}
