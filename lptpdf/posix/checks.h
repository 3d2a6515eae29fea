#pragma once
// What the serving printer checks before it takes the printer's place, so that it never
// serves a pipe whose jobs can go nowhere. Each refusal is one line, thrown as
// std::runtime_error.

#include <string>

namespace lptpdf {

// The folder of --to is there, a folder, and takes a new file.
void CheckFolderWritable(const std::string& folder);

// lp is installed, and where lpstat is too, it knows `queue` (or, when empty, a default
// printer).
void CheckPrintQueue(const std::string& queue);

}  // namespace lptpdf
