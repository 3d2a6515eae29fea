#pragma once
// The DOS failure numbers of POSIX errors, for the POSIX backend's files and printer.

namespace platform::posix {

// The failure number of a file operation that failed with `err`. `folder_missing`
// tells ENOENT of the folder (76) from ENOENT of the file itself (53).
int FileFailureFromErrno(int err, bool folder_missing = false);

// The failure number of a printer write that failed with `err`.
int PrinterFailureFromErrno(int err);

}  // namespace platform::posix
