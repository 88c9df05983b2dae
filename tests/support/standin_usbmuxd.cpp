#include "standin_usbmuxd.h"

#include <arpa/inet.h>
#include <stdio.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <usbmuxd-proto.h>

#include <algorithm>

#include "standin_afc.h"
#include "standin_lockdown.h"
#include "standin_wire.h"

namespace standin {

namespace {

const uint16_t kLockdownPort = 62078;
const uint16_t kAfcPort = 49160;
const char kSystemBuid[] = "3C8E2A55-6B1D-4F0E-9A7C-2D5B8E1F4A60";
const char kHostId[] = "7D1F0B2C-5E3A-4C69-8B47-1A2E3F4D5C6B";

plist_t Attached(int id, const Device& device) {
  plist_t properties = plist_new_dict();
  plist_dict_set_item(properties, "ConnectionType", plist_new_string(device.connection.c_str()));
  plist_dict_set_item(properties, "DeviceID", plist_new_uint(id));
  plist_dict_set_item(properties, "SerialNumber", plist_new_string(device.udid.c_str()));
  if (device.connection == "Network") {
    const char address[16] = {16, 2, 0, 0, 127, 0, 0, 1};  // an IPv4 sockaddr
    plist_dict_set_item(properties, "NetworkAddress", plist_new_data(address, sizeof address));
  } else {
    plist_dict_set_item(properties, "ProductID", plist_new_uint(0x12a8));
    plist_dict_set_item(properties, "LocationID", plist_new_uint(0x1100000 + id));
  }
  plist_t entry = plist_new_dict();
  plist_dict_set_item(entry, "DeviceID", plist_new_uint(id));
  plist_dict_set_item(entry, "MessageType", plist_new_string("Attached"));
  plist_dict_set_item(entry, "Properties", properties);
  return entry;
}

// What this computer keeps after pairing; without TLS only the host's
// identifier is used.
std::string PairRecord() {
  plist_t record = plist_new_dict();
  plist_dict_set_item(record, "HostID", plist_new_string(kHostId));
  plist_dict_set_item(record, "SystemBUID", plist_new_string(kSystemBuid));
  std::string text = PlistText(record);
  plist_free(record);
  return text;
}

}  // namespace

Usbmuxd::Usbmuxd(const std::string& socket_path) {
  listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
  unlink(socket_path.c_str());
  ready_ = listener_ >= 0 &&
           bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           listen(listener_, 16) == 0;
  if (ready_) acceptor_ = std::thread([this] { Accept(); });
}

Usbmuxd::~Usbmuxd() {
  stop_ = true;
  shutdown(listener_, SHUT_RDWR);
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> servers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    gone_.notify_all();
    for (int client : clients_) shutdown(client, SHUT_RDWR);
    servers.swap(servers_);
  }
  for (std::thread& server : servers) server.join();
  if (listener_ >= 0) close(listener_);
}

int Usbmuxd::Attach(const Device& device) {
  std::lock_guard<std::mutex> lock(mutex_);
  int id = next_id_++;
  devices_[id].device = device;
  devices_[id].link = std::make_shared<Link>(device.bandwidth);
  return id;
}

void Usbmuxd::Unplug(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = devices_.find(id);
  if (found == devices_.end()) return;
  found->second.gone = true;
  for (int connection : found->second.connections) shutdown(connection, SHUT_RDWR);
  gone_.notify_all();
}

void Usbmuxd::FaultAfter(int id, uint64_t bytes, Fault fault) {
  std::lock_guard<std::mutex> lock(mutex_);
  Plugged& plugged = devices_[id];
  plugged.device.fault_after = plugged.sent + bytes;
  plugged.device.fault = fault;
}

bool Usbmuxd::Sent(int id, uint64_t bytes) {
  file_bytes_sent_ += bytes;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    Plugged& plugged = devices_[id];
    if (plugged.gone) return false;
    plugged.sent += bytes;
    const Device& device = plugged.device;
    if (device.fault_after == 0 || plugged.sent < device.fault_after) return true;
    if (device.fault == Fault::kStall) {
      gone_.wait(lock, [&] { return plugged.gone || stop_; });
      return false;
    }
  }
  Unplug(id);
  return false;
}

void Usbmuxd::Accept() {
  for (;;) {
    int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0 || stop_) {
      if (client >= 0) close(client);
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    clients_.push_back(client);
    servers_.emplace_back([this, client] { Serve(client); });
  }
}

