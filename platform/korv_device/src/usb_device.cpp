#include "usb_device.h"

#include <glib.h>

#include "afc_file_access.h"
#include "ios_reader.h"
#include "usb_connection.h"

namespace korv {

UsbDevice::UsbDevice(const std::string& udid, bool prefer_network, int connections)
    : MediaDevice(nullptr, std::string()),
      udid_(udid),
      prefer_network_(prefer_network),
      connections_(connections) {
  set_ready(false);
}

InitResult UsbDevice::Refuse(InitResult result, const std::string& text) {
  set_open_problem(text);
  return result;
}

InitResult UsbDevice::Init(const char* working_dir) {
  std::lock_guard<std::mutex> lock(init_mutex_);
  // Once a connection is made, the device keeps it and its first answer:
  // another thread may already be copying through it.
  if (files()) return opened_result_;
  std::unique_ptr<UsbConnection> connection;
  UsbError error = UsbConnection::Open(udid_, prefer_network_, connections_, &connection);
  awaiting_trust_ = error.awaiting_trust;
  trust_denied_ = error.trust_denied;
  if (!connection) return Refuse(error.init_result, error.message);

  own_facts_ = connection->facts();
  AfcFileAccess* afc = new AfcFileAccess(std::move(connection));
  set_files(std::unique_ptr<FileAccess>(afc));
  if (working_dir && *working_dir) {
    g_mkdir_with_parents(working_dir, 0700);
    // A device without a media database still has pictures and books: the
    // reader reports the database as missing.
    IosReader::CopyDatabase(*afc, working_dir);
    set_database_dir(working_dir);
  }
  set_ready(true);
  ReadLists();
  if (afc->lost()) {
    // Pulled out while being read: what was read is not the device's.
    set_ready(false);
    opened_result_ = kInitNoDevice;
    return Refuse(kInitNoDevice, "the connection to the device was lost while it was read");
  }
  opened_result_ = kInitReady;
  return kInitReady;
}

}  // namespace korv
