#include "window/tick_commands.h"

#include "window/command_id.h"
#include "window/device_content_view.h"
#include "window/picture_icon_view.h"
#include "window/right_pane.h"
#include "window/window_registry.h"

void TickCommands::Apply(int command) {
  WindowRegistry& windows = WindowRegistry::Get();
  if (!windows.ContentViewShown()) return;
  DeviceContentView* content = windows.device_content_view_;
  RightPane* pane = windows.right_pane_;
  wxDataViewCtrl* list = pane->KTIsShown(kPublicView)           ? windows.public_list_
                         : pane->KTIsShown(kCameraRollListView) ? windows.camera_roll_list_view_
                         : pane->KTIsShown(kPhotoListView)      ? windows.photo_list_view_
                                                                : nullptr;
  if (list) {
    if (command == kInverseCheckedId) {
      content->KTInverseChecked(list, 0);
    } else {
      content->KTCheckAll(list, 0, command == kCheckAllId);
    }
    return;
  }
  PictureIconView* icons = pane->KTIsShown(kCameraRollIconView) ? windows.camera_roll_icon_view_
                           : pane->KTIsShown(kPhotoIconView)    ? windows.photo_icon_view_
                                                                : nullptr;
  if (!icons) return;
  // In the icon views selection plays the part of the tick.
  for (long i = 0; i < icons->GetItemCount(); ++i) {
    const bool select = command == kCheckAllId       ? true
                        : command == kClearCheckedId ? false
                                                     : !icons->IsSelected(i);
    icons->Select(i, select);
  }
}
