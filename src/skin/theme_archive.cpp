#include "skin/theme_archive.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <memory>

const std::string* ThemeArchive::Entry(const wxString& path, const wxString& name) {
  static std::map<wxString, std::map<wxString, std::string>> archives;
  auto archive = archives.find(path);
  if (archive == archives.end()) archive = archives.emplace(path, Read(path)).first;
  const auto entry = archive->second.find(name);
  return entry == archive->second.end() ? nullptr : &entry->second;
}

std::map<wxString, std::string> ThemeArchive::Read(const wxString& path) {
  std::map<wxString, std::string> entries;
  wxLogNull quiet;  // a missing or broken archive shows as missing pictures
  wxFFile file(path, "rb");
  wxFileOffset length = file.IsOpened() ? file.Length() : wxInvalidOffset;
  if (length <= 0) return entries;
  // From memory: the zip reader seeks a lot, which on the file asks the
  // kernel each time.
  std::string bytes(static_cast<size_t>(length), '\0');
  if (file.Read(&bytes[0], bytes.size()) != bytes.size()) return entries;
  wxMemoryInputStream memory(bytes.data(), bytes.size());
  wxZipInputStream zip(memory);
  for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry;
       entry.reset(zip.GetNextEntry())) {
    if (entry->IsDir()) continue;
    std::string data;
    char buffer[16384];
    while (zip.CanRead()) {
      zip.Read(buffer, sizeof buffer);
      data.append(buffer, zip.LastRead());
    }
    if (zip.GetLastError() != wxSTREAM_EOF) continue;  // a broken entry is left out
    entries.emplace(entry->GetName(wxPATH_UNIX), std::move(data));
  }
  return entries;
}
