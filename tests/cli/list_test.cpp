// tabferro-cli list: the items of every category of both layouts, as the
// library gives them, in a table or as JSON; device text that could rewrite
// a terminal never reaches it.
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/kt_string_helper.h"
#include "base/plist_value.h"
#include "cli_fixture.h"

namespace {

const char* const kCategories[] = {"music",       "movies",      "tv-shows",  "podcasts",
                                   "audiobooks",  "books",       "ringtones", "playlists",
                                   "voice-memos", "camera-roll", "photos"};

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// Checks one listed item against the library's item dictionary.
void ExpectItem(const JsonValue& listed, plist_t item, const std::string& category,
                const std::string& group) {
  const bool pictures = category == "camera-roll" || category == "photos";
  const bool books = category == "books";
  const std::string path = Utf8(PlistValue::String(item, "path"));
  SCOPED_TRACE(path);
  EXPECT_EQ(listed.String("path"), path);
  if (pictures) {
    EXPECT_FALSE(listed.Has("title"));
    EXPECT_FALSE(listed.Has("genre"));
    EXPECT_EQ(listed.String("time"), Utf8(PlistValue::String(item, "time")));
  } else {
    std::string title = Utf8(PlistValue::String(item, "title"));
    // A memo is shown by its own name when it has one.
    const std::string name = Utf8(PlistValue::String(item, "name"));
    if (category == "voice-memos" && !name.empty()) title = name;
    EXPECT_EQ(listed.String("title"), title);
    EXPECT_EQ(listed.String("genre"), Utf8(PlistValue::String(item, "genre")));
    EXPECT_EQ(listed.String("artist"), Utf8(PlistValue::String(item, "artist")));
    EXPECT_EQ(listed.String("album"), Utf8(PlistValue::String(item, "album")));
  }
  if (books) {
    // A book's time is a ready-made text, and it has no size.
    EXPECT_EQ(listed.String("time"), Utf8(PlistValue::String(item, "time")));
    EXPECT_FALSE(listed.Has("size"));
    EXPECT_FALSE(listed.Has("milliseconds"));
  } else {
    // A Live Photo's size is that of both its files.
    EXPECT_EQ(listed.Number("size"),
              static_cast<long long>(PlistValue::UInt(item, "size") +
                                     PlistValue::UInt(item, "companion_size")));
    EXPECT_EQ(listed.String("live_video"), Utf8(PlistValue::String(item, "companion")));
  }
  if (!books && !pictures) {
    const uint64_t ms = PlistValue::UInt(item, "time");
    EXPECT_EQ(listed.Number("milliseconds"), static_cast<long long>(ms));
    EXPECT_EQ(listed.String("time"), Utf8(KTStringHelper::GetTimeFromMilliseconds(ms)));
  }
  if (category == "books") {
    EXPECT_EQ(listed.String("catalog"), group);
  } else if (category == "playlists") {
    EXPECT_EQ(listed.String("playlist"), group);
  } else {
    EXPECT_FALSE(listed.Has("catalog") || listed.Has("playlist"));
  }
}

}  // namespace

TEST_F(CliTest, ListGivesEveryItemOfEveryCategoryOfBothLayouts) {
  for (const char* layout : {"ios", "ipod"}) {
    for (const char* category : kCategories) {
      SCOPED_TRACE(std::string(layout) + " " + category);
      const LibraryList library(Device(layout), category);
      const CliResult result = Cli({"list", Device(layout), category, "--json"});
      if (!library.list()) {
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("has no"), std::string::npos) << result.err;
        continue;
      }
      ASSERT_EQ(result.status, 0) << result.err;
      const JsonValue listed = Json(result.out);
      EXPECT_EQ(listed.String("device"),
                std::string(layout) == "ios" ? "Anna’s iPhone" : "Anna’s iPod");
      EXPECT_EQ(listed.String("category"), category);
      const std::vector<JsonValue>& items = listed.Get("items")->items;
      size_t index = 0;
      const std::string name_key = std::string(category) == "books" ? "catalog" : "name";
      auto expect_group = [&](plist_t group, const std::string& group_name) {
        plist_t entries = PlistValue::Array(group, "item");
        for (uint32_t i = 0; i < PlistValue::Size(entries); ++i, ++index) {
          ASSERT_LT(index, items.size());
          ExpectItem(items[index], PlistValue::At(entries, i), category, group_name);
        }
      };
      if (std::string(category) == "books" || std::string(category) == "playlists") {
        for (uint32_t g = 0; g < PlistValue::Size(library.list()); ++g) {
          plist_t group = PlistValue::At(library.list(), g);
          expect_group(group, Utf8(PlistValue::String(group, name_key.c_str())));
        }
      } else {
        expect_group(library.list(), "");
      }
      EXPECT_EQ(index, items.size());
    }
  }
}

