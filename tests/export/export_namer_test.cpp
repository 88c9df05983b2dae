// The export's one naming rule, on its own: what the exports above check
// through whole runs, case by case.
#include "export/export_namer.h"

#include <gtest/gtest.h>

TEST(ExportNamer, NamesLoseTheCharactersFileSystemsRefuse) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {
      {"AC/DC: Live?", "AC_DC_ Live_"},
      {"", ""},
      {"a\\b|c>d<e?f*g\"h:i\tj", "a_b_c_d_e_f_g_h_i_j"},
      {"Track: 1/2", "Track_ 1_2"},
      {" spaced . dots. ", " spaced . dots. "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExportNamer::SafeUtf8(wxString::FromUTF8(c.title)), c.name) << c.title;
  }
}

TEST(ExportNamer, NumbersGoBeforeTheExtension) {
  const struct {
    const char* title;
    const char* extension;
    int number;
    const char* name;
  } cases[] = {
      {"Song", "mp3", 0, "Song.mp3"},    {"Song", "mp3", 1, "Song(1).mp3"},
      {"Song", "mp3", 3, "Song(3).mp3"}, {"Notes", "", 1, "Notes(1)"},
      {".hidden", "", 1, ".hidden(1)"},  {"a.b", "c", 1, "a.b(1).c"},
      {"", "mp3", 2, "Untitled(2).mp3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExportNamer::FileName(wxString::FromUTF8(c.title), c.extension, c.number), c.name)
        << c.title << " " << c.number;
  }
}

// FAT and exFAT disks drop a dot or space at a name's end, and Windows
// opens no file named after a device, whatever its extension.
TEST(ExportNamer, DosRulesOnFatDisks) {
  FileSystemLimits fat;
  fat.dos_names = true;
  const struct {
    const char* title;
    const char* extension;
    const char* ordinary;
    const char* dos;
  } cases[] = {
      {"Song", "mp3", "Song.mp3", "Song.mp3"},
      {"Notes.", "", "Notes.", "Notes_"},
      {"Trailing  ", "", "Trailing  ", "Trailing__"},
      {"Dots...", "mp3", "Dots....mp3", "Dots....mp3"},
      {"con", "mp3", "con.mp3", "con_.mp3"},
      {"LPT1", "", "LPT1", "LPT1_"},
      {"COM0", "m4a", "COM0.m4a", "COM0.m4a"},
      {"Console", "mp3", "Console.mp3", "Console.mp3"},
      {"aux.tar", "gz", "aux.tar.gz", "aux_.tar.gz"},
  };
  for (const auto& c : cases) {
    const wxString title = wxString::FromUTF8(c.title);
    EXPECT_EQ(ExportNamer::FileName(title, c.extension, 0), c.ordinary) << c.title;
    EXPECT_EQ(ExportNamer::FileName(title, c.extension, 0, fat), c.dos) << c.title;
  }
  EXPECT_EQ(ExportNamer::GroupFolderName("Vol. 2.", fat), "Vol. 2_");
  EXPECT_EQ(ExportNamer::GroupFolderName("NUL", fat), "NUL_");
  EXPECT_EQ(ExportNamer::GroupFolderName("NUL"), "NUL");
}
