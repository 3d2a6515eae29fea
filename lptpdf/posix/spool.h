#pragma once
// The virtual printer's pipe on POSIX systems: the named pipe, the signals that stop
// it, the clock and the log. Everything the reading needs of the operating system is
// here, so that another system gets one file of its own.

#include <memory>
#include <string>

#include "lptpdf/spool.h"

namespace lptpdf {

// Makes `path` a named pipe and reads it, until SIGINT, SIGTERM or SIGHUP; then the pipe
// is removed first, so that the next listings are collected in a plain file, and what
// was in it still comes. A plain file standing there with listings is moved aside (to
// the first free name of LPT1.001 to LPT1.999 in its folder), and its bytes are what
// Collected() gives; an empty one is replaced.
//
// `marker` is the file that names the pipe made, so that a pipe a server left when it
// was killed is known again, taken over and removed at the end. Any other pipe standing
// there is used and left; one that another program reads is refused. Throws
// std::runtime_error when the pipe cannot be set up.
std::unique_ptr<SpoolPort> OpenPosixSpool(const std::string& path, const std::string& marker);

// The locale that decides the paper: LC_ALL, else LC_PAPER, else LANG; empty when none
// is set.
std::string PaperLocaleName();

}  // namespace lptpdf
