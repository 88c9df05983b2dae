// The library's two entry points.
#include <korv_device/korv_device.h>

#include "korv_device_service.h"

korv::PodDeviceService* CreatePodDeviceService(void) { return new korv::KorvDeviceService; }

void FreePodDeviceService(korv::PodDeviceService* service) { delete service; }
