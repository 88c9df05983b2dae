#include "settings/option_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/kt_app_path.h"
#include "isolated_user.h"
#include "media/catalog_table.h"
#include "temp_dir.h"

namespace {

class OptionDataTest : public testing::Test {
 protected:
  void SetUp() override {
    IsolateUserFolders(root_.path());
    OptionData::data_ = OptionConfig();
    data_dir_ = DocumentsFolder() + "/Velorin/Velorin Tabferro";
  }

  static void WriteOptionsFile(const std::string& contents) {
    WriteFile(KTAppPath::GetOptionsFilePath().ToStdString(), contents);
  }

  static std::string Plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
           "</dict></plist>\n";
  }

  TempDir root_;
  std::string data_dir_;
};

}  // namespace

TEST_F(OptionDataTest, DefaultsPutEveryCategoryUnderTheDataFolder) {
  OptionData::Init();
  EXPECT_TRUE(OptionData::data_.show_select_folder);
  EXPECT_TRUE(OptionData::data_.show_finished);
  EXPECT_FALSE(OptionData::data_.skip_existing);
  EXPECT_FALSE(OptionData::data_.verify_copies);
  EXPECT_FALSE(OptionData::data_.convert_heic);
  EXPECT_EQ(OptionData::data_.by_date, DateFolders::kNone);
  const char* const folders[] = {"Music",       "Movies",      "TV Shows",  "Podcasts",
                                 "Audiobooks",  "Books",       "Ringtones", "Playlists",
                                 "Voice Memos", "Camera Roll", "Photos"};
  ASSERT_EQ(CatalogTable::Categories().size(), 11u);
  for (size_t i = 0; i < 11; ++i) {
    const CatalogInfo& category = CatalogTable::Categories()[i];
    EXPECT_EQ(*OptionData::data_.Folder(category.type), data_dir_ + "/" + folders[i]);
    EXPECT_TRUE(PathExists(data_dir_ + "/" + folders[i])) << folders[i];
  }
  EXPECT_EQ(OptionData::FolderFor(CatalogType::SubBook), data_dir_ + "/Books");
  EXPECT_EQ(OptionData::FolderFor(CatalogType::SubPlaylist), data_dir_ + "/Playlists");
  EXPECT_EQ(OptionData::FolderFor(CatalogType::DeviceRoot), "");
}

TEST_F(OptionDataTest, SavedOptionsReadBackExactlyAndPlistutilReadsTheFile) {
  OptionData::Init();
  OptionData::data_.show_select_folder = false;
  OptionData::data_.show_finished = false;
  OptionData::data_.skip_existing = true;
  OptionData::data_.verify_copies = true;
  OptionData::data_.convert_heic = true;
  OptionData::data_.by_date = DateFolders::kMonth;
  OptionData::data_.music_path = wxString::FromUTF8("/home/zoë/Musik/日本語 & <ok>");
  OptionData::data_.photo_path = wxString::FromUTF8("/srv/Фото");
  const OptionConfig saved = OptionData::data_;
  OptionData::SaveOptionConfigToFile();

  OptionData::data_ = OptionConfig();
  OptionData::Init();
  EXPECT_EQ(OptionData::data_.show_select_folder, saved.show_select_folder);
  EXPECT_EQ(OptionData::data_.show_finished, saved.show_finished);
  EXPECT_TRUE(OptionData::data_.skip_existing);
  EXPECT_TRUE(OptionData::data_.verify_copies);
  EXPECT_TRUE(OptionData::data_.convert_heic);
  EXPECT_EQ(OptionData::data_.by_date, DateFolders::kMonth);
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    EXPECT_EQ(*OptionData::data_.Folder(category.type), *saved.Folder(category.type))
        << category.name;
  }

  const std::string file = KTAppPath::GetOptionsFilePath().ToStdString();
  const std::string command = "plistutil -f xml -i '" + file + "' -o -";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  const std::string keys[] = {
      "select-folder", "show-finished",   "convert-heic",     "music-path", "movie-path",
      "tv-show-path",  "podcast-path",    "audiobook-path",   "book-path",  "ringtone-path",
      "playlist-path", "voice-memo-path", "camera-roll-path", "photo-path", "skip-existing",
      "verify-copies", "by-date"};
  size_t position = 0;
  for (const std::string& key : keys) {
    const size_t found = output.find("<key>" + key + "</key>", position);
    ASSERT_NE(found, std::string::npos) << key << " missing or out of order";
    position = found;
  }
  EXPECT_NE(output.find("日本語 &amp; &lt;ok&gt;"), std::string::npos);
  EXPECT_NE(output.find("<string>month</string>", output.find("<key>by-date</key>")),
            std::string::npos)
      << output;
}

TEST_F(OptionDataTest, AFolderThatIsMissingOrUnusableKeepsItsDefault) {
  WriteOptionsFile(
      Plist("<key>select-folder</key><false/>"
            "<key>show-finished</key><string>yes</string>"
            "<key>movie-path</key><integer>7</integer>"
            "<key>tv-show-path</key><string></string>"
            "<key>podcast-path</key><string>\xff\xfe</string>"
            "<key>book-path</key><string>/srv/books</string>"
            "<key>ringtone-path</key><string>Music/tones</string>"
            "<key>voice-memo-path</key><string>~/memos</string>"
            "<key>photo-path</key><string>/srv/a" +
            std::string(1, '\0') + "b</string>"));
  OptionData::Init();
  EXPECT_FALSE(OptionData::data_.show_select_folder);
  EXPECT_TRUE(OptionData::data_.show_finished);  // not a boolean: default kept
  EXPECT_EQ(OptionData::data_.music_path, data_dir_ + "/Music");
  EXPECT_EQ(OptionData::data_.movie_path, data_dir_ + "/Movies");
  EXPECT_EQ(OptionData::data_.tv_show_path, data_dir_ + "/TV Shows");
  EXPECT_EQ(OptionData::data_.podcast_path, data_dir_ + "/Podcasts");
  EXPECT_EQ(OptionData::data_.book_path, "/srv/books");
  // Relative: it would depend on where the program was started.
  EXPECT_EQ(OptionData::data_.ringtone_path, data_dir_ + "/Ringtones");
  EXPECT_EQ(OptionData::data_.voice_memo_path, data_dir_ + "/Voice Memos");
  EXPECT_EQ(OptionData::data_.photo_path, data_dir_ + "/Photos");  // a NUL inside
}

TEST_F(OptionDataTest, AFileThatIsNotAPropertyListChangesNothing) {
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<array>";
  for (const std::string& contents :
       {std::string("not a plist at all"), std::string(""),
        Plist("<key>music-path</key><string>/x</strin"),
        Plist("<key>music-path</key><string>/x</string><key>deep</key>" + deep),
        // Far larger than any options file: not read at all.
        Plist("<key>music-path</key><string>/x</string><key>padding</key><string>" +
              std::string(2 << 20, 'p') + "</string>")}) {
    WriteOptionsFile(contents);
    OptionData::Init();
    EXPECT_TRUE(OptionData::data_.show_select_folder);
    EXPECT_EQ(OptionData::data_.music_path, data_dir_ + "/Music") << contents.substr(0, 200);
  }
}
