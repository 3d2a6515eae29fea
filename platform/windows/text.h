#pragma once
// Names and messages between the programs' UTF-8 strings and the wide strings of the
// Win32 API.

#include <string>
#include <string_view>

namespace platform::windows {

std::wstring Wide(std::string_view text);
std::string Narrow(std::wstring_view text);

// The system's own wording of a Win32 error code, for the detail of a failure.
std::string ErrorText(unsigned long code);

}  // namespace platform::windows
