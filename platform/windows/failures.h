#pragma once
// The DOS failure numbers of Win32 error codes, the same table the POSIX build keeps
// for errno values: what a DOS program of the suite was told for the same trouble.

namespace platform::windows {

// A file operation that failed with `code` (GetLastError).
int FileFailureFromWin32(unsigned long code);

// A write to the printer, or to the file that stands for it, that failed with `code`.
int PrinterFailureFromWin32(unsigned long code);

}  // namespace platform::windows
