#include "usb_error_table.h"

#include <errno.h>
#include <korv_device/korv_device.h>
#include <libimobiledevice/afc.h>
#include <libimobiledevice/libimobiledevice.h>
#include <libimobiledevice/lockdown.h>

namespace korv {

namespace {

enum Flags { kNone = 0, kTrust = 1, kLost = 2, kDenied = 4 };

struct Row {
  int code;
  InitResult init_result;
  int error_number;
  int flags;
  const char* text;
};

// A device that went away answers "no device"; one that waits for the user
// (passcode, Trust) says so; everything else is a plain failure.
const Row kDeviceRows[] = {
    {IDEVICE_E_SUCCESS, kInitReady, 0, kNone, "no error"},
    {IDEVICE_E_INVALID_ARG, kInitFailed, EINVAL, kNone, "invalid argument"},
    {IDEVICE_E_UNKNOWN_ERROR, kInitFailed, EIO, kNone, "unknown error"},
    {IDEVICE_E_NO_DEVICE, kInitNoDevice, ENODEV, kLost, "the device is not connected"},
    {IDEVICE_E_NOT_ENOUGH_DATA, kInitNoDevice, EIO, kLost, "the connection ended early"},
    {IDEVICE_E_SSL_ERROR, kInitFailed, EIO, kLost, "the secure connection failed"},
    {IDEVICE_E_TIMEOUT, kInitFailed, ETIMEDOUT, kLost, "the device did not answer in time"},
};

const Row kLockdownRows[] = {
    {LOCKDOWN_E_SUCCESS, kInitReady, 0, kNone, "no error"},
    {LOCKDOWN_E_INVALID_ARG, kInitFailed, EINVAL, kNone, "invalid argument"},
    {LOCKDOWN_E_INVALID_CONF, kInitFailed, EIO, kNone, "this computer's pairing data is not valid"},
    {LOCKDOWN_E_PLIST_ERROR, kInitFailed, EIO, kNone, "the device's answer cannot be read"},
    // Pairing failed: the device is not trusted and not asking either.
    {LOCKDOWN_E_PAIRING_FAILED, kInitFailed, EACCES, kNone, "pairing with this computer failed"},
    {LOCKDOWN_E_SSL_ERROR, kInitFailed, EIO, kNone, "the secure session failed"},
    {LOCKDOWN_E_DICT_ERROR, kInitFailed, EIO, kNone, "the device's answer cannot be read"},
    {LOCKDOWN_E_RECEIVE_TIMEOUT, kInitFailed, ETIMEDOUT, kLost,
     "the device did not answer in time"},
    {LOCKDOWN_E_MUX_ERROR, kInitNoDevice, ENODEV, kLost, "the connection to the device was lost"},
    {LOCKDOWN_E_NO_RUNNING_SESSION, kInitFailed, EIO, kNone, "no session with the device is open"},
    {LOCKDOWN_E_INVALID_RESPONSE, kInitFailed, EIO, kNone, "the device gave an unexpected answer"},
    {LOCKDOWN_E_MISSING_KEY, kInitFailed, EIO, kNone, "the device does not have that value"},
    {LOCKDOWN_E_MISSING_VALUE, kInitFailed, EIO, kNone, "the device does not have that value"},
    {LOCKDOWN_E_GET_PROHIBITED, kInitFailed, EACCES, kNone, "the device does not give that value"},
    {LOCKDOWN_E_SET_PROHIBITED, kInitFailed, EACCES, kNone,
     "the device does not allow that change"},
    {LOCKDOWN_E_REMOVE_PROHIBITED, kInitFailed, EACCES, kNone,
     "the device does not allow that removal"},
    {LOCKDOWN_E_IMMUTABLE_VALUE, kInitFailed, EACCES, kNone, "the value cannot be changed"},
    {LOCKDOWN_E_PASSWORD_PROTECTED, kInitLocked, EACCES, kNone,
     "the device is locked with a passcode"},
    // "Don't Trust" was tapped: the device asks again only when plugged in
    // again, so this is no wait for the user.
    {LOCKDOWN_E_USER_DENIED_PAIRING, kInitFailed, EACCES, kDenied,
     "this computer was not trusted on the device (plug it in again to be asked again)"},
    {LOCKDOWN_E_PAIRING_DIALOG_RESPONSE_PENDING, kInitFailed, EACCES, kTrust,
     "the device is waiting for the user to tap Trust"},
    {LOCKDOWN_E_MISSING_HOST_ID, kInitFailed, EACCES, kNone,
     "the device does not know this computer"},
    {LOCKDOWN_E_INVALID_HOST_ID, kInitFailed, EACCES, kNone,
     "the device does not know this computer"},
    {LOCKDOWN_E_SESSION_ACTIVE, kInitFailed, EBUSY, kNone,
     "a session with the device is already open"},
    {LOCKDOWN_E_SESSION_INACTIVE, kInitFailed, EIO, kNone, "no session with the device is open"},
    {LOCKDOWN_E_MISSING_SESSION_ID, kInitFailed, EIO, kNone,
     "the session with the device is not valid"},
    {LOCKDOWN_E_INVALID_SESSION_ID, kInitFailed, EIO, kNone,
     "the session with the device is not valid"},
    {LOCKDOWN_E_MISSING_SERVICE, kInitFailed, ENOSYS, kNone, "the device has no such service"},
    {LOCKDOWN_E_INVALID_SERVICE, kInitFailed, ENOSYS, kNone,
     "the device does not know the service"},
    {LOCKDOWN_E_SERVICE_LIMIT, kInitFailed, EBUSY, kNone, "the device runs too many services"},
    {LOCKDOWN_E_MISSING_PAIR_RECORD, kInitFailed, EACCES, kNone,
     "this computer has no pairing record for the device"},
    {LOCKDOWN_E_SAVE_PAIR_RECORD_FAILED, kInitFailed, EIO, kNone,
     "the pairing record cannot be saved (is usbmuxd running?)"},
    {LOCKDOWN_E_INVALID_PAIR_RECORD, kInitFailed, EACCES, kNone, "the pairing record is not valid"},
    {LOCKDOWN_E_INVALID_ACTIVATION_RECORD, kInitFailed, EACCES, kNone,
     "the device is not activated"},
    {LOCKDOWN_E_MISSING_ACTIVATION_RECORD, kInitFailed, EACCES, kNone,
     "the device is not activated"},
    {LOCKDOWN_E_SERVICE_PROHIBITED, kInitFailed, EACCES, kNone,
     "the device does not allow the service"},
    // Not unlocked once since it was started: the passcode opens it.
    {LOCKDOWN_E_ESCROW_LOCKED, kInitLocked, EACCES, kNone,
     "the device is locked: unlock it once after starting it"},
    {LOCKDOWN_E_PAIRING_PROHIBITED_OVER_THIS_CONNECTION, kInitFailed, EACCES, kNone,
     "the device pairs only over a cable"},
    {LOCKDOWN_E_FMIP_PROTECTED, kInitFailed, EACCES, kNone, "Find My protects the device"},
    {LOCKDOWN_E_MC_PROTECTED, kInitFailed, EACCES, kNone,
     "a management profile protects the device"},
    {LOCKDOWN_E_MC_CHALLENGE_REQUIRED, kInitFailed, EACCES, kNone,
     "a management profile asks for a challenge"},
    {LOCKDOWN_E_UNKNOWN_ERROR, kInitFailed, EIO, kNone, "unknown error"},
};

// An AFC error after Init is a failed file operation; during Init (copying
// the media database) a lost connection means the device went away. Errors
// that leave the stream of answers out of step end the connection too.
const Row kAfcRows[] = {
    {AFC_E_SUCCESS, kInitReady, 0, kNone, "no error"},
    {AFC_E_UNKNOWN_ERROR, kInitFailed, EIO, kNone, "unknown error"},
    {AFC_E_OP_HEADER_INVALID, kInitNoDevice, EIO, kLost, "the device's answer is damaged"},
    {AFC_E_NO_RESOURCES, kInitFailed, EAGAIN, kNone, "the device has no resources left"},
    {AFC_E_READ_ERROR, kInitFailed, EIO, kNone, "read error on the device"},
    {AFC_E_WRITE_ERROR, kInitFailed, EIO, kNone, "write error on the device"},
    {AFC_E_UNKNOWN_PACKET_TYPE, kInitNoDevice, EIO, kLost,
     "the device's answer is of an unknown kind"},
    {AFC_E_INVALID_ARG, kInitFailed, EINVAL, kNone, "invalid argument"},
    {AFC_E_OBJECT_NOT_FOUND, kInitFailed, ENOENT, kNone, "not on the device"},
    {AFC_E_OBJECT_IS_DIR, kInitFailed, EISDIR, kNone, "a folder, not a file"},
    {AFC_E_PERM_DENIED, kInitFailed, EACCES, kNone, "permission denied"},
    {AFC_E_SERVICE_NOT_CONNECTED, kInitNoDevice, ENOTCONN, kLost,
     "the file service is not connected"},
    {AFC_E_OP_TIMEOUT, kInitFailed, ETIMEDOUT, kNone, "the device did not answer in time"},
    {AFC_E_TOO_MUCH_DATA, kInitFailed, EIO, kNone, "too much data"},
    {AFC_E_END_OF_DATA, kInitFailed, EIO, kNone, "end of data"},
    {AFC_E_OP_NOT_SUPPORTED, kInitFailed, ENOTSUP, kNone, "not supported by the device"},
    {AFC_E_OBJECT_EXISTS, kInitFailed, EEXIST, kNone, "already on the device"},
    {AFC_E_OBJECT_BUSY, kInitFailed, EBUSY, kNone, "in use on the device"},
    // Only writes fill a device, and this library never writes: not the
    // local disk's ENOSPC, which would blame the export folder.
    {AFC_E_NO_SPACE_LEFT, kInitFailed, EIO, kNone, "the device is full"},
    {AFC_E_OP_WOULD_BLOCK, kInitFailed, EAGAIN, kNone, "the device is busy"},
    {AFC_E_IO_ERROR, kInitFailed, EIO, kNone, "input/output error on the device"},
    {AFC_E_OP_INTERRUPTED, kInitFailed, EINTR, kNone, "interrupted"},
    {AFC_E_OP_IN_PROGRESS, kInitFailed, EBUSY, kNone, "another operation is in progress"},
    {AFC_E_INTERNAL_ERROR, kInitFailed, EIO, kNone, "internal error of the device"},
    {AFC_E_MUX_ERROR, kInitNoDevice, ENODEV, kLost, "the connection to the device was lost"},
    {AFC_E_NO_MEM, kInitFailed, ENOMEM, kNone, "out of memory"},
    {AFC_E_NOT_ENOUGH_DATA, kInitNoDevice, EIO, kLost, "the connection ended early"},
    {AFC_E_DIR_NOT_EMPTY, kInitFailed, ENOTEMPTY, kNone, "the folder is not empty"},
};

template <size_t N>
UsbError Find(const Row (&rows)[N], int code, const char* service) {
  UsbError error;
  error.init_result = kInitFailed;
  error.error_number = EIO;
  error.message = std::string(service) + ": error " + std::to_string(code);
  for (const Row& row : rows) {
    if (row.code != code) continue;
    error.init_result = row.init_result;
    error.error_number = row.error_number;
    error.awaiting_trust = (row.flags & kTrust) != 0;
    error.trust_denied = (row.flags & kDenied) != 0;
    error.connection_lost = (row.flags & kLost) != 0;
    error.known = true;
    error.message = std::string(service) + ": " + row.text;
    break;
  }
  return error;
}

}  // namespace

UsbError UsbErrorTable::ForDevice(int idevice_error) {
  return Find(kDeviceRows, idevice_error, "usbmuxd");
}

UsbError UsbErrorTable::ForLockdown(int lockdownd_error) {
  return Find(kLockdownRows, lockdownd_error, "lockdownd");
}

UsbError UsbErrorTable::ForAfc(int afc_error) { return Find(kAfcRows, afc_error, "AFC"); }

}  // namespace korv
