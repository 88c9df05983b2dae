// The sizes a HEIF file declares for the images libheif would decode, read
// from its boxes before libheif sees it. libheif bounds the size in an
// image's 'ispe' box, but the HEVC decoder allocates the size written in
// the stream's sequence parameter set, and a grid allocates the size in
// its descriptor: a few hundred bytes that disagree with 'ispe' can cost
// gigabytes. Every one of these sizes is checked here.
#ifndef TABFERRO_PICTURES_HEIF_DECLARED_SIZES_H
#define TABFERRO_PICTURES_HEIF_DECLARED_SIZES_H

#include <string>

namespace korv {
class RangeSource;
}

class HeifDeclaredSizes {
 public:
  // head: the first bytes of the file, already read. True when every
  // image size the file declares (sequence parameter sets, 'ispe', grid
  // canvases) is at most max_pixels and no image is coded in a way whose
  // size cannot be read beforehand (AV1, JPEG, overlays). False for a file
  // whose boxes cannot be read.
  static bool WithinLimit(const korv::RangeSource& source, const std::string& head,
                          double max_pixels);
};

#endif
