// What a list or export command is about: a category as users name it, and
// optionally one book catalog (--catalog) or playlist (--playlist) of it.
#ifndef TABFERRO_TOOLS_CLI_CATEGORY_SELECTION_H
#define TABFERRO_TOOLS_CLI_CATEGORY_SELECTION_H

#include <plist/plist.h>
#include <wx/string.h>

#include <string>
#include <vector>

#include "media/catalog_table.h"

class CommandLine;

class CategorySelection {
 public:
  // From the command line alone, before any device is opened. false with a
  // message when the category is unknown or the group option does not fit
  // it.
  bool Parse(const std::string& word, const CommandLine& line, wxString* error);

  // The lists the device holds for the selection: the category's list, or
  // every catalog or playlist of the wanted name. false with a message when
  // the device has no such category or group.
  bool Select(DeviceContext& device, wxString* error);

  const CatalogInfo& category() const { return *category_; }
  // The category, or SubBook / SubPlaylist for one group.
  CatalogType type() const { return group_ ? category_->group_type : category_->type; }
  const std::vector<plist_t>& nodes() const { return nodes_; }
  bool grouped() const { return category_->group_key != nullptr; }

  // The words the categories are named by, comma-separated.
  static wxString CategoryWords();

 private:
  const CatalogInfo* category_ = nullptr;
  bool group_ = false;
  wxString group_name_;
  std::vector<plist_t> nodes_;
};

#endif
