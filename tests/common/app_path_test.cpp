#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <wx/filename.h>

#include <chrono>
#include <thread>

#include "base/app_util.h"
#include "base/kt_app_path.h"
#include "isolated_user.h"
#include "temp_dir.h"

TEST(AppPath, CutsPathsAtTheirLastSlash) {
  struct Case {
    const char* path;
    const char* cut;
  } cases[] = {
      {"C:\\Programs\\P\\bin\\p.exe", "C:/Programs/P/bin"},
      {"C:/Programs/P/bin", "C:/Programs/P"},
      {"/opt/tabferro/bin/tabferro", "/opt/tabferro/bin"},
      {"tabferro", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KTAppPath::CutAtLastSlash(c.path), c.cut) << c.path;
}

TEST(AppPath, InstallationFolderIsTheParentOfTheProgramsFolder) {
  // Test programs sit in stage/tests, beside stage/bin.
  const wxString execution = KTAppPath::GetExecutionDir();
  EXPECT_TRUE(execution.EndsWith("/stage/tests")) << execution;
  EXPECT_EQ(KTAppPath::GetAppDir(), execution.BeforeLast('/'));
  EXPECT_EQ(AppUtil::getInstallDirectory(), KTAppPath::GetAppDir());
  EXPECT_EQ(AppUtil::getAppRunDirectory(), execution);
  EXPECT_EQ(KTAppPath::GetUrlFilePath(), KTAppPath::GetAppDir() + "/option.cfg");
  EXPECT_EQ(KTAppPath::GetThemesDir(), KTAppPath::GetAppDir() + "/Themes");
}

TEST(AppPath, WorkingAndDataFoldersAreCreatedUnderTheDocumentsFolder) {
  TempDir root;
  IsolateUserFolders(root.path());
  const std::string documents = DocumentsFolder();

  EXPECT_EQ(KTAppPath::GetOptionsFilePath(),
            documents + "/Velorin files/Velorin Tabferro/options/options.xml");
  EXPECT_TRUE(PathExists(documents + "/Velorin files/Velorin Tabferro/options"));
  EXPECT_EQ(KTAppPath::GetLanguageFilePath(),
            documents + "/Velorin files/Velorin Tabferro/language.txt");

  EXPECT_EQ(KTAppPath::GetDataDir(), documents + "/Velorin/Velorin Tabferro");
  EXPECT_TRUE(PathExists(documents + "/Velorin/Velorin Tabferro"));

  // Deleted while the program runs: the next call makes them again.
  RemoveTree(documents + "/Velorin files");
  KTAppPath::GetTemporaryDir();
  EXPECT_TRUE(PathExists(documents + "/Velorin files/Velorin Tabferro"));
}

TEST(AppPath, AMissingDocumentsFolderIsNotCreated) {
  TempDir root;
  IsolateUserFolders(root.path());
  RemoveTree(DocumentsFolder());
  KTAppPath::GetOptionsFilePath();
  EXPECT_FALSE(PathExists(DocumentsFolder()));
}

TEST(OpenFolder, StartsTheFileManagerWithTheFolderAsOneArgument) {
  const wxArrayString command = AppUtil::OpenFolderCommand("/A/B c;d");
  ASSERT_EQ(command.size(), 2u);
  EXPECT_EQ(command[0], "xdg-open");
  EXPECT_EQ(command[1], "/A/B c;d");

  // A stand-in xdg-open first on PATH records what it was given.
  TempDir bin;
  const std::string record = bin.Sub("called");
  WriteFile(bin.Sub("xdg-open"), "#!/bin/sh\nprintf '%s|' \"$@\" > " + record + ".tmp && mv " +
                                     record + ".tmp " + record + "\n");
  chmod(bin.Sub("xdg-open").c_str(), 0755);
  const std::string old_path = getenv("PATH");
  setenv("PATH", (bin.path() + ":" + old_path).c_str(), 1);
  EXPECT_TRUE(AppUtil::OpenFolder("/music/My Songs; rm -rf x"));
  setenv("PATH", old_path.c_str(), 1);

  for (int i = 0; i < 500 && !PathExists(record); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(ReadFile(record), "/music/My Songs; rm -rf x|");
}