TEST_F(CliTest, ListTableAndOneCatalogOrPlaylist) {
  const CliResult music = Cli({"list", "Anna’s iPh", "music"});
  ASSERT_EQ(music.status, 0) << music.err;
  EXPECT_EQ(music.out.substr(0, music.out.find('\n')).find("TITLE"), 0u);
  for (const char* column : {"TIME", "SIZE", "GENRE", "ARTIST", "ALBUM"})
    EXPECT_NE(music.out.substr(0, music.out.find('\n')).find(column), std::string::npos) << column;
  EXPECT_NE(
      music.out.find("Hey Jude                          0:7:11  2.00KB  Rock       The Beatles"),
      std::string::npos)
      << music.out;
  // Not a terminal: nothing is cut.
  EXPECT_NE(music.out.find("AC/DC: Live? <Part 1> \"Encore\""), std::string::npos);

  const CliResult books = Cli({"list", Device("ios"), "books"});
  ASSERT_EQ(books.status, 0);
  EXPECT_EQ(books.out.find("CATALOG   TITLE"), 0u) << books.out;
  EXPECT_NE(books.out.find("Classics  Moby-Dick; or, The Whale"), std::string::npos);

  const CliResult catalog =
      Cli({"list", Device("ios"), "books", "--catalog", "Classics", "--json"});
  ASSERT_EQ(catalog.status, 0) << catalog.err;
  const JsonValue one = Json(catalog.out);
  EXPECT_EQ(one.String("catalog"), "Classics");
  ASSERT_EQ(one.Get("items")->items.size(), 1u);
  EXPECT_EQ(one.Get("items")->items[0].String("title"), "Moby-Dick; or, The Whale");
  // One catalog: no catalog column.
  const CliResult catalog_text = Cli({"list", Device("ios"), "books", "--catalog=Classics"});
  EXPECT_EQ(catalog_text.out.find("TITLE"), 0u) << catalog_text.out;

  const CliResult playlist =
      Cli({"list", Device("ipod"), "playlists", "--playlist", "Road Trip", "--json"});
  ASSERT_EQ(playlist.status, 0) << playlist.err;
  const JsonValue tracks_json = Json(playlist.out);
  const std::vector<JsonValue>& tracks = tracks_json.Get("items")->items;
  ASSERT_EQ(tracks.size(), 3u);
  for (const JsonValue& track : tracks) EXPECT_EQ(track.String("playlist"), "Road Trip");

  const CliResult pictures = Cli({"list", Device("ios"), "Camera Roll"});
  ASSERT_EQ(pictures.status, 0) << pictures.err;
  EXPECT_EQ(pictures.out.find(
                "NAME      TIME                   SIZE\nIMG_0001  2024-05-01 14:03:59  1.31KB\n"),
            0u)
      << pictures.out;

  // An empty category lists nothing and says so.
  const CliResult empty = Cli({"list", Device("spare"), "music"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
  EXPECT_NE(empty.err.find("no items"), std::string::npos);
  EXPECT_EQ(Json(Cli({"list", Device("spare"), "music", "--json"}).out).Get("items")->items.size(),
            0u);
}

TEST_F(CliTest, DeviceTextCannotRewriteTheTerminal) {
  // A picture whose name holds a terminal title sequence, a clear-screen,
  // a bell, a quote, a right-to-left override and a tab.
  const std::string device = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(device));
  const std::string name = "ev\x1b]0;owned\x07\x1b[2J\"q\xE2\x80\xAEtxt\tz";
  WriteFile(device + "/DCIM/100APPLE/" + name + ".JPG",
            ReadFile(device + "/DCIM/100APPLE/IMG_0001.JPG"));
  const std::string shown = "ev\\x1b]0;owned\\x07\\x1b[2J\"q\\u202etxt\\tz";
  // A backslash reaches the JSON in the device path.
  const std::string slashed = "back\\slash";
  WriteFile(device + "/DCIM/100APPLE/" + slashed + ".JPG",
            ReadFile(device + "/DCIM/100APPLE/IMG_0001.JPG"));

  auto expect_clean = [](const std::string& out) {
    for (char c : out) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << int(c);
    EXPECT_EQ(out.find("\xE2\x80\xAE"), std::string::npos);
  };
  const CliResult table = Cli({"list", device, "camera-roll"});
  ASSERT_EQ(table.status, 0);
  expect_clean(table.out);
  EXPECT_NE(table.out.find(shown + "  2024-05-01"), std::string::npos) << table.out;

  const CliResult json = Cli({"list", device, "camera-roll", "--json"});
  ASSERT_EQ(json.status, 0);
  expect_clean(json.out);
  int found = 0;
  const JsonValue pictures = Json(json.out);
  for (const JsonValue& item : pictures.Get("items")->items) {
    found += item.String("name") == name && item.String("path") == "DCIM/100APPLE/" + name + ".JPG";
    found += item.String("path") == "DCIM/100APPLE/" + slashed + ".JPG";
  }
  EXPECT_EQ(found, 2) << json.out;

  const CliResult exported = Cli({"export", device, "camera-roll", "--to", dir_.Sub("out")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  expect_clean(exported.out);
  EXPECT_NE(exported.out.find("files: " + shown + "\n"), std::string::npos) << exported.out;

  // On a terminal only the program's own sequences (redraw, clear line)
  // are there.
  const CliResult terminal =
      CliRunner::RunOnTerminal({"export", device, "camera-roll", "--to", dir_.Sub("out2")}, 200);
  ASSERT_EQ(terminal.status, 0) << terminal.err;
  EXPECT_EQ(terminal.out.find("\x1b]"), std::string::npos);
  EXPECT_EQ(terminal.out.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(terminal.out.find('\x07'), std::string::npos);
  EXPECT_NE(terminal.out.find(shown), std::string::npos);
}
