#include "workers/do_detect_device.h"

#include <korv_device/plist_keys.h>
#include <wx/intl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/my_event.h"
#include "base/plist_holder.h"
#include "base/plist_value.h"
#include "media/current_device_list.h"
#include "media/device_opener.h"
#include "media/sample_device.h"
#include "workers/app_data.h"

wxString DoDetectDevice::MessageFor(const wxString& failure, int listed) {
  wxString message = failure.empty() ? wxString() : wxGetTranslation(failure);
  if (listed > CurrentDeviceList::kCapacity) {
    if (!message.empty()) message += "\n\n";
    message += wxString::Format(_("%d devices are attached; only the first %d are shown."), listed,
                                CurrentDeviceList::kCapacity);
  }
  return message;
}

wxThread::ExitCode DoDetectDevice::Entry() {
  AppData::camera_roll_pictures_.Retire();
  AppData::photo_pictures_.Retire();
  // The dates of the devices listed before are no longer wanted; the
  // reader lets those devices go.
  AppData::picture_date_reader_.Stop();

  wxString error;
  Devices found = std::make_shared<std::vector<DeviceContext>>();
  std::vector<PictureDateReader::Job> date_jobs;
  const PlistHolder listed_entries(AppData::device_service_.GetDeviceList());
  plist_t entries = listed_entries.get();
  const int listed = static_cast<int>(PlistValue::Size(entries));
  // Ten devices are listed; the rest are left out and the user told.
  found->resize(static_cast<size_t>(std::min(listed, CurrentDeviceList::kCapacity)));
  for (size_t i = 0; i < found->size(); ++i) {
    plist_t entry = PlistValue::At(entries, static_cast<uint32_t>(i));
    DeviceContext& context = (*found)[i];
    context.type = PlistValue::String(entry, korv::key::kEntryType);
    context.value = PlistValue::String(entry, korv::key::kEntryValue);
    context.device = AppData::device_service_.CreateSharedDevice(context.value.utf8_str(),
                                                                 context.type.utf8_str());
    context.connected = true;
    // The tree is shown first; the pictures' dates follow.
    if (context.device) context.device->LeavePictureDatesForLater();
    if (DeviceOpener::DoInitDevice(&context, &error) != korv::kInitReady) continue;
    DeviceOpener::ReadInfoAndLists(context);
    if (context.camera_roll_list || context.photo_list) {
      context.picture_dates = std::make_shared<PictureDates>();
      date_jobs.push_back({context.device, context.picture_dates});
    }
    if (SampleDevice::IsSample(context.value)) SampleDevice::MarkAsSample(context);
  }

  AppData::picture_date_reader_.Start(std::move(date_jobs), target_);

  wxThreadEvent* done = new wxThreadEvent(wxEVT_THREAD, kDetectDeviceCompletedId);
  done->SetString(error);
  done->SetInt(listed);
  done->SetPayload(found);
  wxQueueEvent(target_, done);
  return 0;
}
