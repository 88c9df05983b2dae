// Where the sound of a song file lies, apart from its tags: an exported
// song with the library's tags written into it is verified by these bytes,
// which must be the device's own. MP3: from after the ID3v2 tags at its
// start to before an APE or ID3v1 tag at its end. MP4 (AAC, ALAC): the
// contents of its "mdat" boxes. FLAC: from after its metadata blocks to
// the end.
#ifndef TABFERRO_EXPORT_AUDIO_STREAM_H
#define TABFERRO_EXPORT_AUDIO_STREAM_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class AudioStream {
 public:
  // Offset and length of each piece, in file order.
  using Ranges = std::vector<std::pair<uint64_t, uint64_t>>;

  // The pieces of the file at path, a file of extension (any case); false
  // when it cannot be read or is not laid out as its format says.
  static bool Find(const std::string& path, const std::string& extension, Ranges* ranges);

 private:
  static bool FindMpeg(int fd, uint64_t size, Ranges* ranges);
  static bool FindMp4(int fd, uint64_t size, Ranges* ranges);
  static bool FindFlac(int fd, uint64_t size, Ranges* ranges);
};

#endif
