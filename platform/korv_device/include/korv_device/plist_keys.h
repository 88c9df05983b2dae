// The keys of the property lists the library answers with, and the device
// types of its device list: named once, for the library that writes them
// and the programs that read them.
#ifndef KORV_DEVICE_PLIST_KEYS_H
#define KORV_DEVICE_PLIST_KEYS_H

namespace korv {
namespace key {

// An entry of PodDeviceService::GetDeviceList.
inline constexpr char kEntryType[] = "type";
inline constexpr char kEntryValue[] = "value";
inline constexpr char kEntryName[] = "name";  // a simulated device's own name

// PodDevice::GetInfo.
inline constexpr char kDeviceName[] = "DeviceName";
inline constexpr char kDeviceType[] = "Type";
inline constexpr char kCapacity[] = "Catacity";  // spelt so since the first version
inline constexpr char kVersion[] = "Version";
inline constexpr char kSerialNumber[] = "SerialNumber";
inline constexpr char kAudio[] = "Audio";
inline constexpr char kVideo[] = "Video";
inline constexpr char kPhotos[] = "Photos";
inline constexpr char kOthers[] = "Others";
inline constexpr char kAvailable[] = "Available";

// A category list, and each group of a grouped one (a book catalog, a
// playlist).
inline constexpr char kNumber[] = "number";
inline constexpr char kItems[] = "item";
inline constexpr char kCatalog[] = "catalog";  // a book catalog's name
inline constexpr char kPlaylist[] = "name";    // a playlist's name

// One item of a list.
inline constexpr char kTitle[] = "title";
inline constexpr char kTime[] = "time";
inline constexpr char kGenre[] = "genre";
inline constexpr char kArtist[] = "artist";
inline constexpr char kAlbum[] = "album";
// Tracks: what a music library files an album by. Numbers are 0 when not
// known; "compilation" is 1 for a song of a various-artists album.
inline constexpr char kAlbumArtist[] = "album_artist";
inline constexpr char kComposer[] = "composer";
inline constexpr char kTrackNumber[] = "track";
inline constexpr char kTrackCount[] = "track_count";
inline constexpr char kDiscNumber[] = "disc";
inline constexpr char kDiscCount[] = "disc_count";
inline constexpr char kYear[] = "year";
inline constexpr char kCompilation[] = "compilation";
// A playlist's track: 1 for a movie or TV show, 0 for the rest.
inline constexpr char kPlaylistVideo[] = "video";
inline constexpr char kPath[] = "path";
inline constexpr char kMemoName[] = "name";
inline constexpr char kSize[] = "size";
inline constexpr char kTaken[] = "taken";
inline constexpr char kDuration[] = "duration";
inline constexpr char kCompanion[] = "companion";
inline constexpr char kCompanionSize[] = "companion_size";

}  // namespace key

// The types of the device list's entries.
namespace entry_type {

inline constexpr char kPath[] = "path";  // a device folder
inline constexpr char kUsb[] = "usb";
inline constexpr char kNetwork[] = "network";
inline constexpr char kSimulated[] = "simulated";

}  // namespace entry_type
}  // namespace korv

#endif
