// What the tabferro-cli tests share: fixture devices of both layouts written
// once per run by tabferro-fixture, the device configuration the program
// reads, and the library's own view of a device to compare with.
#ifndef TABFERRO_TESTS_CLI_CLI_FIXTURE_H
#define TABFERRO_TESTS_CLI_CLI_FIXTURE_H

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "fixture_tool.h"
#include "json_reader.h"
#include "temp_dir.h"

class CliTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Lists the iOS and iPod fixtures and nothing else.
  void SetUp() override;

  // The suite's fixture devices: "ios", "ipod" (preset full) and "spare"
  // (an iOS device with empty categories, never listed).
  static std::string Device(const std::string& name);
  // devices.conf: the folders listed, mounts not scanned, then extra.
  static void WriteConfig(const std::vector<std::string>& folders, const std::string& extra = "");

  static CliResult Cli(const std::vector<std::string>& args) { return CliRunner::Run(args); }
  // Parses JSON, failing the test when it is not valid.
  static JsonValue Json(const std::string& text);

  TempDir dir_;

 private:
  static TempDir* devices_;
};

// A category list as the device library gives it, for comparing.
class LibraryList {
 public:
  // cli_name: "music", "books", ...; null list when the device has none.
  LibraryList(const std::string& device_folder, const std::string& cli_name);
  ~LibraryList();
  LibraryList(const LibraryList&) = delete;
  LibraryList& operator=(const LibraryList&) = delete;

  plist_t list() const { return list_; }
  plist_t info() const { return info_; }

 private:
  plist_t list_ = nullptr;
  plist_t info_ = nullptr;
};

#endif
