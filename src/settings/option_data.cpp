#include "settings/option_data.h"

#include <fcntl.h>
#include <glib.h>
#include <korv_device/safe_plist.h>
#include <plist/plist.h>
#include <unistd.h>
#include <wx/filefn.h>

#include "base/kt_app_path.h"
#include "base/plist_holder.h"
#include "base/small_file.h"
#include "media/catalog_table.h"

OptionConfig OptionData::data_;

namespace {

const char kSelectFolderKey[] = "select-folder";
const char kShowFinishedKey[] = "show-finished";
const char kSkipExistingKey[] = "skip-existing";
const char kVerifyCopiesKey[] = "verify-copies";
const char kConvertHeicKey[] = "convert-heic";
const char kByDateKey[] = "by-date";
const char kMusicLayoutKey[] = "music-layout";
const char kWriteTagsKey[] = "write-tags";
// Far longer than any folder template a person writes.
constexpr size_t kMaxLayoutBytes = 1000;

void ReadSwitch(plist_t dict, const char* key, bool& value) {
  plist_t node = plist_dict_get_item(dict, key);
  if (node && plist_get_node_type(node) == PLIST_BOOLEAN) {
    uint8_t on = 0;
    plist_get_bool_val(node, &on);
    value = on != 0;
  }
}

// The options file holds eleven folders and a few switches: a few
// kilobytes. A larger file is not read, so that a damaged or planted one
// costs neither minutes nor gigabytes at every start.
constexpr uint64_t kMaxFileBytes = 1 << 20;

// A folder is taken from the file only when it is an absolute path in
// valid UTF-8: anything else keeps the folder the record already has. An
// empty folder would send an export to the root of the file system, a
// relative one to wherever the program was started from.
void ReadFolder(plist_t dict, const char* key, wxString& folder) {
  std::string text;
  if (!korv::SafePlist::StringValue(plist_dict_get_item(dict, key), &text)) return;
  if (!text.empty() && text[0] == '/' &&
      g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
    folder = wxString::FromUTF8(text.data(), text.size());
}

// A layout is taken from the file when it is valid UTF-8 of a sensible
// length; whether its fields are known is the export's to say.
void ReadLayout(plist_t dict, wxString& layout) {
  std::string text;
  if (!korv::SafePlist::StringValue(plist_dict_get_item(dict, kMusicLayoutKey), &text)) return;
  if (text.size() <= kMaxLayoutBytes &&
      g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
    layout = wxString::FromUTF8(text.data(), text.size());
}

// The file's bytes, when it is a regular file of a sensible size.
bool ReadOptionsFile(const std::string& path, std::string* contents) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = SmallFile::Read(fd, kMaxFileBytes, contents);
  close(fd);
  return ok;
}

// An unknown name keeps the record's choice.
void ReadDateFolders(plist_t dict, DateFolders& folders) {
  std::string name;
  if (korv::SafePlist::StringValue(plist_dict_get_item(dict, kByDateKey), &name))
    DateFolderNames::FromName(name, &folders);
}

}  // namespace

bool OptionData::Init() {
  SetOptionConfigDefault();
  FillOptionConfigFromFile();
  return true;
}

void OptionData::SetOptionConfigDefault() {
  data_.show_select_folder = true;
  data_.show_finished = true;
  data_.skip_existing = false;
  data_.verify_copies = false;
  data_.convert_heic = false;
  data_.by_date = DateFolders::kNone;
  data_.music_layout.clear();
  data_.write_tags = false;
  const wxString data_dir = KTAppPath::GetDataDir();
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    wxString& folder = *data_.Folder(category.type);
    folder = data_dir + "/" + category.name;
    if (!wxDirExists(folder)) wxMkdir(folder);
  }
}

void OptionData::FillOptionConfigFromFile() {
  std::string contents;
  if (!ReadOptionsFile(KTAppPath::GetOptionsFilePath().utf8_string(), &contents)) return;
  // A file anyone can edit: nesting or a NUL that would stop libplist
  // leaves the defaults, as any other damage does.
  const PlistHolder holder(korv::SafePlist::Parse(contents.data(), contents.size()));
  plist_t root = holder.get();
  if (!root) return;
  if (plist_get_node_type(root) == PLIST_DICT) {
    ReadSwitch(root, kSelectFolderKey, data_.show_select_folder);
    ReadSwitch(root, kShowFinishedKey, data_.show_finished);
    ReadSwitch(root, kConvertHeicKey, data_.convert_heic);
    for (const CatalogInfo& category : CatalogTable::Categories()) {
      ReadFolder(root, category.option_key, *data_.Folder(category.type));
    }
    ReadSwitch(root, kSkipExistingKey, data_.skip_existing);
    ReadSwitch(root, kVerifyCopiesKey, data_.verify_copies);
    ReadDateFolders(root, data_.by_date);
    ReadLayout(root, data_.music_layout);
    ReadSwitch(root, kWriteTagsKey, data_.write_tags);
  }
}

void OptionData::SaveOptionConfigToFile() {
  const PlistHolder holder(plist_new_dict());
  plist_t root = holder.get();
  plist_dict_set_item(root, kSelectFolderKey, plist_new_bool(data_.show_select_folder));
  plist_dict_set_item(root, kShowFinishedKey, plist_new_bool(data_.show_finished));
  plist_dict_set_item(root, kConvertHeicKey, plist_new_bool(data_.convert_heic));
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    const wxString& folder = *data_.Folder(category.type);
    plist_dict_set_item(root, category.option_key, plist_new_string(folder.ToUTF8().data()));
  }
  plist_dict_set_item(root, kSkipExistingKey, plist_new_bool(data_.skip_existing));
  plist_dict_set_item(root, kVerifyCopiesKey, plist_new_bool(data_.verify_copies));
  plist_dict_set_item(root, kByDateKey, plist_new_string(DateFolderNames::Name(data_.by_date)));
  plist_dict_set_item(root, kMusicLayoutKey, plist_new_string(data_.music_layout.ToUTF8().data()));
  plist_dict_set_item(root, kWriteTagsKey, plist_new_bool(data_.write_tags));
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  const std::string path = KTAppPath::GetOptionsFilePath().utf8_string();
  g_file_set_contents(path.c_str(), xml, length, nullptr);
  plist_to_xml_free(xml);
}

wxString OptionData::FolderFor(CatalogType type) {
  const wxString* folder = data_.Folder(type);
  return folder ? *folder : wxString();
}
