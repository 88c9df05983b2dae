#include "export/export_failure_reason.h"

#include <wx/intl.h>

#include <cerrno>

wxString ExportFailureReason::DeviceGone() { return _("The device is no longer connected"); }

wxString ExportFailureReason::NoExportFolder() { return _("No export folder is set"); }

namespace {

// The device was pulled out or its connection ended.
bool DeviceGoneError(int error) { return error == ENODEV || error == ENOTCONN; }

}  // namespace

wxString ExportFailureReason::ForBookCopyError(int error) {
  if (DeviceGoneError(error)) return DeviceGone();
  return _("The book could not be copied from the device");
}

wxString ExportFailureReason::BookNotPacked() { return _("The book could not be packed"); }

wxString ExportFailureReason::ForLocalError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return _("The disk is full");
    case EFBIG:
      return _("The file is too large for the disk");
    case EACCES:
    case EPERM:
    case EROFS:
      return _("The export folder cannot be written to");
    case ENAMETOOLONG:
      return _("The name is too long for the disk");
    case ENOTDIR:
    case ENOENT:
      return _("The folder could not be created");
    case ECANCELED:
      return _("The program is closing");
    default:
      return _("The file could not be written to the export folder");
  }
}

wxString ExportFailureReason::ForCopyError(int error) {
  if (DeviceGoneError(error)) return DeviceGone();
  switch (error) {
    case ENOENT:
      return _("The file is no longer on the device");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EROFS:
      return ForLocalError(error);
    default:
      return _("The file could not be read from the device");
  }
}
