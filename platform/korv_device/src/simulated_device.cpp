#include "simulated_device.h"

#include <glib.h>

#include <chrono>
#include <thread>

#include "folder_file_access.h"
#include "ios_reader.h"
#include "layout_probe.h"

namespace korv {

namespace {

std::unique_ptr<FileAccess> FilesOf(const SimulatedDeviceConfig& config) {
  if (config.folder.empty()) return nullptr;
  return std::unique_ptr<FileAccess>(new FolderFileAccess(config.folder, config.chunk_delay_ms));
}

std::string ProblemOf(const SimulatedDeviceConfig& config) {
  if (config.folder.empty()) return std::string();
  if (!FolderFileAccess(config.folder).ok()) return config.folder + ": no such folder";
  return std::string();
}

}  // namespace

SimulatedDevice::SimulatedDevice(const SimulatedDeviceConfig& config)
    : MediaDevice(FilesOf(config), ProblemOf(config)), config_(config) {
  own_facts_.name = config.name;
  own_facts_.type = config.product_type;
  set_ready(false);
}

InitResult SimulatedDevice::Init(const char* working_dir) {
  if (config_.init_delay_ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(config_.init_delay_ms));
  last_result_ = config_.init_result;
  if (config_.init_result != kInitReady) return config_.init_result;
  // As a device on USB: the media database is read from a copy.
  if (working_dir && *working_dir && files() && LayoutProbe::Detect(*files()) == Layout::kIos) {
    g_mkdir_with_parents(working_dir, 0755);
    IosReader::CopyDatabase(*files(), working_dir);
    set_database_dir(working_dir);
  }
  set_ready(true);
  return kInitReady;
}

bool SimulatedDevice::AwaitingTrust() const {
  return config_.awaiting_trust && last_result_ == kInitFailed;
}

bool SimulatedDevice::TrustDenied() const {
  return config_.trust_denied && last_result_ == kInitFailed;
}

}  // namespace korv
