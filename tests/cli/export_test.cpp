// tabferro-cli export: the window's export rules on both layouts, the
// options file's folders, failed items, stopping by signal and the progress
// shown on a terminal or in a log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include "cli_fixture.h"
#include "missing_prerequisite.h"
#include "settings/option_data.h"

namespace {

bool HasHidden(const std::vector<std::string>& tree) {
  for (const std::string& name : tree) {
    if (name[0] == '.' || name.find("/.") != std::string::npos) return true;
  }
  return false;
}

// The mean colour of a picture (a JPEG, or the picture a song carries) as
// ffmpeg decodes it, scaled to one pixel: "" when it finds no picture.
std::string MeanColour(const std::string& path) {
  TempDir temp;
  const std::string pixel = temp.Sub("pixel.rgb");
  if (RunProgram({"ffmpeg", "-v", "error", "-i", path, "-map", "0:v:0", "-frames:v", "1", "-vf",
                  "scale=1:1:flags=area", "-f", "rawvideo", "-pix_fmt", "rgb24", pixel}) != 0)
    return std::string();
  const std::string rgb = ReadFile(pixel);
  return rgb.size() == 3 ? rgb : std::string();
}

// Whether a mean colour is the fixture's album picture of that colour,
// give or take what the iPod's 16-bit copies and JPEG lose.
bool IsColour(const std::string& rgb, int red, int green, int blue) {
  if (rgb.size() != 3) return false;
  const int want[3] = {red, green, blue};
  for (int i = 0; i < 3; ++i)
    if (std::abs(static_cast<unsigned char>(rgb[i]) - want[i]) > 24) return false;
  return true;
}

}  // namespace

TEST_F(CliTest, ExportFollowsTheWindowsRulesOnBothLayouts) {
  const std::string ios = Device("ios");
  const std::string out = dir_.Sub("music");
  const CliResult first = Cli({"export", ios, "music", "--to", out});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(ListTree(out),
            (std::vector<std::string>{"AAAD.mp3", "AC_DC_ Live_ _Part 1_ _Encore_  .mp3",
                                      "Caf\xEF\xBF\xBD au lait.mp3", "Für Elise — 第9番.mp3",
                                      "Hey Jude.mp3"}));
  EXPECT_EQ(ReadFile(out + "/Hey Jude.mp3"), ReadFile(ios + "/iTunes_Control/Music/F00/AAAA.mp3"));
  // A log gets one line per item, then the summary.
  EXPECT_EQ(first.out.find("Exporting 1 of 5 files: Hey Jude\nExporting 2 of 5 files: Für Elise"),
            0u)
      << first.out;
  EXPECT_NE(first.out.find("\nExported 5 of 5 items into " + out + ".\n"), std::string::npos);
  EXPECT_EQ(first.out.find('\r'), std::string::npos);

  // Again: nothing is replaced, the new copies are numbered.
  ASSERT_EQ(Cli({"export", ios, "music", "--to", out}).status, 0);
  EXPECT_EQ(ListTree(out).size(), 10u);
  EXPECT_EQ(ReadFile(out + "/Hey Jude(1).mp3"), ReadFile(out + "/Hey Jude.mp3"));

  // Books: a sub-folder per catalog, books kept as folders packed.
  const std::string books = dir_.Sub("books");
  ASSERT_EQ(Cli({"export", ios, "books", "--to", books}).status, 0);
  EXPECT_EQ(ListTree(books),
            (std::vector<std::string>{"Books/", "Books/Alice’s Adventures in Wonderland.epub",
                                      "Books/Der Proceß.epub", "Classics/",
                                      "Classics/Moby-Dick; or, The Whale.epub", "PDFs/",
                                      "PDFs/Notes 2024.pdf", "PDFs/Owner's Manual.pdf"}));
  const std::string epub = ReadFile(books + "/Classics/Moby-Dick; or, The Whale.epub");
  EXPECT_EQ(epub.substr(0, 2), "PK");
  EXPECT_EQ(epub.substr(30, 8), "mimetype");

  // One playlist of the iPod, in its sub-folder; a relative --to.
  char* previous = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  const CliResult playlist =
      Cli({"export", Device("ipod"), "playlists", "--playlist", "Road Trip", "--to", "pl"});
  EXPECT_EQ(chdir(previous), 0);
  free(previous);
  ASSERT_EQ(playlist.status, 0) << playlist.err;
  EXPECT_EQ(ListTree(dir_.Sub("pl")),
            (std::vector<std::string>{"Road Trip/", "Road Trip/AC_DC_ Live_ _Part 1_.mp3",
                                      "Road Trip/Für Elise — 第9番.mp3", "Road Trip/Hey Jude.mp3",
                                      "Road Trip/Road Trip.m3u8"}));
  // The playlist's file, for music players: its songs in its order.
  EXPECT_EQ(ReadFile(dir_.Sub("pl/Road Trip/Road Trip.m3u8")),
            "#EXTM3U\n"
            "#EXTINF:60,AC/DC - AC/DC: Live? <Part 1>\n"
            "AC_DC_ Live_ _Part 1_.mp3\n"
            "#EXTINF:431,The Beatles - Hey Jude\n"
            "Hey Jude.mp3\n"
            "#EXTINF:175,Ludwig van Beethoven - Für Elise — 第9番\n"
            "Für Elise — 第9番.mp3\n");
  EXPECT_NE(playlist.out.find("Exported 3 of 3 items into " + dir_.Sub("pl") + "."),
            std::string::npos)
      << playlist.out;

  // An empty category exports nothing, successfully.
  const CliResult empty = Cli({"export", Device("spare"), "music", "--to", dir_.Sub("none")});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "Nothing to export.\n");
  EXPECT_FALSE(PathExists(dir_.Sub("none")));
}

