// The picture a song file carries of its album: the front cover (or else
// its first picture) of an ID3v2 tag, an MP4 file's cover atom or a FLAC
// file's pictures, read with TagLib; a song without one can be given the
// picture the device's library keeps. An album folder of the music layout
// gets it once as "cover.jpg", where music players look for it.
#ifndef TABFERRO_EXPORT_ALBUM_COVER_H
#define TABFERRO_EXPORT_ALBUM_COVER_H

#include <functional>
#include <string>

namespace TagLib {
namespace FLAC {
class File;
}
namespace ID3v2 {
class Tag;
}
namespace MP4 {
class Tag;
}
}  // namespace TagLib

class AlbumCover {
 public:
  static const char kFileName[];  // "cover.jpg"

  // The JPEG bytes of the album picture in the file at path, a file of
  // extension (any case); "" when it has none, or none in JPEG.
  static std::string EmbeddedJpeg(const std::string& path, const std::string& extension);
  // The same of a file TagLib holds open already, so that a song whose
  // tags are written is read once; each takes null as no tag.
  static std::string OfId3v2(const TagLib::ID3v2::Tag* tag);
  static std::string OfMp4(const TagLib::MP4::Tag* tag);
  static std::string OfFlac(TagLib::FLAC::File& file);

  // The album picture the device's library keeps, asked for only when a
  // song carries none: a JPEG, or "".
  using LibraryPicture = std::function<std::string()>;
  // Gives a song that carries no picture at all the library's, as its front
  // cover; returns the JPEG of the album picture it carries then (its own,
  // the library's, or "").
  static std::string CarriedOrGiven(TagLib::ID3v2::Tag* tag, const LibraryPicture& library);
  static std::string CarriedOrGiven(TagLib::MP4::Tag* tag, const LibraryPicture& library);
  static std::string CarriedOrGiven(TagLib::FLAC::File& file, const LibraryPicture& library);

 private:
  static bool IsJpeg(const std::string& bytes);
};

#endif
