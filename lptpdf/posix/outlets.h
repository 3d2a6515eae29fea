#pragma once
// Where the served jobs go on POSIX systems: the print queue through lp, or a folder.

#include <memory>
#include <string>

#include "lptpdf/spool.h"

namespace lptpdf {

// lp of CUPS, to `queue` or to the default printer when empty.
std::unique_ptr<JobOutlet> PrintQueueOutlet(const std::string& queue);

// Files in `folder`, named by date and time ("2026-12-23-224639.pdf"; "-2" and on added
// when that name is taken).
std::unique_ptr<JobOutlet> FolderOutlet(const std::string& folder);

}  // namespace lptpdf
