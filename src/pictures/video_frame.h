// A still of a video for its thumbnail, made with FFmpeg's libraries: the
// first frame the video shows, turned the way it plays. FFmpeg reads
// through the range reader a piece at a time, so a video whose index sits
// at its front costs its first bytes and one whose index sits at its end
// costs those and its tail, never the whole file.
#ifndef TABFERRO_PICTURES_VIDEO_FRAME_H
#define TABFERRO_PICTURES_VIDEO_FRAME_H

#include <wx/image.h>

#include <string>

namespace korv {
class RangeSource;
}

class VideoFrame {
 public:
  // head: the first bytes of the file, already read. An image whose longer
  // side is at most box; invalid when no frame could be decoded or the
  // video is larger than max_pixels.
  static wxImage Decode(const korv::RangeSource& source, const std::string& head, int box,
                        double max_pixels);
};

#endif
