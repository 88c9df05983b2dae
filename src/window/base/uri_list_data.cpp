#include "window/base/uri_list_data.h"

#include <glib.h>

#include <cstring>

UriListData::UriListData(Files files)
    : wxDataObjectSimple(wxDataFormat("text/uri-list")), files_(std::move(files)) {}

std::string UriListData::UriList(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) {
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (!uri) continue;  // not an absolute path
    text += uri;
    text += "\r\n";
    g_free(uri);
  }
  return text;
}

const std::string& UriListData::Text() const {
  // Marked before making them: a target that asks again while they are
  // being made gets nothing rather than a second export.
  if (!made_) {
    made_ = true;
    text_ = UriList(files_());
  }
  return text_;
}

size_t UriListData::GetDataSize() const { return Text().size(); }

bool UriListData::GetDataHere(void* buffer) const {
  const std::string& text = Text();
  if (text.empty()) return false;
  std::memcpy(buffer, text.data(), text.size());
  return true;
}
