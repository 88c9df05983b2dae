// tabferro-cli's command line: usage errors name what is wrong and give
// status 2; every command has help, and the help names only options the
// command takes.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "cli_fixture.h"

TEST_F(CliTest, UsageErrorsSayWhatIsWrong) {
  const std::string ios = Device("ios");
  const struct {
    std::vector<std::string> args;
    std::string message;
    bool hint;  // "Try 'tabferro-cli ... --help'."
  } cases[] = {
      {{}, "name a command", true},
      {{"backup"}, "unknown command \"backup\"", true},
      {{"--json"}, "unknown option '--json'; a command comes first", true},
      {{"help", "backup"}, "unknown command \"backup\"", true},
      {{"info"}, "'info' needs DEVICE", true},
      {{"list", ios}, "'list' needs DEVICE CATEGORY", true},
      {{"devices", "extra"}, "too many arguments for 'devices'", true},
      {{"export", ios, "music", "more"}, "too many arguments for 'export'", true},
      {{"list", ios, "musik"},
       "unknown category \"musik\"; the categories are: music, movies, "
       "tv-shows, podcasts, audiobooks, books, ringtones, playlists, "
       "voice-memos, camera-roll, photos",
       true},
      {{"list", ios, "music", "--catalog", "x"}, "--catalog goes with the category books", true},
      {{"export", ios, "books", "--playlist", "x"},
       "--playlist goes with the category playlists",
       true},
      {{"list", ios, "books", "--catalog", "a", "--playlist", "b"},
       "give --catalog or --playlist, not both",
       true},
      {{"list", ios, "books", "--catalog"}, "option '--catalog' needs a value", true},
      {{"list", ios, "music", "--json", "--json"}, "option '--json' is given twice", true},
      {{"list", ios, "music", "--json=yes"}, "option '--json' takes no value", true},
      {{"export", ios, "music", "--table"}, "unknown option '--table'", true},
      {{"info", ios, "-x"}, "unknown option '-x'", true},
      {{"export", ios, "music", "--to="}, "--to needs a folder", true},
      {{"export", ios, "music", "--to", "/tmp/caf\xE9"},
       "the folder after --to is not UTF-8 text",
       true},
      {{"list", ios, "books", "--catalog", "caf\xE9"},
       "the name after --catalog is not UTF-8 text",
       true},
      // The command line is right, the device has no such thing.
      {{"list", Device("ipod"), "camera-roll"},
       "the device \"Anna’s iPod\" has no Camera Roll",
       false},
      {{"export", Device("ipod"), "books"}, "the device \"Anna’s iPod\" has no Books", false},
      {{"list", ios, "books", "--catalog", "Poems"},
       "the device has no catalog \"Poems\"; its catalogs are:\n  Classics\n  Books\n  PDFs",
       false},
      {{"export", ios, "playlists", "--playlist", "Nope", "--to", dir_.path()},
       "the device has no playlist \"Nope\"; its playlists are:",
       false},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE(line);
    const CliResult result = Cli(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.find("tabferro-cli: " + c.message), 0u) << result.err;
    EXPECT_EQ(result.err.find("\nTry 'tabferro-cli") != std::string::npos, c.hint) << result.err;
  }
  EXPECT_EQ(ListTree(dir_.path()), std::vector<std::string>{});
}

TEST_F(CliTest, EveryCommandHasAccurateHelp) {
  const CliResult program = Cli({"--help"});
  EXPECT_EQ(program.status, 0);
  EXPECT_EQ(program.out.find("Usage: tabferro-cli COMMAND"), 0u);
  EXPECT_EQ(Cli({"help"}).out, program.out);
  for (const char* command : {"devices", "info", "list", "export"}) {
    SCOPED_TRACE(command);
    const CliResult help = Cli({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.find(std::string("Usage: tabferro-cli ") + command), 0u) << help.out;
    EXPECT_NE(help.out.find("Exit status:"), std::string::npos);
    EXPECT_EQ(Cli({"help", command}).out, help.out);
    // Help wins over a mistake on the same line.
    EXPECT_EQ(Cli({command, "--bogus", "-h"}).out, help.out);
    EXPECT_NE(program.out.find(std::string("  ") + command), std::string::npos);

    // Every option the help names is one the command takes.
    const std::regex option("--([a-z]+(?:-[a-z]+)*)");
    std::set<std::string> named;
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it)
      named.insert((*it)[1]);
    for (const std::string& name : named) {
      const CliResult tried = Cli({command, "--" + name + "=x", "--" + name});
      EXPECT_EQ(tried.err.find("unknown option"), std::string::npos) << name << ": " << tried.err;
    }
  }
  const CliResult export_help = Cli({"export", "--help"});
  for (const char* needed : {"--to FOLDER", "--catalog NAME", "--playlist NAME", "--skip-existing",
                             "--verify", "Ctrl-C", "130", "  1 "})
    EXPECT_NE(export_help.out.find(needed), std::string::npos) << needed;
  const CliResult version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.find("tabferro-cli "), 0u);
}
