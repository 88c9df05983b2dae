#include "pictures/video_frame.h"

#include <korv_device/range_source.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// What FFmpeg asks for at a time: a phone video's index and first frame
// come in a few reads.
constexpr int kReadSize = 64 * 1024;
// Packets looked at for a first frame: a second of a 240 fps video and its
// sound, more than any decoder needs before its first picture.
constexpr int kMaxPackets = 600;

struct SourceReader {
  const korv::RangeSource* source;
  const std::string* head;
  uint64_t position = 0;
  std::string piece;
};

int ReadPacket(void* opaque, uint8_t* buffer, int size) {
  SourceReader& reader = *static_cast<SourceReader*>(opaque);
  const uint64_t total = reader.source->size();
  if (reader.position >= total) return AVERROR_EOF;
  const uint64_t wanted = std::min<uint64_t>(static_cast<uint64_t>(size), total - reader.position);
  size_t got = 0;
  if (reader.position < reader.head->size()) {
    got = static_cast<size_t>(std::min<uint64_t>(wanted, reader.head->size() - reader.position));
    std::memcpy(buffer, reader.head->data() + reader.position, got);
  } else {
    if (!reader.source->Read(reader.position, wanted, &reader.piece)) return AVERROR(EIO);
    got = std::min(reader.piece.size(), static_cast<size_t>(wanted));
    std::memcpy(buffer, reader.piece.data(), got);
  }
  if (got == 0) return AVERROR_EOF;
  reader.position += got;
  return static_cast<int>(got);
}

int64_t Seek(void* opaque, int64_t offset, int whence) {
  SourceReader& reader = *static_cast<SourceReader*>(opaque);
  const int64_t total = static_cast<int64_t>(reader.source->size());
  int64_t target = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return total;
    case SEEK_SET:
      target = offset;
      break;
    case SEEK_CUR:
      target = static_cast<int64_t>(reader.position) + offset;
      break;
    case SEEK_END:
      target = total + offset;
      break;
    default:
      return -1;
  }
  if (target < 0) return -1;
  reader.position = static_cast<uint64_t>(target);
  return target;
}

struct FormatCloser {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct IoCloser {
  void operator()(AVIOContext* io) const {
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct CodecCloser {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameCloser {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketCloser {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleCloser {
  void operator()(SwsContext* scale) const { sws_freeContext(scale); }
};

// Clockwise quarter turns the video is played with.
int QuarterTurns(const AVStream* stream) {
  const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
  if (!matrix) return 0;
  const double counterclockwise = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
  if (std::isnan(counterclockwise)) return 0;
  const long turns = std::lround(-counterclockwise / 90.0);
  return static_cast<int>(((turns % 4) + 4) % 4);
}

// The first frame of the stream, or null.
std::unique_ptr<AVFrame, FrameCloser> FirstFrame(AVFormatContext* format, int stream,
                                                 AVCodecContext* codec) {
  std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
  if (!frame || !packet) return nullptr;
  for (int packets = 0; packets < kMaxPackets; ++packets) {
    const int read = av_read_frame(format, packet.get());
    // At the end (or a file cut short) the decoder gives what it holds.
    if (read < 0) {
      avcodec_send_packet(codec, nullptr);
      if (avcodec_receive_frame(codec, frame.get()) == 0) return frame;
      return nullptr;
    }
    const bool ours = packet->stream_index == stream;
    const int sent = ours ? avcodec_send_packet(codec, packet.get()) : 0;
    av_packet_unref(packet.get());
    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) return nullptr;
    if (ours && avcodec_receive_frame(codec, frame.get()) == 0) return frame;
  }
  return nullptr;
}

wxImage Scaled(const AVFrame& frame, int box) {
  if (frame.width <= 0 || frame.height <= 0 || frame.format < 0) return wxImage();
  const double scale =
      std::min(1.0, static_cast<double>(box) / std::max(frame.width, frame.height));
  const int width = std::max(1, static_cast<int>(std::lround(frame.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(frame.height * scale)));
  std::unique_ptr<SwsContext, ScaleCloser> scaler(
      sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), width,
                     height, AV_PIX_FMT_RGB24, SWS_AREA, nullptr, nullptr, nullptr));
  if (!scaler) return wxImage();
  wxImage image(width, height, false);
  uint8_t* planes[4] = {image.GetData(), nullptr, nullptr, nullptr};
  int strides[4] = {width * 3, 0, 0, 0};
  if (sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides) !=
      height)
    return wxImage();
  return image;
}

}  // namespace

wxImage VideoFrame::Decode(const korv::RangeSource& source, const std::string& head, int box,
                           double max_pixels) {
  // Damaged videos are common enough; FFmpeg's complaints are no use to
  // anyone reading the program's output.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });

  SourceReader reader{&source, &head, 0, std::string()};
  auto* buffer = static_cast<unsigned char*>(av_malloc(kReadSize));
  if (!buffer) return wxImage();
  std::unique_ptr<AVIOContext, IoCloser> io(
      avio_alloc_context(buffer, kReadSize, 0, &reader, &ReadPacket, nullptr, &Seek));
  if (!io) {
    av_free(buffer);
    return wxImage();
  }
  AVFormatContext* opened = avformat_alloc_context();
  if (!opened) return wxImage();
  opened->pb = io.get();
  opened->flags |= AVFMT_FLAG_CUSTOM_IO;
  // Phones write QuickTime and MP4 files: no probing through other formats.
  if (avformat_open_input(&opened, nullptr, av_find_input_format("mov"), nullptr) < 0)
    return wxImage();
  std::unique_ptr<AVFormatContext, FormatCloser> format(opened);

  const AVCodec* decoder = nullptr;
  const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (stream < 0 || !decoder) return wxImage();
  const AVCodecParameters* parameters = format->streams[stream]->codecpar;
  if (parameters->width <= 0 || parameters->height <= 0 ||
      static_cast<double>(parameters->width) * parameters->height > max_pixels)
    return wxImage();
  // Only the video's packets are wanted.
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
  }
  std::unique_ptr<AVCodecContext, CodecCloser> codec(avcodec_alloc_context3(decoder));
  if (!codec || avcodec_parameters_to_context(codec.get(), parameters) < 0) return wxImage();
  // The thumbnail workers run side by side already.
  codec->thread_count = 1;
  if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return wxImage();

  const std::unique_ptr<AVFrame, FrameCloser> frame = FirstFrame(format.get(), stream, codec.get());
  if (!frame) return wxImage();
  wxImage image = Scaled(*frame, box);
  if (!image.IsOk()) return image;
  switch (QuarterTurns(format->streams[stream])) {
    case 1:
      return image.Rotate90(true);
    case 2:
      return image.Rotate180();
    case 3:
      return image.Rotate90(false);
    default:
      return image;
  }
}
