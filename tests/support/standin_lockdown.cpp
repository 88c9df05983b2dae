#include "standin_lockdown.h"

#include <arpa/inet.h>

#include "standin_wire.h"

namespace standin {

namespace {

// A public key in the form lockdownd gives it; the handshake builds this
// computer's pair record around it before asking the device to pair.
const char kDevicePublicKey[] =
    "-----BEGIN RSA PUBLIC KEY-----\n"
    "MIIBCgKCAQEAlimyZu4yD3L815tXyCA+Z2tnQk1Qn9jhiSWgPWoi3csBYCMkBeiw\n"
    "bGOGwezxe0syoZQyZUmc00ibijgv3hEFyvF7rdMd4TCupBdHr7e3dG5rUVGUZo88\n"
    "1muSjHsFONUekII+eTIE3Lwx4k4lBbWX32StsgbFJyHshchNy2UcoVEAU/Eslbip\n"
    "O7evXZ4AUDaL8YiPael57rlMgToNfXSNyaO1kciEe505CQyGap16eh21M3LR3pH8\n"
    "RRQ0JyA4xvoyoEZwC4i7v20vl0j8SsPL8/0046SFLjRvMw7Mcwzhs3tcvV1bk+EI\n"
    "qhuLvh1DKcQJSYavZtivWwbFWj2dYeH6dwIDAQAB\n"
    "-----END RSA PUBLIC KEY-----\n";

void SetString(plist_t dict, const char* key, const std::string& value) {
  plist_dict_set_item(dict, key, plist_new_string(value.c_str()));
}

}  // namespace

void Lockdown::Serve() {
  for (;;) {
    uint32_t length = 0;
    if (!ReadAll(fd_, &length, sizeof length)) return;
    length = ntohl(length);
    if (length == 0 || length > (1u << 24)) return;
    std::string body(length, '\0');
    if (!ReadAll(fd_, &body[0], length)) return;
    plist_t message = ParsePlist(body);
    std::string request = StringItem(message, "Request");
    plist_t reply = Answer(request, message);
    if (message) plist_free(message);
    std::string text = PlistText(reply);
    plist_free(reply);
    uint32_t out = htonl(static_cast<uint32_t>(text.size()));
    link_.Carry(sizeof out + text.size());
    if (!WriteAll(fd_, &out, sizeof out) || !WriteAll(fd_, text.data(), text.size())) return;
    if (request == "Goodbye") return;
  }
}

plist_t Lockdown::Values(const std::string& domain) const {
  plist_t values = plist_new_dict();
  if (domain == "com.apple.disk_usage") {
    plist_dict_set_item(values, "TotalDataCapacity", plist_new_uint(device_.capacity));
    plist_dict_set_item(values, "TotalDataAvailable", plist_new_uint(device_.available));
    plist_dict_set_item(values, "TotalDiskCapacity",
                        plist_new_uint(device_.capacity + 4000000000ull));
  } else if (domain.empty()) {
    SetString(values, "DeviceName", device_.name);
    SetString(values, "ProductType", device_.product_type);
    SetString(values, "ProductVersion", device_.version);
    SetString(values, "SerialNumber", device_.serial);
    SetString(values, "UniqueDeviceID", device_.udid);
    SetString(values, "DeviceClass",
              device_.product_type.compare(0, 4, "iPad") == 0 ? "iPad" : "iPhone");
    SetString(values, "WiFiAddress", "a4:83:e7:00:00:01");
    plist_dict_set_item(values, "DevicePublicKey",
                        plist_new_data(kDevicePublicKey, sizeof kDevicePublicKey - 1));
  }
  return values;
}

plist_t Lockdown::Answer(const std::string& request, plist_t message) {
  plist_t reply = plist_new_dict();
  SetString(reply, "Request", request);
  std::string error;
  if (request == "QueryType") {
    SetString(reply, "Type", "com.apple.mobile.lockdown");
  } else if (request == "GetValue") {
    plist_t values = Values(StringItem(message, "Domain"));
    std::string key = StringItem(message, "Key");
    plist_t value = key.empty() ? values : plist_dict_get_item(values, key.c_str());
    if (value)
      plist_dict_set_item(reply, "Value", plist_copy(value));
    else
      error = "MissingValue";
    plist_free(values);
  } else if (request == "Pair") {
    error = device_.pair_error;
  } else if (request == "StartSession") {
    error = !device_.paired ? "InvalidHostID" : device_.session_error;
    session_ = error.empty();
    if (session_) {
      SetString(reply, "SessionID", "5A1C0DE5-0000-4000-8000-000000000001");
      plist_dict_set_item(reply, "EnableSessionSSL", plist_new_bool(0));
    }
  } else if (request == "StartService") {
    std::string service = StringItem(message, "Service");
    if (!session_) {
      error = "NoRunningSession";
    } else if (service != "com.apple.afc" || device_.folder.empty()) {
      error = "InvalidService";
    } else {
      SetString(reply, "Service", service);
      plist_dict_set_item(reply, "Port", plist_new_uint(afc_port_));
      plist_dict_set_item(reply, "EnableServiceSSL", plist_new_bool(0));
    }
  } else if (request == "StopSession") {
    session_ = false;
  } else if (request != "ValidatePair" && request != "Goodbye") {
    error = "InvalidRequest";
  }
  if (!error.empty()) SetString(reply, "Error", error);
  return reply;
}

}  // namespace standin
