#include "app/public_list_view_copy.h"

#include <glib.h>

// Unicode's lower case, whatever the process's locale: a search for "FÜR"
// must find "für" in every language the program runs in.
wxString PublicListViewCopy::Lower(const wxString& text) {
  bool ascii = true;
  for (wxUniChar c : text) {
    if (!c.IsAscii()) {
      ascii = false;
      break;
    }
  }
  if (ascii) return text.Lower();
  const wxScopedCharBuffer utf8 = text.utf8_str();
  gchar* lower = g_utf8_strdown(utf8.data(), static_cast<gssize>(utf8.length()));
  const wxString result = wxString::FromUTF8(lower);
  g_free(lower);
  return result;
}

void PublicListViewCopy::Append(std::unique_ptr<PublicListViewCopyItem> item) {
  item->lower_title = Lower(item->title);
  item->lower_genre = Lower(item->genre);
  item->lower_artist = Lower(item->artist);
  item->lower_album = Lower(item->album);
  items_.push_back(std::move(item));
}
