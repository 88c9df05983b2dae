#include "cli_fixture.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "media/catalog_table.h"
#include "media/device.h"
#include "media/device_service.h"

namespace fs = std::filesystem;

TempDir* CliTest::devices_ = nullptr;

void CliTest::SetUpTestSuite() {
  if (devices_) return;
  devices_ = new TempDir;
  ASSERT_TRUE(WriteFixture(Device("ios")));
  ASSERT_TRUE(WriteFixture(Device("ipod"), {"--layout", "ipod"}));
  ASSERT_TRUE(WriteFixture(Device("spare"), {"--preset", "empty"}));
}

void CliTest::TearDownTestSuite() {
  delete devices_;
  devices_ = nullptr;
}

void CliTest::SetUp() { WriteConfig({Device("ios"), Device("ipod")}); }

std::string CliTest::Device(const std::string& name) { return devices_->Sub(name); }

void CliTest::WriteConfig(const std::vector<std::string>& folders, const std::string& extra) {
  std::string joined;
  for (const std::string& folder : folders) joined += (joined.empty() ? "" : ";") + folder;
  const std::string config = std::string(getenv("XDG_CONFIG_HOME")) + "/korv-device";
  MakeDirs(config);
  WriteFile(config + "/devices.conf",
            "[devices]\nscan-mounts=false\nusb=false\nfolders=" + joined + "\n" + extra);
}

JsonValue CliTest::Json(const std::string& text) {
  JsonValue value;
  std::string error;
  EXPECT_TRUE(g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
      << "not UTF-8: " << text;
  EXPECT_TRUE(JsonReader::Parse(text, &value, &error)) << error << "\n" << text;
  return value;
}

LibraryList::LibraryList(const std::string& device_folder, const std::string& cli_name) {
  DeviceService service;
  Device* device = service.CreateDevice(device_folder.c_str(), "path");
  info_ = device->GetInfo();
  const CatalogInfo* category = CatalogTable::FindByCliName(cli_name);
  if (category) list_ = (device->*category->fetch)(0, 0);
  service.FreeDevice(device);
}

LibraryList::~LibraryList() {
  if (list_) plist_free(list_);
  if (info_) plist_free(info_);
}
