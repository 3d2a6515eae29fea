#pragma once
// Whole files read and written by the virtual printer on POSIX systems, each failure
// named with its cause.

#include <string>

namespace lptpdf {

// Throws std::runtime_error ("cannot read PATH: No such file or directory").
std::string ReadWholeFile(const std::string& path);

// Writes `bytes` into `path`, which must not be there yet. False when it is; throws
// std::runtime_error when it cannot be written whole, and leaves no part of it.
bool WriteNewFile(const std::string& path, const std::string& bytes);

// Writes `bytes` as a new file `stem` + `extension`, or `stem`-2 + `extension` and on
// when that is taken; gives its path. Throws std::runtime_error when it cannot.
std::string WriteUnderFreeName(const std::string& stem, const std::string& extension, const std::string& bytes);

// Throws std::runtime_error with `what` and the cause of the last failed call.
[[noreturn]] void FailWithCause(const std::string& what);

}  // namespace lptpdf
