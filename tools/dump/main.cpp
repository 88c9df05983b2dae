// tabferro-dump: shows what the device library reads from a device.
#include <getopt.h>
#include <glib.h>
#include <korv_device/korv_device.h>
#include <korv_device/plist_keys.h>
#include <korv_device/plist_owner.h>
#include <stdio.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "device_config.h"
#include "init_result_table.h"
#include "temp_folder.h"

namespace {

using korv::PlistOwner;

const char kUsage[] =
    "Usage: tabferro-dump --list\n"
    "       tabferro-dump [--output FILE] [--quiet] DEVICE [WHAT]...\n"
    "Shows what the device library reads, as XML property lists (plistutil\n"
    "reads them).\n"
    "\n"
    "  --list          the devices the library sees (type and value of each)\n"
    "  DEVICE          a device's value from --list, or the path of any device\n"
    "                  folder, listed or not\n"
    "  WHAT            info (the default), music, movies, tv-shows, podcasts,\n"
    "                  audiobooks, books, ringtones, playlists, voice-memos,\n"
    "                  camera-roll, photos, problems, or all. One WHAT prints\n"
    "                  that tree alone; several print one dictionary with a key\n"
    "                  per WHAT, leaving out the categories the device does\n"
    "                  not have.\n"
    "  -o, --output FILE   write the property list to FILE instead of stdout\n"
    "  -q, --quiet         do not print the problems the library recorded\n"
    "  -h, --help          this text\n"
    "\n"
    "The problems the library recorded (a database it could not read, ...) go\n"
    "to the standard error stream, one per line, starting with \"problem: \".\n"
    "Exit status: 0 done; 1 the output could not be written; 2 wrong command\n"
    "line or no such device; 3 the device did not open (its Init result is\n"
    "printed); 4 the one category asked for is not on the device.\n"
    "\n"
    "Configuration: $XDG_CONFIG_HOME/korv-device/devices.conf\n"
    "(~/.config/korv-device/devices.conf when XDG_CONFIG_HOME is unset), a GLib\n"
    "key file; every key is optional:\n"
    "\n"
    "  [devices]\n"
    "  # device folders to list, separated by \";\"\n"
    "  folders=/srv/phones/anna;/home/me/ipod-copy\n"
    "  # look under /media/USER, /run/media/USER, /media and /mnt (default true)\n"
    "  scan-mounts=false\n"
    "  # list the iPhones, iPads and iPods that usbmuxd reaches (default true)\n"
    "  usb=false\n"
    "  # AFC connections opened to each of them, each copying a file of its own\n"
    "  # at once (1 to 16, default 8)\n"
    "  usb-connections=8\n"
    "\n"
    "  # a simulated device, listed with type \"simulated\" and value \"locked-phone\"\n"
    "  [simulated locked-phone]\n"
    "  # Init's answer: ready (0), failed (1), no-device (3), locked (4) or a number\n"
    "  init-result=locked\n"
    "  # with init-result failed, the device waits for the user to trust the computer\n"
    "  awaiting-trust=false\n"
    "  # its files once open (Init copies the media database to the working folder)\n"
    "  folder=/srv/phones/anna\n"
    "  # DeviceName and Type of its information\n"
    "  name=Anna's iPhone\n"
    "  product-type=iPhone14,2\n"
    "  # milliseconds spent in Init, and per copied 1 MiB chunk\n"
    "  init-delay-ms=0\n"
    "  chunk-delay-ms=0\n"
    "\n"
    "A folder is a device when it holds iPod_Control (iPod) or iTunes_Control\n"
    "(iOS; or DCIM beside PhotoData).\n";

struct What {
  const char* name;
  plist_t (korv::PodDevice::*list)(unsigned, unsigned);
};

const What kLists[] = {
    {"music", &korv::PodDevice::GetMusicList},
    {"movies", &korv::PodDevice::GetMovieList},
    {"tv-shows", &korv::PodDevice::GetTVShowList},
    {"podcasts", &korv::PodDevice::GetPodcastList},
    {"audiobooks", &korv::PodDevice::GetAudiobookList},
    {"books", &korv::PodDevice::GetBookList},
    {"ringtones", &korv::PodDevice::GetRingtoneList},
    {"playlists", &korv::PodDevice::GetPlaylistList},
    {"voice-memos", &korv::PodDevice::GetVoiceMemoList},
    {"camera-roll", &korv::PodDevice::GetCameraRollList},
    {"photos", &korv::PodDevice::GetPhotoList},
};

int Usage(const char* message) {
  fprintf(stderr, "tabferro-dump: %s\nTry 'tabferro-dump --help'.\n", message);
  return 2;
}

bool Known(const std::string& what) {
  if (what == "info" || what == "problems" || what == "all") return true;
  for (const What& list : kLists)
    if (what == list.name) return true;
  return false;
}

std::string String(plist_t dict, const char* key) {
  char* value = nullptr;
  plist_t node = plist_dict_get_item(dict, key);
  if (node && plist_get_node_type(node) == PLIST_STRING) plist_get_string_val(node, &value);
  std::string result = value ? value : "";
  free(value);
  return result;
}

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  std::string result = real ? real : "";
  free(real);
  return result;
}

