#pragma once
// What the serving printer checks before it takes the printer's place, so that it never
// serves a pipe whose jobs can go nowhere. Each refusal is one line, thrown as
// std::runtime_error.

#include <optional>
#include <string>

namespace lptpdf {

// The folder of --to is there, a folder, and takes a new file.
void CheckFolderWritable(const std::string& folder);

// lp is installed, and where lpstat is too, it knows `queue` (or, when empty, a default
// printer). False when the print server is not running, so that the queue cannot be
// asked about: the jobs wait for it.
bool CheckPrintQueue(const std::string& queue);

// Whether the print server runs, as lpstat -r tells; true where lpstat is not there.
bool PrintServerRuns();

// The default paper of `queue` (the default printer when empty) as lpoptions names it;
// none when lpoptions is not there or names none.
std::optional<std::string> QueueMediaName(const std::string& queue);

}  // namespace lptpdf
