#include "app/public_list_view_copy.h"

#include <glib.h>

// Unicode's lower case, whatever the process's locale: a search for "FÜR"
// must find "für" in every language the program runs in.
wxString PublicListViewCopy::Lower(const wxString& text) {
  // ASCII by hand: wxString::Lower asks the locale for every letter (and a
  // Turkish one would make "I" a dotless i), and a category of twenty
  // thousand songs lowers four texts a row.
  wxString lower;
  lower.reserve(text.length());
  bool ascii = true;
  for (wxUniChar c : text) {
    if (!c.IsAscii()) {
      ascii = false;
      break;
    }
    const wchar_t letter = static_cast<wchar_t>(c.GetValue());
    lower += letter >= L'A' && letter <= L'Z' ? static_cast<wchar_t>(letter - L'A' + L'a') : letter;
  }
  if (ascii) return lower;
  const wxScopedCharBuffer utf8 = text.utf8_str();
  gchar* folded = g_utf8_strdown(utf8.data(), static_cast<gssize>(utf8.length()));
  const wxString result = wxString::FromUTF8(folded);
  g_free(folded);
  return result;
}

void PublicListViewCopy::Append(std::unique_ptr<PublicListViewCopyItem> item) {
  item->lower_title = Lower(item->title);
  item->lower_genre = Lower(item->genre);
  item->lower_artist = Lower(item->artist);
  item->lower_album = Lower(item->album);
  items_.push_back(std::move(item));
}
