#include "media/catalog_table.h"

#include <korv_device/plist_keys.h>
#include <wx/intl.h>

namespace {

const std::vector<CatalogInfo> kCategories = {
    {CatalogType::Music, wxTRANSLATE("Music"), "image/client/navigation/music.png", "music-path",
     wxTRANSLATE("Export All Music"), 5114, wxTRANSLATE("Music Folder"), &DeviceContext::music_list,
     &Device::GetMusicList, nullptr, CatalogType::DeviceRoot, nullptr, "music"},
    {CatalogType::Movie, wxTRANSLATE("Movies"), "image/client/navigation/movie.png", "movie-path",
     wxTRANSLATE("Export All Movies"), 5115, wxTRANSLATE("Movies Folder"),
     &DeviceContext::movie_list, &Device::GetMovieList, nullptr, CatalogType::DeviceRoot, nullptr,
     "movies"},
    {CatalogType::TVShow, wxTRANSLATE("TV Shows"), "image/client/navigation/tv_show.png",
     "tv-show-path", wxTRANSLATE("Export All TV Shows"), 5116, wxTRANSLATE("TV Shows Folder"),
     &DeviceContext::tv_show_list, &Device::GetTVShowList, nullptr, CatalogType::DeviceRoot,
     nullptr, "tv-shows"},
    {CatalogType::Podcast, wxTRANSLATE("Podcasts"), "image/client/navigation/podcast.png",
     "podcast-path", wxTRANSLATE("Export All Podcasts"), 5117, wxTRANSLATE("Podcasts Folder"),
     &DeviceContext::podcast_list, &Device::GetPodcastList, nullptr, CatalogType::DeviceRoot,
     nullptr, "podcasts"},
    {CatalogType::Audiobook, wxTRANSLATE("Audiobooks"), "image/client/navigation/audiobook.png",
     "audiobook-path", wxTRANSLATE("Export All Audiobooks"), 5118, wxTRANSLATE("Audiobooks Folder"),
     &DeviceContext::audiobook_list, &Device::GetAudiobookList, nullptr, CatalogType::DeviceRoot,
     nullptr, "audiobooks"},
    {CatalogType::Book, wxTRANSLATE("Books"), "image/client/navigation/book.png", "book-path",
     wxTRANSLATE("Export All Books"), 5119, wxTRANSLATE("Books Folder"), &DeviceContext::book_list,
     &Device::GetBookList, korv::key::kCatalog, CatalogType::SubBook,
     wxTRANSLATE("Export Selected Book"), "books"},
    {CatalogType::Ringtone, wxTRANSLATE("Ringtones"), "image/client/navigation/ringtone.png",
     "ringtone-path", wxTRANSLATE("Export All Ringtones"), 5120, wxTRANSLATE("Ringtones Folder"),
     &DeviceContext::ringtone_list, &Device::GetRingtoneList, nullptr, CatalogType::DeviceRoot,
     nullptr, "ringtones"},
    {CatalogType::Playlist, wxTRANSLATE("Playlists"), "image/client/navigation/playlist.png",
     "playlist-path", wxTRANSLATE("Export All Playlists"), 5121, wxTRANSLATE("Playlists Folder"),
     &DeviceContext::playlist_list, &Device::GetPlaylistList, korv::key::kPlaylist,
     CatalogType::SubPlaylist, wxTRANSLATE("Export Selected Playlist"), "playlists"},
    {CatalogType::VoiceMemo, wxTRANSLATE("Voice Memos"), "image/client/navigation/voice_memo.png",
     "voice-memo-path", wxTRANSLATE("Export All Voice Memos"), 5122,
     wxTRANSLATE("Voice Memos Folder"), &DeviceContext::voice_memo_list, &Device::GetVoiceMemoList,
     nullptr, CatalogType::DeviceRoot, nullptr, "voice-memos"},
    {CatalogType::CameraRoll, wxTRANSLATE("Camera Roll"), "image/client/navigation/camera_roll.png",
     "camera-roll-path", wxTRANSLATE("Export All Camera Roll"), 5123,
     wxTRANSLATE("Camera Roll Folder"), &DeviceContext::camera_roll_list,
     &Device::GetCameraRollList, nullptr, CatalogType::DeviceRoot, nullptr, "camera-roll"},
    {CatalogType::Photo, wxTRANSLATE("Photos"), "image/client/navigation/photo.png", "photo-path",
     wxTRANSLATE("Export All Photos"), 5124, wxTRANSLATE("Photos Folder"),
     &DeviceContext::photo_list, &Device::GetPhotoList, nullptr, CatalogType::DeviceRoot, nullptr,
     "photos"},
};

}  // namespace

const std::vector<CatalogInfo>& CatalogTable::Categories() {
  static_assert(kCategoryCount == 11, "the eleven categories");
  return kCategories;
}

int CatalogTable::IndexOf(CatalogType type) {
  const CatalogInfo* category = Find(type);
  return category ? static_cast<int>(category - kCategories.data()) : -1;
}

const CatalogInfo* CatalogTable::Find(CatalogType type) {
  for (const CatalogInfo& info : kCategories) {
    if (info.type == type || (info.group_key && info.group_type == type)) return &info;
  }
  return nullptr;
}

const CatalogInfo* CatalogTable::FindByCliName(const wxString& name) {
  for (const CatalogInfo& info : kCategories) {
    if (name == info.cli_name) return &info;
  }
  return nullptr;
}
