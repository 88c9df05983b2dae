#include "window/content_rows.h"

#include <gtest/gtest.h>

#include "export/export_list_collector.h"
#include "media/catalog_table.h"
#include "media/media_record_decoder.h"
#include "media/picture_name.h"
#include "window/media_row_data.h"
#include "window/picture_tile_marks.h"

namespace {

// A small property-list builder for hand-made device answers.
plist_t Dict(std::initializer_list<std::pair<const char*, plist_t>> entries) {
  plist_t dict = plist_new_dict();
  for (const auto& entry : entries) plist_dict_set_item(dict, entry.first, entry.second);
  return dict;
}

plist_t Array(std::initializer_list<plist_t> items) {
  plist_t array = plist_new_array();
  for (plist_t item : items) plist_array_append_item(array, item);
  return array;
}

plist_t S(const char* text) { return plist_new_string(text); }
plist_t U(uint64_t value) { return plist_new_uint(value); }

plist_t Song(const char* title, uint64_t size, const char* path) {
  return Dict({{"title", S(title)},
               {"time", U(245000)},
               {"size", U(size)},
               {"genre", S("Rock")},
               {"artist", S("Band")},
               {"album", S("Album")},
               {"path", S(path)}});
}

std::vector<wxString> Cells(const CheckListModel::Row& row) {
  std::vector<wxString> cells;
  for (size_t i = 0; i < row.texts->size(); ++i) cells.push_back(row.texts->Text(i));
  return cells;
}

const MediaRecord& Data(const CheckListModel::Row& row) {
  return static_cast<const MediaRowData*>(row.data.get())->record;
}

}  // namespace

TEST(ContentRows, MusicRowsShowTheirFormattedCells) {
  plist_t list = Dict({{"number", U(9)}, {"item", Array({Song("Hey", 1536, "a/b.mp3")})}});
  const auto rows = ContentRows::ForCategory(CatalogType::Music, list);
  ASSERT_EQ(rows.size(), 1u);  // "number" and the items may differ: rows follow the items
  EXPECT_EQ(Cells(rows[0]),
            (std::vector<wxString>{"Hey", "0:4:5", "1.50KB", "Rock", "Band", "Album"}));
  EXPECT_EQ(Data(rows[0]).kind, CatalogType::Music);
  EXPECT_EQ(Data(rows[0]).size, 1536u);
  EXPECT_EQ(Data(rows[0]).path, "a/b.mp3");
  EXPECT_EQ(Data(rows[0]).group, "");
  EXPECT_FALSE(rows[0].checked);
  plist_free(list);
}

TEST(ContentRows, EmptyListsGiveNoRows) {
  plist_t flat = Dict({{"number", U(0)}, {"item", plist_new_array()}});
  plist_t books = plist_new_array();
  EXPECT_TRUE(ContentRows::ForCategory(CatalogType::Ringtone, flat).empty());
  EXPECT_TRUE(ContentRows::ForCategory(CatalogType::Book, books).empty());
  EXPECT_TRUE(ContentRows::ForPictures(CatalogType::Photo, flat).empty());
  EXPECT_TRUE(ContentRows::ForCategory(CatalogType::Music, nullptr).empty());
  plist_free(flat);
  plist_free(books);
}

TEST(ContentRows, PlaylistsAndBooksCarryTheirGroup) {
  plist_t playlists = Array(
      {Dict({{"name", S("First")},
             {"number", U(3)},
             {"item", Array({Song("a", 1, "p/a"), Song("b", 1, "p/b"), Song("c", 1, "p/c")})}}),
       Dict({{"name", S("Second")},
             {"number", U(2)},
             {"item", Array({Song("d", 1, "p/d"), Song("e", 1, "p/e")})}})});
  const auto rows = ContentRows::ForCategory(CatalogType::Playlist, playlists);
  ASSERT_EQ(rows.size(), 5u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Data(rows[i]).group, "First");
  for (int i = 3; i < 5; ++i) EXPECT_EQ(Data(rows[i]).group, "Second");
  const auto second =
      ContentRows::ForCategory(CatalogType::SubPlaylist, plist_array_get_item(playlists, 1));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(Data(second[0]).group, "Second");
  EXPECT_EQ(Data(second[0]).kind, CatalogType::SubPlaylist);
  plist_free(playlists);

  plist_t books = Array({Dict({{"catalog", S("Classics  ")},
                               {"item", Array({Dict({{"title", S("Emma")},
                                                     {"time", S("1815")},
                                                     {"path", S("Books/e.epub")}})})}})});
  const auto book_rows = ContentRows::ForCategory(CatalogType::Book, books);
  ASSERT_EQ(book_rows.size(), 1u);
  EXPECT_EQ(book_rows[0].texts->Text(1), "1815");  // a ready-made text
  EXPECT_EQ(book_rows[0].texts->Text(2), "");      // no size for books
  EXPECT_EQ(Data(book_rows[0]).size, 0u);
  EXPECT_EQ(Data(book_rows[0]).group, "Classics  ");
  EXPECT_EQ(Data(book_rows[0]).kind, CatalogType::Book);
  plist_free(books);
}

