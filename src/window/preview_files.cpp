#include "window/preview_files.h"

#include <korv_device/range_source.h>
#include <stdlib.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "media/device.h"
#include "pictures/thumbnail_maker.h"
#include "window/left_pane.h"
#include "window/window_registry.h"

namespace {

// One read from the device at a time: a round trip over USB each.
constexpr uint64_t kPiece = 1024 * 1024;

}  // namespace

wxString PreviewFiles::folder_;
std::map<std::string, wxString> PreviewFiles::copies_;

wxString PreviewFiles::Folder() {
  if (!folder_.empty() && wxDirExists(folder_)) return folder_;
  // Private to the user (mkdtemp makes it 0700), one per running program.
  std::string name = (wxFileName::GetTempDir() + "/tabferro-preview-XXXXXX").utf8_string();
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  folder_ = mkdtemp(buffer.data()) ? wxString::FromUTF8(buffer.data()) : wxString();
  copies_.clear();
  return folder_;
}

wxString PreviewFiles::CopyName(const std::string& path, size_t number) {
  const wxString name = wxString::FromUTF8(path).AfterLast('/');
  const bool plain = !name.empty() && name != "." && name != ".." && !name.StartsWith(".") &&
                     name.find_first_of("\\:*?\"<>|") == wxString::npos;
  if (plain) return name;
  wxString extension = name.AfterLast('.');
  if (extension == name || !extension.IsAscii() ||
      std::any_of(extension.begin(), extension.end(), [](wxUniChar c) { return !wxIsalnum(c); }))
    extension.clear();
  return wxString::Format("%zu", number) + (extension.empty() ? "" : "." + extension);
}

wxString PreviewFiles::LocalCopy(const std::string& path, uint64_t size, wxString* error) {
  const DeviceContext* chosen = WindowRegistry::Get().left_pane_->ChosenDevice();
  if (!chosen || !chosen->device) {
    *error = _("The device is no longer connected.");
    return wxString();
  }
  const std::string key = chosen->value.utf8_string() + "\n" + path;
  auto known = copies_.find(key);
  if (known != copies_.end() && wxFileExists(known->second)) return known->second;

  const wxString folder = Folder();
  if (folder.empty()) {
    *error = _("No temporary folder could be made.");
    return wxString();
  }
  // A folder of its own for each copy, so two files of one name from
  // different albums do not meet.
  const size_t number = copies_.size() + 1;
  const wxString own = wxString::Format("%s/%zu", folder, number);
  wxMkdir(own, 0700);
  const wxString target = own + "/" + CopyName(path, number);
  const wxString partial = target + ".part";
  Device* device = chosen->device.get();
  bool read = true;
  {
    std::ofstream out(partial.utf8_string(), std::ios::binary | std::ios::trunc);
    std::string piece;
    for (uint64_t offset = 0; read && out && offset < size; offset += kPiece) {
      const uint64_t length = std::min(kPiece, size - offset);
      piece.resize(length);
      const int64_t got = device->ReadFileRange(path.c_str(), offset, &piece[0], length);
      read = got == static_cast<int64_t>(length);
      if (read) out.write(piece.data(), static_cast<std::streamsize>(length));
    }
    read = read && out.flush().good();
  }
  // Nothing half-read stays behind under the file's own name.
  if (!read || !wxRenameFile(partial, target)) {
    wxRemoveFile(partial);
    *error = _("The file could not be read from the device.");
    return wxString();
  }
  copies_[key] = target;
  return target;
}

wxImage PreviewFiles::VideoFrame(const std::string& path, uint64_t size) {
  const DeviceContext* chosen = WindowRegistry::Get().left_pane_->ChosenDevice();
  if (!chosen || !chosen->device) return wxImage();
  Device* device = chosen->device.get();
  const korv::RangeSource source(
      path, size, [device, &path](uint64_t offset, uint64_t length, std::string* data) {
        data->resize(length);
        const int64_t got = device->ReadFileRange(path.c_str(), offset, &(*data)[0], length);
        data->resize(got > 0 ? static_cast<size_t>(got) : 0);
        return got >= 0;
      });
  return ThumbnailMaker::Make(source, ThumbnailMaker::kWholePicture);
}

void PreviewFiles::RemoveAll() {
  if (!folder_.empty()) wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE);
  folder_.clear();
  copies_.clear();
}
