/*
 * Converts between UTF-8 and UTF-16 by calling each Win32 converter twice, first to measure and
 * then to fill; ErrorText passes the system's wide message through Narrow.
 */
#include "platform/windows/text.h"

#include <windows.h>

namespace platform::windows {

std::wstring Wide(std::string_view text) {
  // The converter treats a length of zero as an error, so empty text returns early.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // With an explicit size no terminator is counted, so the length fits the string exactly.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::string ErrorText(unsigned long code) {
  wchar_t* message = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring text = length > 0 && message != nullptr ? std::wstring(message, length) : std::wstring();
  // The system allocated this buffer, so it is freed once copied.
  if (message != nullptr) LocalFree(message);
  // Lets the message sit inside a longer line: "Access is denied.\r\n" becomes "Access is denied".
  while (!text.empty() &&
         (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.')) {
    text.pop_back();
  }
  if (text.empty()) return "Win32 error " + std::to_string(code);
  return Narrow(text);
}

}  // namespace platform::windows
