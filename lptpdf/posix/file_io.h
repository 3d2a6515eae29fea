#pragma once
// Whole files read and written by the virtual printer on POSIX systems, each failure
// named with its cause.

#include <string>

#include "lptpdf/spool.h"

namespace lptpdf {

// Throws std::runtime_error ("cannot read PATH: No such file or directory").
std::string ReadWholeFile(const std::string& path);

// Writes `bytes` into `path`, which must not be there yet. False when it is; throws
// std::runtime_error when it cannot be written whole. The name appears only once the
// file is whole, so that nothing stopping the writing leaves a part of it.
bool WriteNewFile(const std::string& path, const std::string& bytes);

// Writes `bytes` into `path` in place of what it holds: a new file (`path`.new) renamed
// over it, so that `path` holds the old bytes or the new, never a part.
void ReplaceFile(const std::string& path, const std::string& bytes);

// The cause (an errno) when no file can be made in `folder`, 0 when one can. The probe
// leaves no file, even when the program is killed meanwhile, where the file system
// makes files without a name.
int FolderRefusesFiles(const std::string& folder);

// Writes `bytes` as a new file `stem` + `extension`, or `stem`-2 + `extension` and on
// when that is taken; gives its path. Throws std::runtime_error when it cannot.
std::string WriteUnderFreeName(const std::string& stem, const std::string& extension, const std::string& bytes);

// Throws std::runtime_error with `what` and the cause of the last failed call: NotNow
// when the cause is a disk without room, which passes.
[[noreturn]] void FailWithCause(const std::string& what);

}  // namespace lptpdf