// Songs filed by album: a playlist's songs where the layout puts them and
// its .m3u8 pointing there; songs whose files take no tags are counted.
TEST_F(CliTest, ExportFilesSongsByAlbumWithTheLayout) {
  const CliResult playlist = Cli({"export", Device("ipod"), "playlists", "--playlist", "Road Trip",
                                  "--to", dir_.Sub("pl"), "--layout", "artist-album"});
  ASSERT_EQ(playlist.status, 0) << playlist.err;
  const std::vector<std::string> songs = {
      "Compilations/Live_ 1992/07 AC_DC_ Live_ _Part 1_ - AC_DC.mp3",
      "The Beatles/Hey Jude/01 Hey Jude.mp3",
      "Ludwig van Beethoven/Klavierstücke/Disc-02/03 Für Elise — 第9番.mp3"};
  std::string m3u8;
  for (const std::string& song : songs) {
    EXPECT_TRUE(PathExists(dir_.Sub("pl/Road Trip/" + song))) << song;
    m3u8 += song + "\n";
  }
  std::string listed;
  std::istringstream lines(ReadFile(dir_.Sub("pl/Road Trip/Road Trip.m3u8")));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') listed += line + "\n";
  EXPECT_EQ(listed, m3u8);
  // The fixture's songs are bytes of no format: copied as they are.
  EXPECT_NE(playlist.out.find("3 songs exported without the library's tags"), std::string::npos)
      << playlist.out;
  // The same count for scripts; none when no tags were asked for.
  for (const bool tags : {true, false}) {
    const CliResult json = Cli({"export", Device("ipod"), "playlists", "--playlist", "Road Trip",
                                "--to", dir_.Sub(tags ? "json" : "plain"), "--layout",
                                "artist-album", tags ? "--tags" : "--no-tags", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const JsonValue summary = Json(json.out.substr(json.out.rfind('\n', json.out.size() - 2) + 1));
    EXPECT_EQ(summary.String("event"), "summary");
    EXPECT_EQ(summary.Number("tags_not_written"), tags ? 3 : 0);
  }

  // A movie in a playlist is filed as a movie: by its title, untagged
  // and uncounted, with no album picture looked for.
  const CliResult mix = Cli({"export", Device("ipod"), "playlists", "--playlist", "Ünïcödé ♫ Mix",
                             "--to", dir_.Sub("mix"), "--layout", "artist-album"});
  ASSERT_EQ(mix.status, 0) << mix.err;
  EXPECT_EQ(ListTree(dir_.Sub("mix")),
            (std::vector<std::string>{"Ünïcödé ♫ Mix/", "Ünïcödé ♫ Mix/Big Buck Bunny.m4v",
                                      "Ünïcödé ♫ Mix/Ünïcödé ♫ Mix.m3u8"}));
  EXPECT_EQ(mix.out.find("without the library's tags"), std::string::npos) << mix.out;

  const CliResult wrong =
      Cli({"export", Device("ipod"), "music", "--to", dir_.Sub("x"), "--layout", "{albumtitle}"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("unknown field"), std::string::npos) << wrong.err;
  EXPECT_FALSE(PathExists(dir_.Sub("x")));
}

// Songs without a picture of their own get the album picture the iPod's
// artwork database keeps (the fixture's: red for Hey Jude, blue for
// Klavierstücke, none for the compilation) when tags are written; each such
// album folder gets it as cover.jpg once, with tags or without.
TEST_F(CliTest, SongsTakeTheAlbumPicturesOfTheIpodsArtworkDatabase) {
  if (RunProgram({"ffmpeg", "-version"}) != 0) SKIP_FOR_MISSING("ffmpeg reads the pictures");
  const std::string ipod = dir_.Sub("ipod-songs");
  ASSERT_TRUE(WriteFixture(ipod, {"--layout", "ipod", "--mp3-frames"}));
  const std::string hey_jude = "The Beatles/Hey Jude/";
  const std::string elise = "Ludwig van Beethoven/Klavierstücke/Disc-02/";
  const std::string live = "Compilations/Live_ 1992/";
  for (const bool tags : {true, false}) {
    SCOPED_TRACE(tags ? "tags" : "no tags");
    const std::string out = dir_.Sub(tags ? "covers-tagged" : "covers-plain");
    // Verified: the picture put in leaves the song's sound to compare.
    const CliResult run = Cli({"export", ipod, "music", "--to", out, "--layout", "artist-album",
                               tags ? "--tags" : "--no-tags", "--verify"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("album picture"), std::string::npos) << run.out;
    std::vector<std::string> covers;
    for (const std::string& file : ListTree(out))
      if (file.find("cover") != std::string::npos) covers.push_back(file);
    EXPECT_EQ(covers, (std::vector<std::string>{elise + "cover.jpg", hey_jude + "cover.jpg"}));
    std::string probe;
    ASSERT_EQ(RunProgram({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name", "-of",
                          "csv=p=0", out + "/" + hey_jude + "cover.jpg"},
                         &probe),
              0);
    EXPECT_EQ(probe, "mjpeg\n");
    EXPECT_TRUE(IsColour(MeanColour(out + "/" + hey_jude + "cover.jpg"), 200, 40, 40));
    EXPECT_TRUE(IsColour(MeanColour(out + "/" + elise + "cover.jpg"), 40, 60, 200));
    // Embedded into the copy only with the tags; the compilation has none.
    const std::string jude = MeanColour(out + "/" + hey_jude + "01 Hey Jude.mp3");
    EXPECT_EQ(IsColour(jude, 200, 40, 40), tags);
    EXPECT_EQ(jude.empty(), !tags);
    const std::string fur = MeanColour(out + "/" + elise + "03 Für Elise — 第9番.mp3");
    EXPECT_EQ(IsColour(fur, 40, 60, 200), tags);
    EXPECT_EQ(fur.empty(), !tags);
    EXPECT_EQ(MeanColour(out + "/" + live + "07 AC_DC_ Live_ _Part 1_ - AC_DC.mp3"), "");
  }
}

// A nightly backup into one folder: the second run copies nothing and says
// so; a verified run gives the same files.
TEST_F(CliTest, SkipExistingAndVerify) {
  const std::string device = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(device));
  const std::string out = dir_.Sub("backup");
  const CliResult first = Cli({"export", device, "camera-roll", "--to", out, "--skip-existing"});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::vector<std::string> files = ListTree(out);
  // Pictures, videos and both files of a Live Photo.
  ASSERT_GE(files.size(), 6u);
  // Counted in items, the Live Photo's two files being one.
  const std::string count = std::to_string(files.size() - 1);
  EXPECT_EQ(first.out.find("already in the folder"), std::string::npos) << first.out;

  const CliResult second =
      Cli({"export", device, "camera-roll", "--to", out, "--skip-existing", "--verify"});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find("Exported 0 of " + count + " items into " + out + ".\n" + count +
                            " already in the folder\n"),
            std::string::npos)
      << second.out;
  EXPECT_EQ(ListTree(out), files);

  // Without --skip-existing everything comes again, numbered, and verified.
  const CliResult verified = Cli({"export", device, "camera-roll", "--to", out, "--verify"});
  EXPECT_EQ(verified.status, 0) << verified.err;
  EXPECT_NE(verified.out.find("Exported " + count + " of " + count + " items into "),
            std::string::npos)
      << verified.out;
  EXPECT_EQ(ListTree(out).size(), 2 * files.size());
  EXPECT_EQ(ReadFile(out + "/IMG_0001(1).JPG"), ReadFile(out + "/IMG_0001.JPG"));
}

TEST_F(CliTest, ExportGoesToTheOptionsFoldersByDefault) {
  // The options file as the window's Options dialog saves it.
  OptionData::Init();
  OptionData::data_.photo_path = wxString::FromUTF8(dir_.Sub("Nightly Photos").c_str());
  OptionData::data_.book_path = wxString::FromUTF8(dir_.Sub("Bücher").c_str());
  OptionData::SaveOptionConfigToFile();

  const CliResult photos = Cli({"export", "Anna’s iPod", "photos"});
  ASSERT_EQ(photos.status, 0) << photos.err;
  const std::vector<std::string> written = ListTree(dir_.Sub("Nightly Photos"));
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1].find("Strand Ünïcode."), 0u) << written[1];

  const CliResult catalog = Cli({"export", Device("ios"), "books", "--catalog", "Classics"});
  ASSERT_EQ(catalog.status, 0) << catalog.err;
  EXPECT_EQ(ListTree(dir_.Sub("Bücher")),
            (std::vector<std::string>{"Classics/", "Classics/Moby-Dick; or, The Whale.epub"}));
}

