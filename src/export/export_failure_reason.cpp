#include "export/export_failure_reason.h"

#include <wx/intl.h>

#include <cerrno>

wxString ExportFailureReason::DeviceGone() { return _("The device is no longer connected"); }

wxString ExportFailureReason::NoExportFolder() { return _("No export folder is set"); }

namespace {

// The device was pulled out or its connection ended.
bool DeviceGoneError(int error) { return error == ENODEV || error == ENOTCONN; }

// Still connected, but it stopped answering.
wxString DeviceSilent() { return _("The device stopped answering"); }

// Errors only writing on this computer gives.
bool LocalOnlyError(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EROFS;
}

}  // namespace

wxString ExportFailureReason::ForBookCopyError(int error) {
  if (DeviceGoneError(error)) return DeviceGone();
  if (error == ETIMEDOUT) return DeviceSilent();
  if (LocalOnlyError(error)) return ForLocalError(error);
  return _("The book could not be copied from the device");
}

wxString ExportFailureReason::FolderRemoved() {
  return _("The folder being written to was removed");
}

wxString ExportFailureReason::ShortCopy() {
  return _("Only part of the file could be copied from the device");
}

wxString ExportFailureReason::ChangedWhileCopied() {
  return _("The file changed on the device while it was copied");
}

wxString ExportFailureReason::CopyDiffers() {
  return _("The copy does not match the file on the device");
}

wxString ExportFailureReason::TagsNotSaved() {
  return _("The library's tags could not be written into the copy");
}

wxString ExportFailureReason::BookNotPacked() { return _("The book could not be packed"); }

wxString ExportFailureReason::UnreadableBookFile(const wxString& name) {
  return wxString::Format(_("The book's file \"%s\" cannot be read from the device"), name);
}

wxString ExportFailureReason::NameRefused(const wxString& name) {
  return wxString::Format(_("The disk does not accept the file name \"%s\""), name);
}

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
  if (error == ETIMEDOUT) return DeviceSilent();
  if (LocalOnlyError(error)) return ForLocalError(error);
  if (error == ENOENT) return _("The file is no longer on the device");
  return _("The file could not be read from the device");
}
