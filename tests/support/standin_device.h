// One iOS device as the stand-in usbmuxd plays it: a folder as its media
// partition, what lockdownd tells of it, and how it misbehaves.
#ifndef TABFERRO_TESTS_STANDIN_DEVICE_H
#define TABFERRO_TESTS_STANDIN_DEVICE_H

#include <stdint.h>

#include <string>
#include <vector>

namespace standin {

// What a device does once it has sent the bytes it was given.
enum class Fault {
  kUnplug,  // pulled out: listed no more, every connection cut
  kStall,   // stops answering and keeps its connections
};

struct Device {
  std::string udid = "00008030-001A2B3C4D5E6F70";
  std::string connection = "USB";  // or "Network": listed only
  // Served through AFC; empty: the device has no AFC service.
  std::string folder;

  std::string name = "Stand-in iPhone";
  std::string product_type = "iPhone12,1";
  std::string version = "17.4.1";
  std::string serial = "F2LXK0QZN72Q";
  uint64_t capacity = 64000000000ull;
  uint64_t available = 21000000000ull;

  // This computer holds a pair record for it; without one the handshake
  // pairs, and the device answers pair_error (empty: it pairs).
  bool paired = true;
  std::string pair_error = "PairingDialogResponsePending";
  // lockdownd's answer to StartSession, e.g. "PasswordProtected".
  std::string session_error;
  // Every AFC answer waits this long, as a round trip over USB does.
  uint32_t answer_delay_us = 0;
  // Everything the device sends, on all its connections together, passes
  // at most this many bytes a second, as over a USB cable (0: no limit).
  uint64_t bandwidth = 0;
  // Each answer to a file read holds at most the next of these sizes, in
  // turn, however much was asked for: a device may answer short (empty:
  // what was asked).
  std::vector<uint32_t> read_caps;
  // Fails once AFC has sent this many bytes of files; 0: never.
  uint64_t fault_after = 0;
  Fault fault = Fault::kUnplug;

  // Name, type, version, serial and space from the folder's
  // iTunes_Control/Device/DeviceInfo.plist where it has them.
  void TakeFactsFromFolder();
};

}  // namespace standin

#endif