bool Print(plist_t plist, const std::string& output) {
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(plist, &xml, &length);
  if (!xml) return false;
  bool ok;
  if (output.empty()) {
    ok = fwrite(xml, 1, length, stdout) == length && fflush(stdout) == 0;
  } else {
    ok = g_file_set_contents(output.c_str(), xml, length, nullptr);
  }
  plist_to_xml_free(xml);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool list = false;
  bool quiet = false;
  std::string output;
  const struct option options[] = {
      {"list", no_argument, nullptr, 'l'},
      {"output", required_argument, nullptr, 'o'},
      {"quiet", no_argument, nullptr, 'q'},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  int c;
  while ((c = getopt_long(argc, argv, "lo:qh", options, nullptr)) != -1) {
    switch (c) {
      case 'l':
        list = true;
        break;
      case 'o':
        output = optarg;
        break;
      case 'q':
        quiet = true;
        break;
      case 'h':
        fputs(kUsage, stdout);
        return 0;
      default:
        return Usage("unknown option");
    }
  }
  std::vector<std::string> args(argv + optind, argv + argc);
  if (!list && args.empty()) return Usage("name a device, or ask for --list");
  if (list && !args.empty()) return Usage("--list takes no device");

  korv::DeviceConfig config;
  config.Load();
  if (!quiet)
    for (const std::string& problem : config.problems())
      fprintf(stderr, "problem: %s\n", problem.c_str());

  // Handed back on every way out, after the device.
  const std::unique_ptr<korv::PodDeviceService, decltype(&FreePodDeviceService)> service(
      CreatePodDeviceService(), FreePodDeviceService);
  PlistOwner listed(service->GetDeviceList());
  plist_t devices = listed.get();
  if (list) return Print(devices, output) ? 0 : 1;

  // The device: an entry of the list by value (or by the same folder), else
  // any device folder.
  std::string value = args[0];
  std::string type;
  std::string real = RealPath(value);
  for (uint32_t i = 0; i < plist_array_get_size(devices) && type.empty(); ++i) {
    plist_t entry = plist_array_get_item(devices, i);
    std::string entry_value = String(entry, korv::key::kEntryValue);
    std::string entry_type = String(entry, korv::key::kEntryType);
    if (entry_value == value ||
        (entry_type == korv::entry_type::kPath && !real.empty() && RealPath(entry_value) == real)) {
      type = entry_type;
      value = entry_value;
    }
  }
  listed.reset();
  if (type.empty() && g_file_test(value.c_str(), G_FILE_TEST_IS_DIR))
    type = korv::entry_type::kPath;
  if (type.empty()) {
    fprintf(stderr, "tabferro-dump: no device \"%s\" (see tabferro-dump --list)\n", value.c_str());
    return 2;
  }

  std::vector<std::string> wanted(args.begin() + 1, args.end());
  if (wanted.empty()) wanted.push_back("info");
  for (const std::string& what : wanted) {
    if (!Known(what)) return Usage(("unknown WHAT \"" + what + "\"").c_str());
  }
  bool all = wanted.size() == 1 && wanted[0] == "all";
  if (all) {
    wanted = {"info"};
    for (const What& l : kLists) wanted.push_back(l.name);
    wanted.push_back("problems");
  }

  // Outlives the device, which works in it.
  korv::TempFolder working;
  const auto free_device = [&service](korv::PodDevice* opened) { service->FreeDevice(opened); };
  const std::unique_ptr<korv::PodDevice, decltype(free_device)> device(
      service->CreateDevice(value.c_str(), type.c_str()), free_device);
  if (type != korv::entry_type::kPath) {
    // As the program does: a working folder with a "database" folder in it.
    korv::InitResult result = korv::kInitFailed;
    if (working.Create()) {
      std::string database = working.path() + "/database";
      g_mkdir_with_parents(database.c_str(), 0755);
      result = device->Init(database.c_str());
    }
    if (result != korv::kInitReady) {
      fprintf(stderr, "tabferro-dump: the device did not open: Init answered %d (%s)%s\n", result,
              korv::InitResultTable::Name(result),
              device->AwaitingTrust() ? ", waiting for the user to trust this computer" : "");
      return 3;
    }
  }

  PlistOwner result;
  bool single = wanted.size() == 1;
  if (!single) result.reset(plist_new_dict());
  for (const std::string& what : wanted) {
    plist_t tree = nullptr;
    if (what == "info") {
      tree = device->GetInfo();
    } else if (what == "problems") {
      tree = device->GetProblems();
    } else {
      for (const What& l : kLists)
        if (what == l.name) tree = ((*device).*l.list)(0, 0);
    }
    if (single) {
      result.reset(tree);
    } else if (tree) {
      plist_dict_set_item(result.get(), what.c_str(), tree);  // the dictionary owns it now
    }
  }
  if (!quiet) {
    const PlistOwner problems(device->GetProblems());
    for (uint32_t i = 0; i < plist_array_get_size(problems.get()); ++i) {
      char* text = nullptr;
      plist_get_string_val(plist_array_get_item(problems.get(), i), &text);
      if (text) fprintf(stderr, "problem: %s\n", text);
      free(text);
    }
  }
  if (!result) {
    fprintf(stderr, "tabferro-dump: the device has no %s\n", wanted[0].c_str());
    return 4;
  }
  const int status = Print(result.get(), output) ? 0 : 1;
  if (status) fprintf(stderr, "tabferro-dump: cannot write the output\n");
  return status;
}
