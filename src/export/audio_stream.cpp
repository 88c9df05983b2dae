#include "export/audio_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

bool ReadAt(int fd, uint64_t offset, void* buffer, size_t size) {
  return pread(fd, buffer, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

uint32_t BigEndian32(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
         static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

}  // namespace

bool AudioStream::Find(const std::string& path, const std::string& extension, Ranges* ranges) {
  ranges->clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool found = false;
  if (fstat(fd, &st) == 0) {
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    const std::string format = Lower(extension);
    if (format == "mp3")
      found = FindMpeg(fd, size, ranges);
    else if (format == "m4a" || format == "m4b" || format == "mp4")
      found = FindMp4(fd, size, ranges);
    else if (format == "flac")
      found = FindFlac(fd, size, ranges);
  }
  close(fd);
  return found;
}

bool AudioStream::FindMpeg(int fd, uint64_t size, Ranges* ranges) {
  uint64_t start = 0;
  // ID3v2 tags, one after another: a 10-byte header, a size in 7-bit
  // bytes, and a 10-byte footer when its flag says so.
  for (;;) {
    unsigned char header[10];
    if (start + 10 > size || !ReadAt(fd, start, header, 10) || memcmp(header, "ID3", 3) != 0) break;
    uint64_t tag = 0;
    for (int i = 6; i < 10; ++i) {
      if (header[i] & 0x80) return false;
      tag = tag << 7 | header[i];
    }
    start += 10 + tag + ((header[5] & 0x10) ? 10 : 0);
  }
  uint64_t end = size;
  // An APE tag ends in its 32-byte footer, which tells its size without
  // the header; then an ID3v1 tag may follow it or stand alone.
  for (int pass = 0; pass < 2; ++pass) {
    unsigned char tail[32];
    if (end >= start + 128 && ReadAt(fd, end - 128, tail, 3) && memcmp(tail, "TAG", 3) == 0) {
      end -= 128;
      continue;
    }
    if (end >= start + 32 && ReadAt(fd, end - 32, tail, 32) && memcmp(tail, "APETAGEX", 8) == 0) {
      const uint64_t tag = static_cast<uint64_t>(tail[12]) | tail[13] << 8 | tail[14] << 16 |
                           static_cast<uint64_t>(tail[15]) << 24;
      const bool has_header = tail[23] & 0x80;
      const uint64_t whole = tag + (has_header ? 32 : 0);
      if (whole > end - start) return false;
      end -= whole;
    }
  }
  if (start > end) return false;
  ranges->emplace_back(start, end - start);
  return true;
}

bool AudioStream::FindMp4(int fd, uint64_t size, Ranges* ranges) {
  // Top-level boxes: a 32-bit size (1: a 64-bit one follows, 0: to the
  // end of the file) and a type.
  for (uint64_t at = 0; at < size;) {
    unsigned char header[16];
    if (at + 8 > size || !ReadAt(fd, at, header, 8)) return false;
    uint64_t box = BigEndian32(header);
    uint64_t header_size = 8;
    if (box == 1) {
      if (at + 16 > size || !ReadAt(fd, at + 8, header + 8, 8)) return false;
      box = static_cast<uint64_t>(BigEndian32(header + 8)) << 32 | BigEndian32(header + 12);
      header_size = 16;
    } else if (box == 0) {
      box = size - at;
    }
    if (box < header_size || box > size - at) return false;
    if (memcmp(header + 4, "mdat", 4) == 0)
      ranges->emplace_back(at + header_size, box - header_size);
    at += box;
  }
  return !ranges->empty();
}

bool AudioStream::FindFlac(int fd, uint64_t size, Ranges* ranges) {
  unsigned char marker[4];
  if (!ReadAt(fd, 0, marker, 4) || memcmp(marker, "fLaC", 4) != 0) return false;
  uint64_t at = 4;
  // Metadata blocks: a flag for the last one, a type, a 24-bit length.
  for (bool last = false; !last;) {
    unsigned char header[4];
    if (at + 4 > size || !ReadAt(fd, at, header, 4)) return false;
    last = header[0] & 0x80;
    at += 4 + (static_cast<uint64_t>(header[1]) << 16 | header[2] << 8 | header[3]);
  }
  if (at > size) return false;
  ranges->emplace_back(at, size - at);
  return true;
}
