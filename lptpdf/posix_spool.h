#pragma once
// The virtual printer's machine on POSIX systems: the named pipe, the signals that
// stop it, the clock, lp and the folders. Everything the command needs of the operating
// system is here, so that another system gets one file of its own.

#include <memory>
#include <string>

#include "lptpdf/spool.h"

namespace lptpdf {

// Makes `path` a named pipe and reads it, until SIGINT or SIGTERM. A plain file standing
// there with listings is moved aside (to the first free name of LPT1.001 to LPT1.999 in
// its folder), and its bytes are what Collected() gives; an empty one is replaced. A
// pipe that is there already is used and left; the pipe made is removed at the end.
// Throws std::runtime_error when the pipe cannot be set up.
std::unique_ptr<SpoolPort> OpenPosixSpool(const std::string& path);

// lp of CUPS, to `queue` or to the default printer when empty.
std::unique_ptr<JobOutlet> PrintQueueOutlet(const std::string& queue);

// Files in `folder`, named by date and time ("2026-12-23-224639.pdf"; "-2" and on added
// when that name is taken).
std::unique_ptr<JobOutlet> FolderOutlet(const std::string& folder);

// The locale that decides the paper: LC_ALL, else LC_PAPER, else LANG; empty when none
// is set.
std::string PaperLocaleName();

}  // namespace lptpdf
