// tabferro-dump prints what the library reads, as plists others can read.
#include <gtest/gtest.h>

#include "device_fixture.h"
#include "isolated_user.h"
#include "standin_wire.h"
#include "temp_dir.h"

namespace {

class DumpToolTest : public testing::Test {
 protected:
  void SetUp() override { IsolateUserFolders(user_.path()); }
  int Dump(const std::vector<std::string>& args, std::string* out, std::string* err) {
    std::vector<std::string> argv = {DumpTool()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, out, err);
  }
  TempDir user_;
  TempDir dir_;
};

plist_t ParseXml(const std::string& xml) { return standin::ParsePlist(xml); }
std::string Xml(plist_t tree) { return standin::PlistText(tree); }

TEST_F(DumpToolTest, AllPrintsEveryPresentTreeAndTheProblems) {
  std::string phone = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(phone, {}));
  std::string out, err;
  ASSERT_EQ(Dump({phone, "all"}, &out, &err), 0) << err;
  Tree all(ParseXml(out));
  ASSERT_TRUE(all);
  OpenDevice device(phone);
  Tree music(device->GetMusicList(0, 0));
  EXPECT_EQ(Xml(plist_dict_get_item(all.get(), "music")), Xml(music.get()));
  EXPECT_GT(Uint(music.get(), "number"), 0u);
  for (const char* key :
       {"info", "music", "movies", "tv-shows", "podcasts", "audiobooks", "books", "ringtones",
        "playlists", "voice-memos", "camera-roll", "photos", "problems"})
    EXPECT_TRUE(plist_dict_get_item(all.get(), key)) << key;
  EXPECT_NE(err.find("problem: 1 items of MediaLibrary.sqlitedb have a media type"),
            std::string::npos)
      << err;

  // plistutil, the tool a user would reach for (installed with the test
  // tools), reads it too: to binary and back gives the same tree.
  WriteFile(dir_.Sub("all.xml"), out);
  ASSERT_EQ(RunProgram({"plistutil", "-i", dir_.Sub("all.xml"), "-o", dir_.Sub("all.bin")}), 0);
  ASSERT_EQ(RunProgram(
                {"plistutil", "-i", dir_.Sub("all.bin"), "-f", "xml", "-o", dir_.Sub("again.xml")}),
            0);
  Tree again(ParseXml(ReadFile(dir_.Sub("again.xml"))));
  EXPECT_EQ(Xml(again.get()), Xml(all.get()));
}

TEST_F(DumpToolTest, OneWhatPrintsThatTreeAlone) {
  std::string phone = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(phone, {"--preset", "empty"}));
  std::string out, err;
  ASSERT_EQ(Dump({phone, "books"}, &out, &err), 0) << err;
  Tree books(ParseXml(out));
  ASSERT_TRUE(books);
  EXPECT_EQ(plist_get_node_type(books.get()), PLIST_ARRAY);
  ASSERT_EQ(Dump({phone}, &out, &err), 0) << err;  // info by default
  Tree info(ParseXml(out));
  EXPECT_EQ(Str(info.get(), "Type"), "iPhone14,2");
}

TEST_F(DumpToolTest, ListsDevicesAndFindsThemByValueOrFolder) {
  std::string phone = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(phone, {"--preset", "empty"}));
  WriteDeviceConfig("[devices]\nscan-mounts=false\nusb=false\nfolders=" + phone +
                    "\n[simulated locked]\ninit-result=locked\n"
                    "[simulated ready]\nfolder=" +
                    phone + "\n");
  std::string out, err;
  ASSERT_EQ(Dump({"--list"}, &out, &err), 0) << err;
  Tree list(ParseXml(out));
  ASSERT_EQ(plist_array_get_size(list.get()), 3u);
  EXPECT_EQ(Str(plist_array_get_item(list.get(), 0), "value"), phone);
  EXPECT_EQ(Str(plist_array_get_item(list.get(), 1), "type"), "simulated");

  EXPECT_EQ(Dump({phone + "/", "music"}, &out, &err), 0) << err;  // the same folder
  EXPECT_EQ(Dump({"ready", "music"}, &out, &err), 0) << err;
  Tree music(ParseXml(out));
  EXPECT_EQ(Uint(music.get(), "number"), 0u);
  EXPECT_EQ(Dump({"locked"}, &out, &err), 3);
  EXPECT_NE(err.find("Init answered 4 (locked)"), std::string::npos) << err;
  EXPECT_EQ(Dump({"no-such-device"}, &out, &err), 2);
  EXPECT_EQ(Dump({phone, "sideways"}, &out, &err), 2);
}

TEST_F(DumpToolTest, AnAbsentCategoryIsSaidSo) {
  std::string ipod = dir_.Sub("ipod");
  ASSERT_TRUE(WriteFixture(ipod, {"--layout", "ipod", "--preset", "empty"}));
  std::string out, err;
  EXPECT_EQ(Dump({ipod, "books"}, &out, &err), 4);
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("has no books"), std::string::npos) << err;
}

}  // namespace
