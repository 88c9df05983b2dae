#include "export/song_tag_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "export/album_cover.h"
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
void ApplyTo(File& file, const ExportItemInfo& item, bool separate_totals) {
  TagLib::PropertyMap tags = file.properties();
  Apply(tags, item, separate_totals);
  file.setProperties(tags);
}

SongTagWriter::Result Saved(bool saved) {
  return saved ? SongTagWriter::Result::kWritten : SongTagWriter::Result::kFailed;
}

// Songs up to this size are read, tagged and written back whole: TagLib's
// many small seeks and reads on a file cost more than the bytes do.
constexpr off_t kInMemoryUpTo = 64 << 20;

bool ReadWhole(int fd, TagLib::ByteVector* data) {
  size_t done = 0;
  while (done < data->size()) {
    const ssize_t n = read(fd, data->data() + done, data->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteWhole(const std::string& path, const TagLib::ByteVector& data) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  bool good = true;
  while (good && done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    good = n > 0;
    if (good) done += static_cast<size_t>(n);
  }
  good = good && ftruncate(fd, static_cast<off_t>(data.size())) == 0;
  return close(fd) == 0 && good;
}

// The song at path in memory when it is small enough, else TagLib's file.
std::unique_ptr<TagLib::IOStream> Open(const std::string& path, bool* in_memory) {
  *in_memory = false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size <= kInMemoryUpTo) {
    TagLib::ByteVector data(static_cast<unsigned>(st.st_size), 0);
    if (ReadWhole(fd, &data)) {
      close(fd);
      *in_memory = true;
      return std::unique_ptr<TagLib::IOStream>(new TagLib::ByteVectorStream(data));
    }
  }
  if (fd >= 0) close(fd);
  return std::unique_ptr<TagLib::IOStream>(new TagLib::FileStream(path.c_str()));
}

}  // namespace

bool SongTagWriter::Writes(const std::string& extension) {
  return FormatOf(extension) != Format::kNone;
}

SongTagWriter::Result SongTagWriter::Write(const std::string& path, const std::string& extension,
                                           const ExportItemInfo& item, std::string* cover,
                                           const AlbumCover::LibraryPicture& library) {
  if (!Writes(extension)) return Result::kNotWritable;
  bool in_memory = false;
  std::unique_ptr<TagLib::IOStream> stream = Open(path, &in_memory);
  const Result result = WriteStream(*stream, extension, item, cover, library);
  if (result != Result::kWritten || !in_memory) return result;
  return WriteWhole(path, *static_cast<TagLib::ByteVectorStream&>(*stream).data())
             ? Result::kWritten
             : Result::kFailed;
}

SongTagWriter::Result SongTagWriter::WriteStream(TagLib::IOStream& stream,
                                                 const std::string& extension,
                                                 const ExportItemInfo& item, std::string* cover,
                                                 const AlbumCover::LibraryPicture& library) {
  switch (FormatOf(extension)) {
    case Format::kMpeg: {
      TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
      if (!file.isValid() || file.firstFrameOffset() < 0) return Result::kNotWritable;
      // ID3v2.4 in front; an ID3v1 or APE tag the file had is kept and
      // updated, none is added (TagLib holds an empty ID3v1 tag for every
      // file and would write it).
      const int kept = (file.hasID3v1Tag() ? TagLib::MPEG::File::ID3v1 : 0) |
                       (file.hasAPETag() ? TagLib::MPEG::File::APE : 0);
      ApplyTo(file, item, false);
      // Pictures are no properties: given after them, they stay.
      const std::string picture = AlbumCover::CarriedOrGiven(file.ID3v2Tag(true), library);
      if (cover) *cover = picture;
      return Saved(file.save(TagLib::MPEG::File::ID3v2 | kept, TagLib::File::StripNone,
                             TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate));
    }
    case Format::kMp4: {
      TagLib::MP4::File file(&stream, false);
      if (!file.isValid()) return Result::kNotWritable;
      ApplyTo(file, item, false);
      const std::string picture = AlbumCover::CarriedOrGiven(file.tag(), library);
      if (cover) *cover = picture;
      return Saved(file.save());
    }
    case Format::kFlac: {
      TagLib::FLAC::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
      if (!file.isValid()) return Result::kNotWritable;
      ApplyTo(file, item, true);
      const std::string picture = AlbumCover::CarriedOrGiven(file, library);
      if (cover) *cover = picture;
      return Saved(file.save());
    }
    case Format::kNone:
      break;
  }
  return Result::kNotWritable;
}
