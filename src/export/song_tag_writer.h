// Writes what the device's library knows of a song (title, artist, album
// artist, album, track and disc with their totals, year, genre, composer,
// compilation) into the tags of an exported copy, through TagLib: ID3v2.4
// for MP3, the MP4 atoms of AAC and ALAC files (.m4a, .m4b, .mp4), Vorbis
// comments for FLAC. A field the library does not know keeps what the
// file holds; so does a picture the file carries. Only the work folder's copy is written, never a
// final file.
#ifndef TABFERRO_EXPORT_SONG_TAG_WRITER_H
#define TABFERRO_EXPORT_SONG_TAG_WRITER_H

#include <string>

#include "export/album_cover.h"

class ExportItemInfo;
namespace TagLib {
class IOStream;
}

class SongTagWriter {
 public:
  enum class Result {
    kWritten,
    // The file was left as it is: a format this does not write, or a file
    // TagLib does not take for one of its format.
    kNotWritable,
    // Saving failed; the file may be damaged and must not be kept.
    kFailed,
  };

  // Whether files of extension (any case) get tags.
  static bool Writes(const std::string& extension);
  // A song that carries no album picture is given library's, when it
  // answers one. cover, when not null, gets the album picture the file
  // carries then (see AlbumCover), read in the same pass as the tags.
  static Result Write(const std::string& path, const std::string& extension,
                      const ExportItemInfo& item, std::string* cover = nullptr,
                      const AlbumCover::LibraryPicture& library = AlbumCover::LibraryPicture());

 private:
  // Write on the song's bytes, in memory or in the file.
  static Result WriteStream(TagLib::IOStream& stream, const std::string& extension,
                            const ExportItemInfo& item, std::string* cover,
                            const AlbumCover::LibraryPicture& library);
};

#endif
