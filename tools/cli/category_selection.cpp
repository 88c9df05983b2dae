#include "category_selection.h"

#include <wx/intl.h>

#include "base/plist_value.h"
#include "command_line.h"
#include "terminal_text.h"

wxString CategorySelection::CategoryWords() {
  wxString words;
  for (const CatalogInfo& info : CatalogTable::Categories()) {
    if (!words.empty()) words += ", ";
    words += info.cli_name;
  }
  return words;
}

bool CategorySelection::Parse(const std::string& word, const CommandLine& line, wxString* error) {
  // "Camera Roll", "camera_roll" and "TV-Shows" are the same words.
  wxString normal = wxString::FromUTF8(word.c_str()).Lower();
  normal.Replace(" ", "-");
  normal.Replace("_", "-");
  category_ = CatalogTable::FindByCliName(normal);
  if (!category_) {
    *error =
        wxString::Format(_("unknown category \"%s\"; the categories are: %s"),
                         TerminalText::Escape(wxString::FromUTF8(word.c_str())), CategoryWords());
    return false;
  }
  const bool catalog = line.Has("catalog");
  const bool playlist = line.Has("playlist");
  if (catalog && playlist) {
    *error = _("give --catalog or --playlist, not both");
    return false;
  }
  if (catalog && category_->type != CatalogType::Book) {
    *error = _("--catalog goes with the category books");
    return false;
  }
  if (playlist && category_->type != CatalogType::Playlist) {
    *error = _("--playlist goes with the category playlists");
    return false;
  }
  group_ = catalog || playlist;
  if (group_) {
    const std::string name = line.Value(catalog ? "catalog" : "playlist");
    group_name_ = wxString::FromUTF8(name.data(), name.size());
    // Names on the device are UTF-8; other bytes would match nothing, or
    // an unnamed group.
    if (group_name_.empty() && !name.empty()) {
      *error = catalog ? _("the name after --catalog is not UTF-8 text")
                       : _("the name after --playlist is not UTF-8 text");
      return false;
    }
  }
  return true;
}

bool CategorySelection::Select(DeviceContext& device, wxString* error) {
  nodes_.clear();
  plist_t list = device.*category_->list;
  if (!list) {
    *error = wxString::Format(_("the device \"%s\" has no %s"), TerminalText::Escape(device.name),
                              wxGetTranslation(category_->name));
    return false;
  }
  if (!group_) {
    nodes_.push_back(list);
    return true;
  }
  // Names need not be unique: every group of the name is taken, as each
  // would be in the window.
  wxString names;
  for (uint32_t i = 0; i < PlistValue::Size(list); ++i) {
    plist_t group = PlistValue::At(list, i);
    const wxString name = PlistValue::String(group, category_->group_key);
    if (name == group_name_) nodes_.push_back(group);
    names += "\n  " + TerminalText::Escape(name);
  }
  if (!nodes_.empty()) return true;
  const bool books = category_->type == CatalogType::Book;
  *error = wxString::Format(
      books ? _("the device has no catalog \"%s\"") : _("the device has no playlist \"%s\""),
      TerminalText::Escape(group_name_));
  if (names.empty()) {
    *error += books ? _("; it has no catalogs") : _("; it has no playlists");
  } else {
    *error += books ? _("; its catalogs are:") : _("; its playlists are:");
    *error += names;
  }
  return false;
}
