// tabferro-cli devices and info: what the library sees and says about each
// device, and how DEVICE finds one.
#include <gtest/gtest.h>

#include "base/kt_string_helper.h"
#include "base/plist_value.h"
#include "cli_fixture.h"

namespace {

const char kLocked[] = "[simulated locked]\ninit-result=locked\nname=Locked Phone\n";
const char kLockedReason[] = "Device is protected by passcode, unlock it first.";

// The line of a text output that starts with start.
std::string LineStarting(const std::string& text, const std::string& start) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    const std::string line =
        text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (line.compare(0, start.size(), start) == 0) return line;
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return std::string();
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while ((pos = line.find_first_not_of(' ', pos)) != std::string::npos) {
    // Columns are two or more spaces apart; names hold single spaces.
    size_t end = line.find("  ", pos);
    words.push_back(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    pos = end;
  }
  return words;
}

}  // namespace

TEST_F(CliTest, DevicesListsEveryDeviceAndWhyOneDidNotOpen) {
  WriteConfig({Device("ios"), Device("ipod")}, kLocked);
  const CliResult text = Cli({"devices"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(Words(LineStarting(text.out, "IDENTIFIER")),
            (std::vector<std::string>{"IDENTIFIER", "TYPE", "NAME", "KIND", "VERSION"}));
  EXPECT_EQ(Words(LineStarting(text.out, Device("ios"))),
            (std::vector<std::string>{Device("ios"), "path", "Anna’s iPhone", "iPhone", "17.4.1"}));
  EXPECT_EQ(Words(LineStarting(text.out, Device("ipod"))),
            (std::vector<std::string>{Device("ipod"), "path", "Anna’s iPod", "iPod",
                                      "0x01128000 (1.3)"}));
  EXPECT_EQ(Words(LineStarting(text.out, "locked")),
            (std::vector<std::string>{"locked", "simulated", "Locked Phone", "-", "-"}));
  EXPECT_NE(text.err.find("\"locked\" cannot be opened: " + std::string(kLockedReason)),
            std::string::npos)
      << text.err;

  const CliResult json = Cli({"devices", "--json"});
  EXPECT_EQ(json.status, 0);
  const JsonValue devices = Json(json.out);
  ASSERT_EQ(devices.items.size(), 3u);
  const JsonValue& ios = devices.items[0];
  EXPECT_EQ(ios.String("identifier"), Device("ios"));
  EXPECT_EQ(ios.String("type"), "path");
  EXPECT_EQ(ios.String("name"), "Anna’s iPhone");
  EXPECT_EQ(ios.String("kind"), "iPhone");
  EXPECT_EQ(ios.String("version"), "17.4.1");
  EXPECT_EQ(ios.String("model"), "iPhone14,2");
  EXPECT_TRUE(ios.Get("opened")->boolean);
  EXPECT_FALSE(ios.Has("error"));
  EXPECT_EQ(devices.items[1].String("kind"), "iPod");
  const JsonValue& locked = devices.items[2];
  EXPECT_EQ(locked.String("identifier"), "locked");
  EXPECT_EQ(locked.String("name"), "Locked Phone");
  EXPECT_FALSE(locked.Get("opened")->boolean);
  EXPECT_EQ(locked.String("error"), kLockedReason);

  WriteConfig({});
  const CliResult none = Cli({"devices", "--json"});
  EXPECT_EQ(none.status, 0);
  EXPECT_TRUE(Json(none.out).items.empty());
  const CliResult none_text = Cli({"devices"});
  EXPECT_EQ(none_text.status, 0);
  EXPECT_EQ(none_text.out, "");
  EXPECT_NE(none_text.err.find("no devices found"), std::string::npos);
}

TEST_F(CliTest, InfoOnBothLayoutsIsWhatTheLibraryReads) {
  const struct {
    const char* key;
    const char* json;
    const char* label;
  } counts[] = {{"Catacity", "capacity", "Capacity"}, {"Audio", "audio", "Audio"},
                {"Video", "video", "Video"},          {"Photos", "photos", "Photos"},
                {"Others", "others", "Others"},       {"Available", "available", "Available"}};
  for (const char* layout : {"ios", "ipod"}) {
    SCOPED_TRACE(layout);
    const LibraryList library(Device(layout), "");
    const CliResult json = Cli({"info", Device(layout), "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const JsonValue info = Json(json.out);
    EXPECT_EQ(info.String("name"), PlistValue::String(library.info(), "DeviceName").utf8_string());
    EXPECT_EQ(info.String("identifier"), Device(layout));
    EXPECT_EQ(info.String("type"), "path");
    EXPECT_EQ(info.String("model"), PlistValue::String(library.info(), "Type").utf8_string());
    EXPECT_EQ(info.String("version"), PlistValue::String(library.info(), "Version").utf8_string());
    EXPECT_EQ(info.String("serial_number"),
              PlistValue::String(library.info(), "SerialNumber").utf8_string());
    EXPECT_EQ(info.String("kind"), std::string(layout) == "ios" ? "iPhone" : "iPod");
    // The fixtures hold items the library leaves out, and say so.
    ASSERT_TRUE(info.Has("problems"));
    EXPECT_FALSE(info.Get("problems")->items.empty());

    const CliResult text = Cli({"info", Device(layout)});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(LineStarting(text.out, "Name:").find("Anna’s"), std::string::npos) << text.out;
    EXPECT_NE(LineStarting(text.out, "Serial number:").find(info.String("serial_number")),
              std::string::npos);
    for (const auto& count : counts) {
      SCOPED_TRACE(count.key);
      // "Available" and "Others" follow the free space of the disk the
      // fixture is on; the two runs may differ by what was written meanwhile.
      if (std::string(count.key) == "Available" || std::string(count.key) == "Others") {
        EXPECT_GE(info.Number(count.json), 0);
        continue;
      }
      const uint64_t bytes = PlistValue::UInt(library.info(), count.key);
      EXPECT_EQ(info.Number(count.json), static_cast<long long>(bytes));
      const std::string shown = KTStringHelper::GetCapacityFromBytes(bytes).utf8_string() + " (" +
                                std::to_string(bytes) + " bytes)";
      EXPECT_NE(LineStarting(text.out, std::string(count.label) + ":").find(shown),
                std::string::npos)
          << text.out;
    }
  }
}

TEST_F(CliTest, DeviceIsAnIdentifierAFolderOrTheStartOfAName) {
  WriteConfig({Device("ios"), Device("ipod")}, kLocked);
  const struct {
    std::string device;
    int status;
    std::string identifier;  // when found
    std::string error;       // part of the message otherwise
  } cases[] = {
      {Device("ios"), 0, Device("ios"), ""},
      // A listed folder named another way is the listed device.
      {Device("ipod") + "/./", 0, Device("ipod"), ""},
      // A device folder that is not listed.
      {Device("spare"), 0, Device("spare"), ""},
      {"Anna’s iPo", 0, Device("ipod"), ""},
      {"Anna’s iPhone", 0, Device("ios"), ""},
      // The apostrophe a keyboard types matches the device's ’.
      {"Anna's iPh", 0, Device("ios"), ""},
      {"Anna", 2, "", "is the start of several device names"},
      {"anna", 3, "", "no device \"anna\""},  // names are matched with their case
      {"Bob", 3, "", kLockedReason},          // the devices that did not open are named
      {"locked", 3, "", std::string("\"locked\" cannot be opened: ") + kLockedReason},
      {dir_.path(), 3, "", "is not a device folder"},
      {"", 3, "", "no device \"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("DEVICE " + c.device);
    const CliResult result = Cli({"info", c.device, "--json"});
    EXPECT_EQ(result.status, c.status) << result.err;
    if (c.status == 0) {
      EXPECT_EQ(Json(result.out).String("identifier"), c.identifier);
      // A name given only in part: which device it took, where errors go.
      const bool partly = c.device.compare(0, 4, "Anna") == 0 && c.device != "Anna’s iPhone";
      EXPECT_EQ(
          result.err,
          partly
              ? "tabferro-cli: using the device \"" +
                    std::string(c.identifier == Device("ios") ? "Anna’s iPhone" : "Anna’s iPod") +
                    "\" (" + c.identifier + "), whose name starts with \"" + c.device + "\"\n"
              : "");
    } else {
      EXPECT_EQ(result.out, "");
      EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
  }
  // Several matches are listed so that the user can pick one.
  const CliResult several = Cli({"info", "Anna"});
  EXPECT_NE(several.err.find(Device("ios")), std::string::npos) << several.err;
  EXPECT_NE(several.err.find(Device("ipod")), std::string::npos) << several.err;
}
