#include "platform/posix/errno_failures.h"

#include <cerrno>

#include "platform/failure.h"

// The failure numbers of the C library's errno values, for the POSIX files and printer.

namespace platform {

int FileFailureFromErrno(int err, bool folder_missing) {
  switch (err) {
    case ENOENT: return folder_missing ? error::kPathNotFound : error::kFileNotFound;
    case ENOTDIR: return error::kPathNotFound;
    case EEXIST: return error::kFileAlreadyExists;
    case EACCES:
    case EPERM:
    case EROFS:
    case EWOULDBLOCK: return error::kPermissionDenied;  // a lock held by another program
    case ENOSPC:
    case EDQUOT: return error::kDiskFull;
    case EIO: return error::kDeviceIoError;
    case ENAMETOOLONG:
    case EINVAL: return error::kBadFileName;
    case ENOMEDIUM: return error::kDiskNotReady;
    case EBUSY:
    case ELOOP:  // a link where a data file must be
    case EISDIR:
    case ETXTBSY: return error::kPathFileAccessError;
    case ENOMEM: return error::kOutOfMemory;
    case ENOLCK: return error::kDeviceUnavailable;  // a share that carries no locks
    default: return error::kDeviceIoError;
  }
}

int PrinterFailureFromErrno(int err) {
  switch (err) {
    case ENOSPC: return error::kOutOfPaper;
    case EIO: return error::kDeviceFault;
    case EAGAIN:
    case ETIMEDOUT:
    case EPIPE: return error::kDeviceTimeout;
    case ENODEV:
    case ENXIO: return error::kDeviceUnavailable;
    default: return error::kDeviceIoError;
  }
}

}  // namespace platform
