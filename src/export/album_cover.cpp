#include "export/album_cover.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>

const char AlbumCover::kFileName[] = "cover.jpg";

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

std::string Bytes(const TagLib::ByteVector& data) { return std::string(data.data(), data.size()); }

TagLib::ByteVector Vector(const std::string& bytes) {
  return TagLib::ByteVector(bytes.data(), static_cast<unsigned>(bytes.size()));
}

// The library's picture when there is one to give.
std::string Given(const AlbumCover::LibraryPicture& library) {
  return library ? library() : std::string();
}

}  // namespace

bool AlbumCover::IsJpeg(const std::string& bytes) {
  return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 &&
         static_cast<unsigned char>(bytes[2]) == 0xFF;
}

std::string AlbumCover::EmbeddedJpeg(const std::string& path, const std::string& extension) {
  const std::string format = Lower(extension);
  if (format == "mp3") {
    TagLib::MPEG::File file(path.c_str(), false);
    return file.isValid() && file.hasID3v2Tag() ? OfId3v2(file.ID3v2Tag()) : std::string();
  }
  if (format == "m4a" || format == "m4b" || format == "mp4") {
    TagLib::MP4::File file(path.c_str(), false);
    return file.isValid() ? OfMp4(file.tag()) : std::string();
  }
  if (format == "flac") {
    TagLib::FLAC::File file(path.c_str(), false);
    return file.isValid() ? OfFlac(file) : std::string();
  }
  return std::string();
}

std::string AlbumCover::OfId3v2(const TagLib::ID3v2::Tag* tag) {
  if (!tag) return std::string();
  std::string first;
  for (TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
    const auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame);
    if (!picture) continue;
    const std::string bytes = Bytes(picture->picture());
    if (!IsJpeg(bytes)) continue;
    if (picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover) return bytes;
    if (first.empty()) first = bytes;
  }
  return first;
}

std::string AlbumCover::OfMp4(const TagLib::MP4::Tag* tag) {
  if (!tag || !tag->contains("covr")) return std::string();
  for (const TagLib::MP4::CoverArt& art : tag->item("covr").toCoverArtList()) {
    const std::string bytes = Bytes(art.data());
    if (IsJpeg(bytes)) return bytes;
  }
  return std::string();
}

std::string AlbumCover::OfFlac(TagLib::FLAC::File& file) {
  std::string first;
  for (TagLib::FLAC::Picture* picture : file.pictureList()) {
    const std::string bytes = Bytes(picture->data());
    if (!IsJpeg(bytes)) continue;
    if (picture->type() == TagLib::FLAC::Picture::FrontCover) return bytes;
    if (first.empty()) first = bytes;
  }
  return first;
}

std::string AlbumCover::CarriedOrGiven(TagLib::ID3v2::Tag* tag, const LibraryPicture& library) {
  if (!tag->frameList("APIC").isEmpty()) return OfId3v2(tag);
  const std::string given = Given(library);
  if (given.empty()) return given;
  auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
  frame->setMimeType("image/jpeg");
  frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
  frame->setPicture(Vector(given));
  tag->addFrame(frame);
  return given;
}

std::string AlbumCover::CarriedOrGiven(TagLib::MP4::Tag* tag, const LibraryPicture& library) {
  if (tag->contains("covr")) return OfMp4(tag);
  const std::string given = Given(library);
  if (given.empty()) return given;
  TagLib::MP4::CoverArtList pictures;
  pictures.append(TagLib::MP4::CoverArt(TagLib::MP4::CoverArt::JPEG, Vector(given)));
  tag->setItem("covr", TagLib::MP4::Item(pictures));
  return given;
}

std::string AlbumCover::CarriedOrGiven(TagLib::FLAC::File& file, const LibraryPicture& library) {
  if (!file.pictureList().isEmpty()) return OfFlac(file);
  const std::string given = Given(library);
  if (given.empty()) return given;
  auto* picture = new TagLib::FLAC::Picture;
  picture->setMimeType("image/jpeg");
  picture->setType(TagLib::FLAC::Picture::FrontCover);
  picture->setData(Vector(given));
  file.addPicture(picture);
  return given;
}