TEST(ContentRows, VoiceMemosShowTheirNameOrElseTheirTitle) {
  plist_t list = Dict({{"item", Array({Dict({{"name", S("")},
                                             {"title", S("Memo 1")},
                                             {"time", U(0)},
                                             {"size", U(0)},
                                             {"path", S("Recordings/1.m4a")}}),
                                       Dict({{"title", S("Memo 2")}, {"path", S("r/2.m4a")}}),
                                       Dict({{"name", S("Named")}, {"title", S("T")}})})}});
  const auto rows = ContentRows::ForCategory(CatalogType::VoiceMemo, list);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].texts->Text(0), "Memo 1");
  EXPECT_EQ(rows[1].texts->Text(0), "Memo 2");
  EXPECT_EQ(rows[2].texts->Text(0), "Named");
  EXPECT_EQ(rows[0].texts->Text(3) + rows[0].texts->Text(4) + rows[0].texts->Text(5), "");
  plist_free(list);
}

// Exported under its name without the extension; listed with it.
TEST(ContentRows, PicturesAreNamedAfterTheirFile) {
  struct Case {
    const char* path;
    const char* name;
    const char* shown;
  } cases[] = {{"DCIM/100APPLE/IMG_0001.JPG", "IMG_0001", "IMG_0001.JPG"},
               {"DCIM\\100APPLE\\IMG_0002.PNG", "IMG_0002", "IMG_0002.PNG"},
               {"DCIM/100APPLE/NODOT", "NODOT", "NODOT"},
               {"Photos/.hidden", ".hidden", ".hidden"},
               {"a.b.c", "a.b", "a.b.c"},
               {"", "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(PictureName::FromPath(c.path), c.name) << c.path;
    plist_t list = Dict(
        {{"item",
          Array(
              {Dict({{"path", S(c.path)}, {"time", S("2024-05-01 10:00")}, {"size", U(2048)}})})}});
    const auto rows = ContentRows::ForPictures(CatalogType::CameraRoll, list);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cells(rows[0]), (std::vector<wxString>{c.shown, "2024-05-01 10:00", "2.00KB"}));
    EXPECT_EQ(Data(rows[0]).title, c.name);
    EXPECT_EQ(rows[0].icon, ContentRows::kPhotoIcon);
    EXPECT_EQ(Data(rows[0]).path, c.path);
    plist_free(list);
  }
}

TEST(ExportListCollector, WholeCategoriesAndGroupsBecomeItemsInDeviceOrder) {
  plist_t playlists = Array(
      {Dict({{"name", S("First")}, {"item", Array({Song("a", 1, "p/a"), Song("b", 1, "p/b")})}}),
       Dict({{"name", S("Second")}, {"item", Array({Song("c", 1, "p/c")})}})});
  ExportItemList items;
  ExportListCollector::ForCategory(items, CatalogType::Playlist, playlists);
  ASSERT_EQ(items.GetCount(), 3u);
  EXPECT_EQ(items.Item(0).group, "First");
  EXPECT_EQ(items.Item(2).group, "Second");
  EXPECT_EQ(items.Item(2).title, "c");
  EXPECT_EQ(items.Item(2).path, "p/c");

  ExportItemList one;
  ExportListCollector::ForCategory(one, CatalogType::SubPlaylist,
                                   plist_array_get_item(playlists, 1));
  ASSERT_EQ(one.GetCount(), 1u);
  EXPECT_EQ(one.Item(0).group, "Second");

  plist_t pictures =
      Dict({{"item", Array({Dict({{"path", S("DCIM/100APPLE/IMG_7.HEIC")}, {"title", S("x")}})})}});
  ExportItemList photos;
  ExportListCollector::ForCategory(photos, CatalogType::CameraRoll, pictures);
  ASSERT_EQ(photos.GetCount(), 1u);
  EXPECT_EQ(photos.Item(0).title, "IMG_7");
  EXPECT_EQ(photos.Item(0).group, "");

  // Keys of the wrong type read as empty text.
  plist_t odd = Dict({{"item", Array({Dict({{"path", U(7)}, {"title", U(8)}})})}});
  ExportItemList odd_items;
  ExportListCollector::ForCategory(odd_items, CatalogType::Music, odd);
  ASSERT_EQ(odd_items.GetCount(), 1u);
  EXPECT_EQ(odd_items.Item(0).path, "");
  plist_free(playlists);
  plist_free(pictures);
  plist_free(odd);
}

