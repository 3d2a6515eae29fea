#include "platform/posix/failures.h"

#include <cerrno>

#include "platform/failure.h"

// The failure numbers of the C library's errno values, for the POSIX files and printer.

namespace platform::posix {

int FileFailureFromErrno(int err, bool folder_missing) {
  switch (err) {
    case ENOENT: return folder_missing ? pc::error::kPathNotFound : pc::error::kFileNotFound;
    case ENOTDIR: return pc::error::kPathNotFound;
    case EEXIST: return pc::error::kFileAlreadyExists;
    case EACCES:
    case EPERM:
    case EROFS:
    case EWOULDBLOCK: return pc::error::kPermissionDenied;  // a lock held by another program
    case ENOSPC:
    case EDQUOT: return pc::error::kDiskFull;
    case EIO: return pc::error::kDeviceIoError;
    case ENAMETOOLONG:
    case EINVAL: return pc::error::kBadFileName;
    case ENOMEDIUM: return pc::error::kDiskNotReady;
    case EBUSY:
    case ELOOP:  // a link where a data file must be
    case EISDIR:
    case ETXTBSY: return pc::error::kPathFileAccessError;
    case ENOMEM: return pc::error::kOutOfMemory;
    case ENOLCK: return pc::error::kDeviceUnavailable;  // a share that carries no locks
    default: return pc::error::kDeviceIoError;
  }
}

int PrinterFailureFromErrno(int err) {
  switch (err) {
    case ENOSPC: return pc::error::kOutOfPaper;
    case EIO: return pc::error::kDeviceFault;
    case EAGAIN:
    case ETIMEDOUT:
    case EPIPE: return pc::error::kDeviceTimeout;
    case ENODEV:
    case ENXIO: return pc::error::kDeviceUnavailable;
    default: return pc::error::kDeviceIoError;
  }
}

}  // namespace platform::posix
