#include "app/option_data.h"

#include <glib.h>
#include <korv_device/safe_plist.h>
#include <plist/plist.h>
#include <wx/filefn.h>

#include "common/kt_app_path.h"
#include "device/catalog_table.h"

OptionConfig OptionData::data_;

namespace {

const char kSelectFolderKey[] = "select-folder";
const char kShowFinishedKey[] = "show-finished";
const char kSkipExistingKey[] = "skip-existing";
const char kVerifyCopiesKey[] = "verify-copies";
const char kConvertHeicKey[] = "convert-heic";

void ReadSwitch(plist_t dict, const char* key, bool& value) {
  plist_t node = plist_dict_get_item(dict, key);
  if (node && plist_get_node_type(node) == PLIST_BOOLEAN) {
    uint8_t on = 0;
    plist_get_bool_val(node, &on);
    value = on != 0;
  }
}

// A folder is taken from the file only when it is a non-empty, valid UTF-8
// string: anything else keeps the folder the record already has, since an
// empty folder would send an export to the root of the file system.
void ReadFolder(plist_t dict, const char* key, wxString& folder) {
  std::string text;
  if (!korv::SafePlist::StringValue(plist_dict_get_item(dict, key), &text)) return;
  if (!text.empty() && g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
    folder = wxString::FromUTF8(text.data(), text.size());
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
  const wxString data_dir = KTAppPath::GetDataDir();
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    wxString& folder = data_.*category.folder;
    folder = data_dir + "/" + category.name;
    if (!wxDirExists(folder)) wxMkdir(folder);
  }
}

void OptionData::FillOptionConfigFromFile() {
  const std::string path = KTAppPath::GetOptionsFilePath().utf8_string();
  if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return;
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return;
  // A file anyone can edit: nesting or a NUL that would stop libplist
  // leaves the defaults, as any other damage does.
  plist_t root = korv::SafePlist::Parse(contents, length);
  g_free(contents);
  if (!root) return;
  if (plist_get_node_type(root) == PLIST_DICT) {
    ReadSwitch(root, kSelectFolderKey, data_.show_select_folder);
    ReadSwitch(root, kShowFinishedKey, data_.show_finished);
    ReadSwitch(root, kConvertHeicKey, data_.convert_heic);
    for (const CatalogInfo& category : CatalogTable::Categories()) {
      ReadFolder(root, category.option_key, data_.*category.folder);
    }
    ReadSwitch(root, kSkipExistingKey, data_.skip_existing);
    ReadSwitch(root, kVerifyCopiesKey, data_.verify_copies);
  }
  plist_free(root);
}

void OptionData::SaveOptionConfigToFile() {
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, kSelectFolderKey, plist_new_bool(data_.show_select_folder));
  plist_dict_set_item(root, kShowFinishedKey, plist_new_bool(data_.show_finished));
  plist_dict_set_item(root, kConvertHeicKey, plist_new_bool(data_.convert_heic));
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    const wxString& folder = data_.*category.folder;
    plist_dict_set_item(root, category.option_key, plist_new_string(folder.ToUTF8().data()));
  }
  plist_dict_set_item(root, kSkipExistingKey, plist_new_bool(data_.skip_existing));
  plist_dict_set_item(root, kVerifyCopiesKey, plist_new_bool(data_.verify_copies));
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  plist_free(root);
  const std::string path = KTAppPath::GetOptionsFilePath().utf8_string();
  g_file_set_contents(path.c_str(), xml, length, nullptr);
  plist_to_xml_free(xml);
}

wxString OptionData::FolderFor(CatalogType type) {
  const CatalogInfo* category = CatalogTable::Find(type);
  return category ? data_.*category->folder : wxString();
}