// The content rows, the data export takes from them and whole-category
// export read an item through one decoder: a memo is saved under the name
// it is shown with, whichever way it is exported.
TEST(MediaRecordDecoder, RowsAndExportAgreeOnEveryTitle) {
  struct Case {
    CatalogType type;
    plist_t item;
    const char* title;
    const char* shown;  // a picture is listed with its extension
  } cases[] = {
      {CatalogType::Music, Song("Hey", 1, "Music/F00/A.mp3"), "Hey", "Hey"},
      {CatalogType::VoiceMemo, Dict({{"name", S("Named")}, {"title", S("T")}}), "Named", "Named"},
      {CatalogType::VoiceMemo, Dict({{"name", S("")}, {"title", S("T")}}), "T", "T"},
      {CatalogType::CameraRoll, Dict({{"path", S("DCIM/100APPLE/IMG_1.JPG")}, {"title", S("x")}}),
       "IMG_1", "IMG_1.JPG"},
  };
  for (Case& c : cases) {
    plist_t list = Dict({{"item", Array({c.item})}});
    const auto rows = CatalogTable::IsPicture(c.type) ? ContentRows::ForPictures(c.type, list)
                                                      : ContentRows::ForCategory(c.type, list);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].texts->Text(0), c.shown);
    const wxString row_title = wxString::FromUTF8(Data(rows[0]).title);
    EXPECT_EQ(row_title, c.title);
    ExportItemList items;
    ExportListCollector::ForCategory(items, c.type, list);
    ASSERT_EQ(items.GetCount(), 1u);
    EXPECT_EQ(items.Item(0).title, c.title);
    plist_free(list);
  }
}

// A Live Photo is one row whose size is both files'; every way of exporting
// it (the whole category, the list's rows, the icon view's tiles) gives the
// picture and then its video, which names itself after the picture.
TEST(LivePhoto, OneRowTwoExportedFiles) {
  plist_t list = Dict({{"item", Array({Dict({{"path", S("DCIM/100APPLE/IMG_9.HEIC")},
                                             {"time", S("2024-01-02 03:04:05")},
                                             {"taken", U(1704164645)},
                                             {"size", U(1000)},
                                             {"companion", S("DCIM/100APPLE/IMG_9.MOV")},
                                             {"companion_size", U(500)}}),
                                       Dict({{"path", S("DCIM/100APPLE/IMG_8.MOV")},
                                             {"size", U(70)},
                                             {"duration", U(4200)}})})}});
  const auto rows = ContentRows::ForPictures(CatalogType::CameraRoll, list);
  ASSERT_EQ(rows.size(), 2u);
  // Told apart by their icons.
  EXPECT_EQ(rows[0].icon, ContentRows::kLivePhotoIcon);
  EXPECT_EQ(rows[1].icon, ContentRows::kVideoIcon);
  const auto* live_row = dynamic_cast<const MediaRowData*>(rows[0].data.get());
  ASSERT_NE(live_row, nullptr);
  const MediaRecord* live = &live_row->record;
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->size, 1500u);
  EXPECT_EQ(live->companion_path, "DCIM/100APPLE/IMG_9.MOV");

  ExportItemList whole;
  ExportListCollector::ForCategory(whole, CatalogType::CameraRoll, list);
  ExportItemList from_row;
  ExportListCollector::AddRecord(from_row, *live);
  for (const ExportItemList* items : {&whole, &from_row}) {
    ASSERT_GE(items->GetCount(), 2u);
    EXPECT_EQ(items->Item(0).path, "DCIM/100APPLE/IMG_9.HEIC");
    EXPECT_EQ(items->Item(0).pairs_with, "");
    EXPECT_EQ(items->Item(1).path, "DCIM/100APPLE/IMG_9.MOV");
    EXPECT_EQ(items->Item(1).title, "IMG_9");
    EXPECT_EQ(items->Item(1).pairs_with, "DCIM/100APPLE/IMG_9.HEIC");
    // The moment the picture was taken, and the video is dated as its
    // picture.
    EXPECT_EQ(items->Item(0).time, 1704164645);
    EXPECT_EQ(items->Item(1).time, items->Item(0).time);
  }
  ASSERT_EQ(whole.GetCount(), 3u);
  EXPECT_EQ(whole.Item(2).pairs_with, "");  // a video on its own

  const std::vector<MediaRecord> records =
      MediaRecordDecoder::Decode(CatalogType::CameraRoll, list);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_FALSE(records[0].has_duration);
  EXPECT_TRUE(records[1].has_duration);
  EXPECT_EQ(records[1].milliseconds, 4200u);
  plist_free(list);
}

TEST(PictureTileMarks, DurationsReadAsAClockDoes) {
  const struct {
    unsigned long long ms;
    const char* text;
  } cases[] = {{2900, "0:03"},     {12499, "0:12"},      {59500, "1:00"},         {754000, "12:34"},
               {3599499, "59:59"}, {3725000, "1:02:05"}, {360000000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(PictureTileMarks::Duration(c.ms), c.text) << c.ms;
}
