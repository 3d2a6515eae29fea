/*
 * Translates Win32 error codes into DOS failure numbers through two separate tables, one for files
 * and one for the printer. They are separate because the same code can mean different trouble:
 * ERROR_DISK_FULL is a full disk for a file but missing paper for the printer, and ERROR_NOT_READY
 * is a disk not ready or a device timeout. Both are pure lookups that give kDeviceIoError for a
 * code they do not list.
 */
#include "platform/windows/failures.h"

#include <windows.h>

#include "platform/failure.h"

namespace platform::windows {

// The code alone decides here. Win32FileSystem::Fail afterwards replaces the number for
// ERROR_ACCESS_DENIED when the name is a folder's, which this table cannot know.
int FileFailureFromWin32(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND: return pc::error::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY: return pc::error::kPathNotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return pc::error::kFileAlreadyExists;
    // DOS said "permission denied" both for a file it may not write and for one that
    // another program holds open or locked.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED: return pc::error::kPermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return pc::error::kDiskFull;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_PATHNAME: return pc::error::kBadFileName;
    case ERROR_NOT_READY: return pc::error::kDiskNotReady;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND: return pc::error::kDiskMediaError;
    case ERROR_BUSY:
    case ERROR_DRIVE_LOCKED:
    case ERROR_CANT_RESOLVE_FILENAME: return pc::error::kPathFileAccessError;  // a link where a data file must be
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return pc::error::kOutOfMemory;
    default: return pc::error::kDeviceIoError;
  }
}

int PrinterFailureFromWin32(unsigned long code) {
  switch (code) {
    case ERROR_OUT_OF_PAPER:
    case ERROR_DISK_FULL:
    // The printer's output may go to a file or a spool on disk, where running out of space takes
    // the place of running out of paper.
    case ERROR_HANDLE_DISK_FULL: return pc::error::kOutOfPaper;
    case ERROR_GEN_FAILURE:
    case ERROR_WRITE_FAULT: return pc::error::kDeviceFault;
    case ERROR_SEM_TIMEOUT:
    case WAIT_TIMEOUT:
    case ERROR_TIMEOUT:
    case ERROR_NOT_READY: return pc::error::kDeviceTimeout;
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_BAD_UNIT:
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    // DefaultPrinter passes this code itself when Windows names no default printer, so that case
    // also ends as kDeviceUnavailable.
    case ERROR_INVALID_PRINTER_NAME:
    case ERROR_PRINTER_DELETED:
    case ERROR_PRINTER_NOT_FOUND: return pc::error::kDeviceUnavailable;
    default: return pc::error::kDeviceIoError;
  }
}

}  // namespace platform::windows
