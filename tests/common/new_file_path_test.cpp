#include <gtest/gtest.h>

#include "common/string_util.h"
#include "temp_dir.h"

TEST(NewFilePath, AFreeNameIsKept) {
  TempDir dir;
  EXPECT_EQ(StringUtil::GetNewFilePath(dir.Sub("Song.mp3")), dir.Sub("Song.mp3"));
  wxString windows = wxString(dir.path()) + "\\Out\\Song.mp3";
  EXPECT_EQ(StringUtil::GetNewFilePath(windows), dir.Sub("Out/Song.mp3"));
}

TEST(NewFilePath, TakenNamesGetTheFirstFreeNumber) {
  TempDir dir;
  struct Case {
    std::vector<std::string> present;
    const char* wanted;
    const char* result;
  } cases[] = {
      {{"Song.mp3"}, "Song.mp3", "Song(1).mp3"},
      {{"Song.mp3", "Song(1).mp3"}, "Song.mp3", "Song(2).mp3"},
      {{"Song.mp3", "Song(1).mp3", "Song(2).mp3", "Song(4).mp3"}, "Song.mp3", "Song(3).mp3"},
      {{"Notes"}, "Notes", "Notes(1)."},
      {{".hidden"}, ".hidden", ".hidden(1)."},
      {{"a.b.c"}, "a.b.c", "a.b(1).c"},
  };
  for (const Case& c : cases) {
    TempDir folder;
    for (const std::string& name : c.present) WriteFile(folder.Sub(name), "x");
    EXPECT_EQ(StringUtil::GetNewFilePath(folder.Sub(c.wanted)), folder.Sub(c.result)) << c.wanted;
  }
}

TEST(NewFilePath, AFolderOfTheWantedNameDoesNotCountAsTaken) {
  TempDir dir;
  MakeDirs(dir.Sub("Song.mp3"));
  EXPECT_EQ(StringUtil::GetNewFilePath(dir.Sub("Song.mp3")), dir.Sub("Song.mp3"));
}