TEST_F(CliTest, FailedItemsGiveStatusOneAndTheSummarySaysWhy) {
  const std::string device = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(device));
  // Listed, but gone from the device by the time it is copied.
  ASSERT_EQ(unlink((device + "/iTunes_Control/Music/F00/AAAB.mp3").c_str()), 0);
  const std::string out = dir_.Sub("out");
  const CliResult result = Cli({"export", device, "music", "--to", out});
  EXPECT_EQ(result.status, 1) << result.err;
  // The failures where errors go, so that a script's ">/dev/null" keeps them.
  EXPECT_NE(result.out.find("Exported 4 of 5 items into " + out + ".\n"), std::string::npos)
      << result.out;
  EXPECT_EQ(result.out.find("could not be exported"), std::string::npos) << result.out;
  EXPECT_EQ(result.err,
            "1 item could not be exported:\n"
            "  Für Elise — 第9番 (iTunes_Control/Music/F00/AAAB.mp3): "
            "The file is no longer on the device\n");
  EXPECT_EQ(ListTree(out).size(), 4u);
  EXPECT_FALSE(HasHidden(ListTree(out)));
}

// A folder that cannot be used ends the export before the first copy with
// one message and a status of its own, with or without --json.
TEST_F(CliTest, AnUnusableFolderIsOneMessageAndStatusFour) {
  const std::string device = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(device));
  WriteFile(dir_.Sub("file"), "x");
  const std::string folder = dir_.Sub("file/sub");
  const std::string message = "tabferro-cli: The export folder \"" + folder +
                              "\" cannot be used: a part of its path is a file, not a folder. "
                              "Nothing was copied.\n";
  const CliResult blocked = Cli({"export", device, "ringtones", "--to", folder});
  EXPECT_EQ(blocked.status, 4);
  EXPECT_EQ(blocked.out, "");
  EXPECT_EQ(blocked.err, message);

  const CliResult json = Cli({"export", device, "ringtones", "--to", folder, "--json"});
  EXPECT_EQ(json.status, 4);
  EXPECT_EQ(json.err, message);
  const size_t first_end = json.out.find('\n');
  ASSERT_NE(first_end, std::string::npos) << json.out;
  EXPECT_EQ(Json(json.out.substr(0, first_end)).String("event"), "start");
  const JsonValue summary = Json(json.out.substr(first_end + 1));
  EXPECT_EQ(summary.String("event"), "summary");
  EXPECT_EQ(summary.Number("exported"), 0);
  EXPECT_EQ(summary.Number("failed"), 0);
  EXPECT_EQ(summary.String("unusable_destination") + "\n", message.substr(14));
}

