// usbmuxd-standin: an iOS device on a cable, for trying the program and
// tabferro-cli without one. Serves device folders (written by
// tabferro-fixture) as phones on USB until stopped.
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "standin_usbmuxd.h"

namespace {

const char kUsage[] =
    "Usage: usbmuxd-standin --socket PATH DEVICE...\n"
    "\n"
    "Plays usbmuxd on the socket PATH with a phone on USB for each DEVICE,\n"
    "until stopped (Ctrl-C), then prints the bytes of files it sent.\n"
    "Point programs at it with\n"
    "  USBMUXD_SOCKET_ADDRESS=UNIX:PATH\n"
    "\n"
    "DEVICE is a device folder, optionally followed by settings:\n"
    "  FOLDER[,udid=ID][,locked][,untrusted][,denied][,unplug-after=BYTES]\n"
    "        [,stall-after=BYTES][,latency-us=MICROSECONDS][,read-caps=BYTES:...]\n"
    "        [,bandwidth=BYTES_PER_SECOND]\n"
    "  locked        the device answers that it is locked with a passcode\n"
    "  untrusted     this computer has no pair record: the device waits for Trust\n"
    "  denied        as untrusted, but Don't Trust was tapped\n"
    "  unplug-after  the device is pulled out after sending this many bytes\n"
    "  stall-after   the device stops answering after sending this many bytes\n"
    "  latency-us    every AFC answer waits this long (a round trip over USB)\n"
    "  read-caps     each answer to a file read holds at most the next of these\n"
    "                sizes in turn (read-caps=100000:4099), however much was asked\n"
    "  bandwidth     everything the device sends, on all its connections together,\n"
    "                passes at most this many bytes a second, as over a cable\n"
    "                (USB 2.0 carries about 35000000)\n"
    "Name, type, version, serial and space come from the folder's\n"
    "iTunes_Control/Device/DeviceInfo.plist where it has them.\n";

bool ParseDevice(const std::string& text, int index, standin::Device* device) {
  size_t comma = text.find(',');
  device->folder = text.substr(0, comma);
  device->udid = "00008030-0000000000000" + std::to_string(100 + index);
  device->TakeFactsFromFolder();
  while (comma != std::string::npos) {
    size_t next = text.find(',', comma + 1);
    std::string setting =
        text.substr(comma + 1, next == std::string::npos ? next : next - comma - 1);
    comma = next;
    if (setting.compare(0, 5, "udid=") == 0) {
      device->udid = setting.substr(5);
    } else if (setting == "locked") {
      device->session_error = "PasswordProtected";
    } else if (setting == "untrusted" || setting == "denied") {
      device->paired = false;
      device->pair_error =
          setting == "denied" ? "UserDeniedPairing" : "PairingDialogResponsePending";
    } else if (setting.compare(0, 13, "unplug-after=") == 0 ||
               setting.compare(0, 12, "stall-after=") == 0) {
      device->fault = setting[0] == 's' ? standin::Fault::kStall : standin::Fault::kUnplug;
      device->fault_after = strtoull(setting.c_str() + setting.find('=') + 1, nullptr, 10);
    } else if (setting.compare(0, 10, "read-caps=") == 0) {
      for (const char* at = setting.c_str() + 10; *at;) {
        char* end = nullptr;
        const unsigned long cap = strtoul(at, &end, 10);
        if (end == at || cap == 0 || (*end && *end != ':')) {
          fprintf(stderr, "usbmuxd-standin: bad read-caps \"%s\"\n", setting.c_str());
          return false;
        }
        device->read_caps.push_back(static_cast<uint32_t>(cap));
        at = *end ? end + 1 : end;
      }
    } else if (setting.compare(0, 10, "bandwidth=") == 0) {
      char* end = nullptr;
      device->bandwidth = strtoull(setting.c_str() + 10, &end, 10);
      if (*end || device->bandwidth == 0) {
        fprintf(stderr, "usbmuxd-standin: bad bandwidth \"%s\"\n", setting.c_str());
        return false;
      }
    } else if (setting.compare(0, 11, "latency-us=") == 0) {
      device->answer_delay_us = static_cast<uint32_t>(strtoul(setting.c_str() + 11, nullptr, 10));
    } else {
      fprintf(stderr, "usbmuxd-standin: unknown setting \"%s\"\n", setting.c_str());
      return false;
    }
  }
  return !device->folder.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::string socket_path;
  std::vector<standin::Device> devices;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--socket") == 0 && i + 1 < argc) {
      socket_path = argv[++i];
    } else if (strcmp(argv[i], "--help") == 0) {
      fputs(kUsage, stdout);
      return 0;
    } else {
      standin::Device device;
      if (!ParseDevice(argv[i], static_cast<int>(devices.size()), &device)) return 2;
      devices.push_back(device);
    }
  }
  if (socket_path.empty() || devices.empty()) {
    fputs(kUsage, stderr);
    return 2;
  }
  // Stopped by a signal taken here, not in a handler, so the stand-in
  // closes its connections on the way out.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  standin::Usbmuxd usbmuxd(socket_path);
  if (!usbmuxd.ready()) {
    fprintf(stderr, "usbmuxd-standin: cannot listen on %s\n", socket_path.c_str());
    return 1;
  }
  for (const standin::Device& device : devices) {
    usbmuxd.Attach(device);
    printf("%s: %s (%s)\n", device.udid.c_str(), device.name.c_str(), device.folder.c_str());
  }
  fflush(stdout);
  int signal_number = 0;
  sigwait(&stop, &signal_number);
  // What a benchmark divides by the pictures or songs it read.
  printf("file bytes sent: %llu\n", static_cast<unsigned long long>(usbmuxd.file_bytes_sent()));
  return 0;
}