void Usbmuxd::Serve(int client) {
  for (;;) {
    usbmuxd_header header;
    if (!ReadAll(client, &header, sizeof header) || header.length < sizeof header ||
        header.length > (1u << 20) || header.message != MESSAGE_PLIST)
      break;
    std::string body(header.length - sizeof header, '\0');
    if (!ReadAll(client, &body[0], body.size())) break;
    plist_t request = ParsePlist(body);
    bool more = Answer(client, header.tag, request);
    if (request) plist_free(request);
    if (!more) break;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
  for (auto& device : devices_) {
    std::vector<int>& connections = device.second.connections;
    connections.erase(std::remove(connections.begin(), connections.end(), client),
                      connections.end());
  }
  close(client);
}

bool Usbmuxd::Reply(int client, uint32_t tag, plist_t reply) {
  std::string text = PlistText(reply);
  plist_free(reply);
  usbmuxd_header header = {static_cast<uint32_t>(sizeof header + text.size()), 1, MESSAGE_PLIST,
                           tag};
  return WriteAll(client, &header, sizeof header) && WriteAll(client, text.data(), text.size());
}

bool Usbmuxd::Result(int client, uint32_t tag, int number) {
  plist_t reply = plist_new_dict();
  plist_dict_set_item(reply, "MessageType", plist_new_string("Result"));
  plist_dict_set_item(reply, "Number", plist_new_uint(number));
  return Reply(client, tag, reply);
}

bool Usbmuxd::Answer(int client, uint32_t tag, plist_t request) {
  std::string type = StringItem(request, "MessageType");
  if (type == "ListDevices") {
    plist_t list = plist_new_array();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const auto& device : devices_)
        if (!device.second.gone)
          plist_array_append_item(list, Attached(device.first, device.second.device));
    }
    plist_t reply = plist_new_dict();
    plist_dict_set_item(reply, "DeviceList", list);
    return Reply(client, tag, reply);
  }
  if (type == "ReadBUID") {
    plist_t reply = plist_new_dict();
    plist_dict_set_item(reply, "BUID", plist_new_string(kSystemBuid));
    return Reply(client, tag, reply);
  }
  if (type == "ReadPairRecord") {
    std::string udid = StringItem(request, "PairRecordID");
    bool paired = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const auto& device : devices_)
        paired |= device.second.device.udid == udid && device.second.device.paired;
    }
    if (!paired) return Result(client, tag, RESULT_BADDEV);
    std::string record = PairRecord();
    plist_t reply = plist_new_dict();
    plist_dict_set_item(reply, "PairRecordData", plist_new_data(record.data(), record.size()));
    return Reply(client, tag, reply);
  }
  if (type == "Connect") {
    int id = static_cast<int>(UintItem(request, "DeviceID"));
    uint16_t port = ntohs(static_cast<uint16_t>(UintItem(request, "PortNumber")));
    bool known = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = devices_.find(id);
      known = found != devices_.end() && !found->second.gone &&
              found->second.device.connection == "USB" &&
              (port == kLockdownPort || (port == kAfcPort && !found->second.device.folder.empty()));
      if (known) found->second.connections.push_back(client);
    }
    if (!known) {
      Result(client, tag, RESULT_CONNREFUSED);
      return false;
    }
    if (Result(client, tag, RESULT_OK)) Tunnel(client, id, port);
    return false;
  }
  // Pairing is answered by the device itself; Listen is not offered.
  return Result(
      client, tag,
      type == "SavePairRecord" || type == "DeletePairRecord" ? RESULT_OK : RESULT_BADCOMMAND);
}

void Usbmuxd::Tunnel(int client, int id, uint16_t port) {
  Device device;
  std::shared_ptr<Link> link;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    device = devices_[id].device;
    link = devices_[id].link;
  }
  if (port == kLockdownPort) {
    Lockdown(client, device, kAfcPort, *link).Serve();
  } else {
    Afc(
        client, device.folder, device.answer_delay_us, device.read_caps, *link,
        [this, id](uint64_t bytes) { return Sent(id, bytes); },
        [this](const std::string& path, uint64_t bytes) {
          std::lock_guard<std::mutex> lock(mutex_);
          FileReads& reads = file_reads_[path];
          reads.opens += bytes == 0 ? 1 : 0;
          reads.bytes += bytes;
        },
        afc_requests_, most_afc_requests_)
        .Serve();
  }
}

}  // namespace standin
