#include "media_type_table.h"

#include <gpod/itdb.h>

namespace korv {

namespace {

struct MediaTypeRow {
  uint64_t bits;  // any of these bits set
  Category category;
};

// Checked top to bottom: the first row that matches wins, so the more
// specific kinds (a video podcast is also a movie) come first.
const MediaTypeRow kIosTable[] = {
    {0x4000, kRingtone},              // ringtone
    {0x200, kTVShow},                 // TV show
    {0x4 | 0x400, kPodcast},          // audio podcast, video podcast
    {0x2, kAudiobook},                // audiobook
    {0x800 | 0x20 | 0x2000, kMovie},  // movie, music video, home video
    {0x8 | 0x1, kMusic},              // song (0x8 is the value seen on devices)
};

const MediaTypeRow kIpodTable[] = {
    {ITDB_MEDIATYPE_RINGTONE, kRingtone},
    {ITDB_MEDIATYPE_MEMO, kVoiceMemo},
    {ITDB_MEDIATYPE_TVSHOW, kTVShow},
    {ITDB_MEDIATYPE_PODCAST, kPodcast},
    {ITDB_MEDIATYPE_AUDIOBOOK, kAudiobook},
    {ITDB_MEDIATYPE_MOVIE | ITDB_MEDIATYPE_MUSICVIDEO, kMovie},
    {ITDB_MEDIATYPE_AUDIO, kMusic},
};

template <size_t N>
Category Find(const MediaTypeRow (&table)[N], uint64_t media_type) {
  for (const MediaTypeRow& row : table)
    if (media_type & row.bits) return row.category;
  return kNoCategory;
}

}  // namespace

Category MediaTypeTable::ForIos(uint64_t media_type) { return Find(kIosTable, media_type); }

Category MediaTypeTable::ForIpod(uint64_t media_type) {
  // Databases written before media types existed leave the field 0: audio.
  if (media_type == 0) return kMusic;
  return Find(kIpodTable, media_type);
}

}  // namespace korv
