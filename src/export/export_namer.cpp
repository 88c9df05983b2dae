#include "export/export_namer.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstring>

#include "export/work_folder.h"

namespace {

// Characters file systems or shells refuse in a name, and NUL (the
// terminator).
const char kUnsafe[] = "/\\|><?*\":\t";

// Control characters and line breaks: FAT and exFAT refuse them, and a name
// with a line break cannot be a line of a playlist file.
bool IsControl(wxUniChar::value_type c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

void AppendUtf8(std::string& out, wxUniChar::value_type c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsSpecial(const std::string& name) { return name.empty() || name == "." || name == ".."; }

std::string Untitled() { return ExportNamer::SafeUtf8(_("Untitled")); }

// Names Windows keeps for devices, whatever extension follows.
bool IsDosDeviceName(std::string stem) {
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  if (stem.size() != 3 && stem.size() != 4) return false;
  for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
  for (const char* device : kDevices) {
    if (stem == device) return true;
  }
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         stem[3] >= '1' && stem[3] <= '9';
}

// A name as a disk of DOS name rules keeps it and other systems open it.
std::string DosName(std::string name) {
  const size_t stem_end = name.find('.');
  if (IsDosDeviceName(name.substr(0, stem_end))) {
    name.insert(stem_end == std::string::npos ? name.size() : stem_end, "_");
  }
  for (size_t i = name.size(); i > 0 && (name[i - 1] == '.' || name[i - 1] == ' '); --i) {
    name[i - 1] = '_';
  }
  return name;
}

std::string Number(int number) {
  return number > 0 ? "(" + std::to_string(number) + ")" : std::string();
}

}  // namespace

std::string ExportNamer::SafeUtf8(const wxString& text) {
  std::string out;
  out.reserve(text.length());
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    const wxUniChar::value_type c = (*it).GetValue();
    // In one pass: ten replacements cost more than the copy of a small
    // file. NUL would end the name early; surrogates and values past
    // U+10FFFF have no UTF-8 form.
    if ((c < 0x80 && std::strchr(kUnsafe, static_cast<char>(c))) || IsControl(c) ||
        (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      out += '_';
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

wxString ExportNamer::WithoutLeadingDots(const wxString& text) {
  wxString out = text;
  for (wxString::iterator it = out.begin(); it != out.end() && *it == '.'; ++it) *it = '_';
  return out;
}

std::string ExportNamer::CutUtf8(const std::string& text, size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  size_t end = max_bytes;
  // Step back over continuation bytes to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string ExportNamer::GroupFolderName(const wxString& group, const FileSystemLimits& limits) {
  if (group.empty()) return std::string();
  wxString trimmed = group;
  trimmed.Trim(true);
  // A name of white space only is a name all the same: its files belong
  // together, not among those of no group.
  if (trimmed.empty()) return Untitled();
  std::string name = CutUtf8(SafeUtf8(trimmed), kMaxNameBytes);
  if (IsSpecial(name)) return Untitled();
  // The export's own work folders have these names, and leftovers of them
  // are removed: a playlist's folder must never be taken for one.
  if (WorkFolder::IsWorkFolderName(name)) name[0] = '_';
  return limits.dos_names ? DosName(name) : name;
}

std::string ExportNamer::DeviceExtension(const wxString& device_path) {
  const wxString base = device_path.AfterLast('/');
  if (base.Find('.') == wxNOT_FOUND) return std::string();
  return CutUtf8(SafeUtf8(base.AfterLast('.')), kMaxExtensionBytes);
}

bool ExportNamer::IsEbookPath(const wxString& device_path) {
  return device_path.Lower().EndsWith(wxS(".epub"));
}

std::string ExportNamer::FileName(const wxString& title, const std::string& extension, int number,
                                  const FileSystemLimits& limits) {
  const std::string ext =
      extension.empty() ? std::string() : "." + CutUtf8(extension, kMaxExtensionBytes);
  const std::string suffix = Number(number);
  const size_t room = std::max(suffix.size(), kNumberRoom);
  std::string stem = SafeUtf8(title);
  if (IsSpecial(stem)) stem = Untitled();
  stem = CutUtf8(stem, kMaxNameBytes - ext.size() - room);
  return limits.dos_names ? DosName(stem + suffix + ext) : stem + suffix + ext;
}
