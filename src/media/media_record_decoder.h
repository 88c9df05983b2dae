// The one reader of the device library's list items: turns a category node
// into records. The content lists, the command-line tool and export all
// read items through it, so they agree on every title, time and size.
#ifndef TABFERRO_MEDIA_MEDIA_RECORD_DECODER_H
#define TABFERRO_MEDIA_MEDIA_RECORD_DECODER_H

#include <plist/plist.h>

#include <functional>
#include <string>
#include <vector>

#include "media/catalog_type.h"
#include "media/media_record.h"

class MediaRecordDecoder {
 public:
  // The records of a category node, in the device library's order: node is
  // the category's list (every catalog or playlist in turn for Book and
  // Playlist), or one catalog or playlist for SubBook and SubPlaylist. A
  // null node gives none.
  static std::vector<MediaRecord> Decode(CatalogType type, plist_t node);
  // The same records handed over one at a time, in the same order, for
  // callers that keep something smaller than the record.
  static void ForEach(CatalogType type, plist_t node,
                      const std::function<void(MediaRecord&&)>& take);
  // How many records ForEach hands over, for callers that make room first.
  static size_t Count(CatalogType type, plist_t node);
  // One item of a list of type.
  static MediaRecord DecodeItem(CatalogType type, plist_t item);

 private:
  // Each list of items a node holds, with the catalog or playlist
  // dictionary that names its group (null for a category without groups).
  static void EachList(CatalogType type, plist_t node,
                       const std::function<void(plist_t list, plist_t group)>& visit);
  static void EachItem(CatalogType type, plist_t list, const std::string& group,
                       const std::function<void(MediaRecord&&)>& take);
};

#endif
