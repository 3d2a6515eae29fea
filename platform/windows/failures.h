#pragma once
// The DOS failure numbers of Win32 error codes, the same table the POSIX build keeps
// for errno values: what a DOS program of the suite was told for the same trouble.

namespace platform::windows {

// A file operation that failed with `code` (GetLastError).
int FileFailureFromWin32(unsigned long code);

// A write to the printer, or to the file that stands for it, that failed with `code`.
int PrinterFailureFromWin32(unsigned long code);

// Where printing a document on a printer of Windows, through the spooler, failed.
enum class DocumentStep {
  kOpen,   // making the printer's drawing context, the printer itself known to the spooler
  kGone,   // making the drawing context of a printer the spooler no longer knows
  kPrint,  // starting or ending the document or a page, or drawing on one
};

// A failure with `code` at `step`. The printer's own troubles keep their numbers; what
// the printer table does not know is, by where it came, a printer that is not there
// (one gone, or a port the spooler cannot hand the document to) or a device fault (a
// printer whose driver cannot draw), never the DOS catch-all of an input/output error.
int DocumentFailureFromWin32(DocumentStep step, unsigned long code);

}  // namespace platform::windows