TEST_F(CliTest, SignalsStopTheExportWithNoPartialFile) {
  // A device that copies slowly, with two large songs after the small ones.
  const std::string folder = dir_.Sub("big");
  const uint64_t large = 8 << 20;
  ASSERT_TRUE(WriteFixture(folder, {"--large-files", "2", "--large-size", std::to_string(large)}));
  WriteConfig({}, "[simulated slow]\ninit-result=ready\nname=Slow Phone\nfolder=" + folder +
                      "\nchunk-delay-ms=100\n");
  const struct {
    int number;
    int status;
  } signals[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (const auto& s : signals) {
    SCOPED_TRACE(s.number);
    const std::string out = dir_.Sub("out" + std::to_string(s.number));
    const CliResult result = CliRunner::RunAndSignal({"export", "Slow", "music", "--to", out},
                                                     "files: Large File 1\n", s.number);
    EXPECT_EQ(result.status, s.status) << result.out << result.err;
    EXPECT_NE(result.out.find("Cancelled: "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("The file being copied was discarded."), std::string::npos);
    EXPECT_EQ(result.out.find("Large File 2"), std::string::npos);
    // Only whole files: the small songs, perhaps the first large one.
    const std::vector<std::string> tree = ListTree(out);
    EXPECT_FALSE(HasHidden(tree));
    EXPECT_GE(tree.size(), 5u);
    for (const std::string& name : tree) {
      struct stat st;
      ASSERT_EQ(stat((out + "/" + name).c_str(), &st), 0);
      EXPECT_TRUE(st.st_size == 2048 || static_cast<uint64_t>(st.st_size) == large) << name;
    }
  }
}

TEST_F(CliTest, ProgressBarOnATerminal) {
  const std::string out = dir_.Sub("out");
  const CliResult result =
      CliRunner::RunOnTerminal({"export", Device("ios"), "music", "--to", out}, 60);
  ASSERT_EQ(result.status, 0) << result.err;
  // Titles are cut to the width, with an ellipsis.
  // The bytes of the whole job come before the item's line.
  EXPECT_NE(result.out.find("\r[....................]   0%  0KB of 10.00KB  Exporting 1 o…\x1b[K"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("\r[####################] 100%  10.00KB of 10.00KB  Exporting…"),
            std::string::npos);
  // The bar is cleared before the summary, which the terminal ends with
  // its own line ending.
  EXPECT_NE(result.out.find("\r\x1b[KExported 5 of 5 items into " + out + ".\r\n"),
            std::string::npos);
  // Each redraw fits in the 60 columns: no line is longer than 59 cells.
  size_t start = 0;
  while (start < result.out.size()) {
    size_t end = result.out.find_first_of("\r\n", start);
    if (end == std::string::npos) end = result.out.size();
    const wxString piece = wxString::FromUTF8(result.out.substr(start, end - start).c_str());
    wxString visible = piece;
    visible.Replace("\x1b[K", "");
    // "第" and "番" take two cells each.
    const size_t cells =
        visible.length() + static_cast<size_t>(visible.Freq(L'第') + visible.Freq(L'番'));
    EXPECT_LE(cells, 59u) << piece;
    start = end + 1;
  }
  EXPECT_EQ(ListTree(out).size(), 5u);
}

TEST_F(CliTest, LivePhotoIsListedOnceAndExportsBothFilesUnderOneName) {
  const std::string ios = Device("ios");
  const CliResult listed = Cli({"list", ios, "camera-roll", "--json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  int pairs = 0;
  int videos_alone = 0;
  const JsonValue roll = Json(listed.out);
  for (const JsonValue& item : roll.Get("items")->items) {
    pairs += item.String("name") == "IMG_0006";
    videos_alone += item.String("path") == "DCIM/100APPLE/IMG_0006.MOV";
  }
  EXPECT_EQ(pairs, 1) << listed.out;
  EXPECT_EQ(videos_alone, 0) << listed.out;

  // A picture of that name is already there: the pair still shares one name,
  // numbered alike.
  const std::string out = dir_.Sub("roll");
  MakeDirs(out);
  WriteFile(out + "/IMG_0006.JPG", "an earlier picture");
  const CliResult exported = Cli({"export", ios, "camera-roll", "--to", out});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(ReadFile(out + "/IMG_0006.JPG"), "an earlier picture");
  EXPECT_EQ(ReadFile(out + "/IMG_0006(1).JPG"), ReadFile(ios + "/DCIM/100APPLE/IMG_0006.JPG"));
  EXPECT_EQ(ReadFile(out + "/IMG_0006(1).MOV"), ReadFile(ios + "/DCIM/100APPLE/IMG_0006.MOV"));
  EXPECT_FALSE(PathExists(out + "/IMG_0006.MOV"));
  // The camera's own videos go out as they are.
  EXPECT_EQ(ReadFile(out + "/IMG_0004.MOV"), ReadFile(ios + "/DCIM/100APPLE/IMG_0004.MOV"));
  EXPECT_EQ(ReadFile(out + "/IMG_0007.MP4"), ReadFile(ios + "/DCIM/100APPLE/IMG_0007.MP4"));
}

TEST_F(CliTest, ConvertHeicSavesHeicPicturesAsJpeg) {
  const std::string device = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(device));
  const std::string heic = ReadFile(device + "/DCIM/100APPLE/IMG_0003.HEIC");
  if (heic.empty()) SKIP_FOR_MISSING("the fixture tool had no HEVC encoder: no HEIC picture");
  // And one that is not a picture at all.
  WriteFile(device + "/DCIM/100APPLE/IMG_0009.HEIC", "broken");

  const std::string out = dir_.Sub("roll");
  const CliResult result = Cli({"export", device, "camera-roll", "--convert-heic", "--to", out});
  // Every item arrived: a picture kept as HEIC is a warning, not a failure.
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> tree = ListTree(out);
  EXPECT_NE(std::find(tree.begin(), tree.end(), "IMG_0003.jpg"), tree.end());
  EXPECT_EQ(std::find(tree.begin(), tree.end(), "IMG_0003.HEIC"), tree.end());
  EXPECT_EQ(ReadFile(out + "/IMG_0003.jpg").substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_EQ(ReadFile(out + "/IMG_0009.HEIC"), "broken");
  EXPECT_NE(result.out.find(" items into " + out + ".\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.err,
            "1 warning:\n"
            "  IMG_0009 (DCIM/100APPLE/IMG_0009.HEIC): exported as HEIC, since it "
            "could not be converted to JPEG (the picture could not be decoded)\n");

  // Without the option the picture is copied as it is.
  const std::string plain = dir_.Sub("plain");
  ASSERT_EQ(Cli({"export", device, "camera-roll", "--to", plain}).status, 0);
  EXPECT_EQ(ReadFile(plain + "/IMG_0003.HEIC"), heic);
  EXPECT_FALSE(PathExists(plain + "/IMG_0003.jpg"));
}

// What a nightly script sees: --quiet leaves the summary alone, an item
// already in the folder is no "Exporting" line, and --json gives one object
// a line, each read by a strict JSON parser.
TEST_F(CliTest, ScriptsGetQuietRunsLinesOnlyForCopiesAndJsonEvents) {
  const std::string device = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(device));
  const std::string out = dir_.Sub("backup");
  const CliResult quiet = Cli({"export", device, "music", "--to", out, "--quiet"});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "Exported 5 of 5 items into " + out + ".\n");
  EXPECT_EQ(quiet.err, "");

  // One to copy again, one gone from the device, three already there.
  const std::vector<std::string> files = ListTree(out);
  ASSERT_EQ(files.size(), 5u);
  const std::string again = out + "/" + (files[0].compare(0, 4, "Für") == 0 ? files[1] : files[0]);
  ASSERT_EQ(unlink(again.c_str()), 0);
  ASSERT_EQ(unlink((device + "/iTunes_Control/Music/F00/AAAB.mp3").c_str()), 0);
  const CliResult lines = Cli({"export", device, "music", "--to", out, "--skip-existing"});
  EXPECT_EQ(lines.status, 1) << lines.err;
  size_t exporting = 0;
  for (size_t at = 0; (at = lines.out.find("Exporting ", at)) != std::string::npos; ++at)
    ++exporting;
  EXPECT_EQ(exporting, 2u) << lines.out;
  EXPECT_NE(lines.out.find("3 already in the folder\n"), std::string::npos) << lines.out;

  ASSERT_EQ(unlink(again.c_str()), 0);
  const CliResult json = Cli({"export", device, "music", "--to", out, "--skip-existing", "--json"});
  EXPECT_EQ(json.status, 1) << json.err;
  EXPECT_EQ(json.err, "");
  std::vector<JsonValue> events;
  for (size_t start = 0; start < json.out.size();) {
    const size_t end = json.out.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "no line end: " << json.out;
    events.push_back(Json(json.out.substr(start, end - start)));
    start = end + 1;
  }
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front().String("event"), "start");
  EXPECT_EQ(events.front().Number("items"), 5);
  EXPECT_EQ(events.front().String("folder"), out);
  std::map<std::string, int> kinds;
  for (size_t i = 1; i + 1 < events.size(); ++i) {
    const JsonValue& event = events[i];
    ++kinds[event.String("event")];
    EXPECT_NE(event.String("device_path"), "");
    if (event.String("event") == "item-failed") {
      EXPECT_EQ(event.String("title"), "Für Elise — 第9番");
      EXPECT_EQ(event.String("reason"), "The file is no longer on the device");
    } else {
      EXPECT_TRUE(PathExists(event.String("file"))) << event.String("file");
    }
  }
  EXPECT_EQ(kinds, (std::map<std::string, int>{
                       {"item-done", 1}, {"item-failed", 1}, {"item-skipped", 3}}));
  const JsonValue& summary = events.back();
  EXPECT_EQ(summary.String("event"), "summary");
  EXPECT_EQ(summary.Number("items"), 5);
  EXPECT_EQ(summary.Number("exported"), 1);
  EXPECT_EQ(summary.Number("already_there"), 3);
  EXPECT_EQ(summary.Number("failed"), 1);
  ASSERT_NE(summary.Get("failures"), nullptr);
  ASSERT_EQ(summary.Get("failures")->items.size(), 1u);
  EXPECT_EQ(summary.Get("failures")->items[0].String("reason"),
            "The file is no longer on the device");
  EXPECT_EQ(summary.Get("stopped")->type, JsonValue::Type::kBool);
  EXPECT_FALSE(summary.Get("stopped")->boolean);
  EXPECT_FALSE(summary.Has("unusable_destination"));
}

// The summary counts items as the device's lists do: a Live Photo's picture
// and video are one item, a picture converted to JPEG is counted as such,
// and the text and --json tell the same counts. (The camera roll is read
// from the device's folders, so a file gone from it is no item; a failed
// item is counted in ScriptsGetQuietRunsLinesOnlyForCopiesAndJsonEvents.)
TEST_F(CliTest, TheSummaryCountsItemsAsTheListsDo) {
  const std::string device = dir_.Sub("mix");
  ASSERT_TRUE(WriteFixture(device));
  if (ReadFile(device + "/DCIM/100APPLE/IMG_0003.HEIC").empty())
    SKIP_FOR_MISSING("the fixture tool had no HEVC encoder: no HEIC picture");
  const std::string out = dir_.Sub("roll");
  const std::vector<std::string> export_roll = {
      "export", device, "camera-roll", "--to", out, "--convert-heic", "--skip-existing"};
  const auto json_summary = [&] {
    std::vector<std::string> args = export_roll;
    args.push_back("--json");
    const CliResult json = Cli(args);
    EXPECT_EQ(json.status, 0) << json.err;
    std::vector<JsonValue> events;
    for (size_t start = 0; start < json.out.size();) {
      const size_t end = json.out.find('\n', start);
      if (end == std::string::npos) break;
      events.push_back(Json(json.out.substr(start, end - start)));
      start = end + 1;
    }
    EXPECT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().Number("items"), events.back().Number("items"));
    return events.back();
  };
  const JsonValue first = json_summary();
  const double items = first.Number("items");
  // One of the items is a Live Photo: a file more than items.
  ASSERT_EQ(static_cast<double>(ListTree(out).size()), items + 1);
  EXPECT_EQ(first.Number("exported"), items);
  EXPECT_EQ(first.Number("converted"), 1);
  EXPECT_EQ(first.Number("already_there"), 0);

  // One already there; the rest, the Live Photo and the HEIC among them,
  // exported again.
  const auto keep_one = [&] {
    for (const std::string& name : ListTree(out)) {
      if (name != "IMG_0001.JPG") ASSERT_EQ(unlink((out + "/" + name).c_str()), 0) << name;
    }
  };
  keep_one();
  const JsonValue second = json_summary();
  EXPECT_EQ(second.Number("items"), items);
  EXPECT_EQ(second.Number("exported"), items - 1);
  EXPECT_EQ(second.Number("already_there"), 1);
  EXPECT_EQ(second.Number("converted"), 1);
  EXPECT_EQ(second.Number("failed"), 0);

  // The text summary of the same run says the same.
  keep_one();
  std::vector<std::string> quiet = export_roll;
  quiet.push_back("--quiet");
  const CliResult text = Cli(quiet);
  EXPECT_EQ(text.status, 0) << text.err;
  const int count = static_cast<int>(items);
  EXPECT_EQ(text.out, "Exported " + std::to_string(count - 1) + " of " + std::to_string(count) +
                          " items into " + out +
                          ".\n1 already in the folder\n1 converted to JPEG\n");
}

TEST_F(CliTest, ByDateFilesPicturesInFoldersOfTheDayTheyWereTaken) {
  const std::string device = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(device));
  // A picture whose file tells no date at all. Its copy is dated when it
  // was made, so a later run cannot know it: it is left out there.
  const std::string undated = device + "/DCIM/100APPLE/IMG_0900.PNG";
  const std::string png = ReadFile(device + "/DCIM/100APPLE/IMG_0002.PNG");
  const struct timeval epoch[2] = {{0, 0}, {0, 0}};

  struct Case {
    std::string by_date;
    std::vector<std::string> files;  // some of what the export holds
    std::vector<std::string> not_there;
  };
  const std::vector<Case> cases = {
      {"day",
       {"2024/2024-05/2024-05-01/IMG_0001.JPG", "2022/2022-01/2022-01-02/IMG_0003.HEIC",
        // a video's own date, and a Live Photo's two files together
        "2024/2024-05/2024-05-03/IMG_0004.MOV", "2024/2024-05/2024-05-04/IMG_0006.JPG",
        "2024/2024-05/2024-05-04/IMG_0006.MOV", "2024/2024-06/2024-06-02/IMG_0101.JPG",
        "Undated/IMG_0900.PNG"},
       {"IMG_0001.JPG", "1970"}},
      {"month",
       {"2024/2024-05/IMG_0001.JPG", "2024/2024-05/IMG_0006.JPG", "2024/2024-05/IMG_0006.MOV",
        "2023/2023-12/IMG_0005.JPG", "Undated/IMG_0900.PNG"},
       {"2024/2024-05/2024-05-01"}},
      {"year",
       {"2024/IMG_0001.JPG", "2024/IMG_0007.MP4", "2022/IMG_0003.HEIC", "Undated/IMG_0900.PNG"},
       {"2024/2024-05"}},
      {"none", {"IMG_0001.JPG", "IMG_0006.MOV", "IMG_0900.PNG"}, {"2024", "Undated"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.by_date);
    const std::string out = dir_.Sub("by-" + test.by_date);
    WriteFile(undated, png);
    ASSERT_EQ(utimes(undated.c_str(), epoch), 0);
    const CliResult first = Cli({"export", device, "camera-roll", "--to", out, "--by-date",
                                 test.by_date, "--skip-existing"});
    ASSERT_EQ(first.status, 0) << first.err;
    for (const std::string& file : test.files) {
      EXPECT_TRUE(PathExists(out + "/" + file)) << file;
    }
    for (const std::string& file : test.not_there) EXPECT_FALSE(PathExists(out + "/" + file));
    // The next run finds every picture in its date folder.
    ASSERT_EQ(unlink(undated.c_str()), 0);
    const std::vector<std::string> files = ListTree(out);
    const CliResult second = Cli({"export", device, "camera-roll", "--to", out, "--by-date",
                                  test.by_date, "--skip-existing"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("Exported 0 of 8 items"), std::string::npos) << second.out;
    EXPECT_EQ(ListTree(out), files);
  }
  // Songs have no capture day: they stay where they always went.
  const std::string music = dir_.Sub("music");
  ASSERT_EQ(Cli({"export", device, "music", "--to", music, "--by-date", "day"}).status, 0);
  EXPECT_TRUE(PathExists(music + "/Hey Jude.mp3"));
  const CliResult wrong = Cli({"export", device, "camera-roll", "--by-date", "week"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("--by-date takes none, year, month or day"), std::string::npos)
      << wrong.err;
}
