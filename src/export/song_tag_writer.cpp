#include "export/song_tag_writer.h"

#include <taglib/flacfile.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

#include "export/export_item_info.h"

namespace {

enum class Format { kNone, kMpeg, kMp4, kFlac };

Format FormatOf(const std::string& extension) {
  std::string lower = extension;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "mp3") return Format::kMpeg;
  // Not ".m4p": a protected song stays as the store sold it.
  if (lower == "m4a" || lower == "m4b" || lower == "mp4") return Format::kMp4;
  if (lower == "flac") return Format::kFlac;
  return Format::kNone;
}

TagLib::String Text(const wxString& text) {
  return TagLib::String(text.utf8_str().data(), TagLib::String::UTF8);
}

void Set(TagLib::PropertyMap& tags, const char* key, const wxString& value) {
  if (!value.empty()) tags.replace(key, TagLib::StringList(Text(value)));
}

void SetNumber(TagLib::PropertyMap& tags, const char* key, uint32_t value) {
  if (value > 0)
    tags.replace(key, TagLib::StringList(TagLib::String::number(static_cast<int>(value))));
}

// "3/12", or "3" without a total: how ID3v2 and MP4 keep a number.
void SetNumberOf(TagLib::PropertyMap& tags, const char* key, uint32_t number, uint32_t total) {
  if (number == 0) return;
  TagLib::String text = TagLib::String::number(static_cast<int>(number));
  if (total > 0) text += "/" + TagLib::String::number(static_cast<int>(total));
  tags.replace(key, TagLib::StringList(text));
}

// The library's fields over the file's own; Vorbis comments keep totals in
// fields of their own.
void Apply(TagLib::PropertyMap& tags, const ExportItemInfo& item, bool separate_totals) {
  Set(tags, "TITLE", item.title);
  Set(tags, "ARTIST", item.artist);
  Set(tags, "ALBUMARTIST", item.album_artist);
  Set(tags, "ALBUM", item.album);
  Set(tags, "GENRE", item.genre);
  Set(tags, "COMPOSER", item.composer);
  SetNumber(tags, "DATE", item.numbers.year);
  if (separate_totals) {
    SetNumber(tags, "TRACKNUMBER", item.numbers.track_number);
    SetNumber(tags, "TRACKTOTAL", item.numbers.track_number > 0 ? item.numbers.track_count : 0);
    SetNumber(tags, "DISCNUMBER", item.numbers.disc_number);
    SetNumber(tags, "DISCTOTAL", item.numbers.disc_number > 0 ? item.numbers.disc_count : 0);
  } else {
    SetNumberOf(tags, "TRACKNUMBER", item.numbers.track_number, item.numbers.track_count);
    SetNumberOf(tags, "DISCNUMBER", item.numbers.disc_number, item.numbers.disc_count);
  }
  if (item.numbers.compilation) tags.replace("COMPILATION", TagLib::StringList("1"));
}

template <typename File>
SongTagWriter::Result WriteFile(File& file, const ExportItemInfo& item, bool separate_totals) {
  if (!file.isValid()) return SongTagWriter::Result::kNotWritable;
  TagLib::PropertyMap tags = file.properties();
  Apply(tags, item, separate_totals);
  file.setProperties(tags);
  return file.save() ? SongTagWriter::Result::kWritten : SongTagWriter::Result::kFailed;
}

}  // namespace

bool SongTagWriter::Writes(const std::string& extension) {
  return FormatOf(extension) != Format::kNone;
}

SongTagWriter::Result SongTagWriter::Write(const std::string& path, const std::string& extension,
                                           const ExportItemInfo& item) {
  switch (FormatOf(extension)) {
    case Format::kMpeg: {
      TagLib::MPEG::File file(path.c_str(), false);
      if (!file.isValid() || file.firstFrameOffset() < 0) return Result::kNotWritable;
      TagLib::PropertyMap tags = file.properties();
      Apply(tags, item, false);
      file.setProperties(tags);
      // ID3v2.4 in front; an ID3v1 or APE tag the file had is kept and
      // updated, none is added.
      return file.save(TagLib::MPEG::File::AllTags, TagLib::File::StripNone, TagLib::ID3v2::v4,
                       TagLib::File::DoNotDuplicate)
                 ? Result::kWritten
                 : Result::kFailed;
    }
    case Format::kMp4: {
      TagLib::MP4::File file(path.c_str(), false);
      return WriteFile(file, item, false);
    }
    case Format::kFlac: {
      TagLib::FLAC::File file(path.c_str(), false);
      return WriteFile(file, item, true);
    }
    case Format::kNone:
      break;
  }
  return Result::kNotWritable;
}
