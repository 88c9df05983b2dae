#include "export/export_failure_reason.h"

#include <gtest/gtest.h>

#include <cerrno>

// What the device library's errno says about the device, as the user reads
// it: a pulled cable and a device that stopped answering (usbmuxd still
// lists it) are different troubles with different cures.
TEST(ExportFailureReasonTest, TheDevicesTroubleIsNamed) {
  const struct {
    int error;
    const char* copy;
    const char* book;
  } cases[] = {
      {ENODEV, "The device is no longer connected", "The device is no longer connected"},
      {ENOTCONN, "The device is no longer connected", "The device is no longer connected"},
      {ETIMEDOUT, "The device stopped answering", "The device stopped answering"},
      {ENOENT, "The file is no longer on the device",
       "The book could not be copied from the device"},
      {ENOSPC, "The disk is full", "The disk is full"},
      {EIO, "The file could not be read from the device",
       "The book could not be copied from the device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(ExportFailureReason::ForCopyError(c.error), c.copy);
    EXPECT_EQ(ExportFailureReason::ForBookCopyError(c.error), c.book);
  }
}
