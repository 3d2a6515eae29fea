#include "platform/windows/win32_printer.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/failure.h"
#include "platform/windows/win32_failures.h"
#include "platform/windows/win32_text.h"

namespace platform::windows {
namespace {

[[noreturn]] void Fail(DWORD code) { throw Failure(PrinterFailureFromWin32(code), "LPT1: " + ErrorText(code)); }

// Whether opening the port failed because nothing is mapped to it at all, rather than
// because the printer that is mapped cannot be reached.
bool NothingMapped(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

DWORD WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 16));
    if (!WriteFile(handle, bytes.data(), part, &written, nullptr)) return GetLastError();
    // A port that takes nothing within its write time-out has timed out.
    if (written == 0) return ERROR_SEM_TIMEOUT;
    bytes.remove_prefix(written);
  }
  return 0;
}

}  // namespace

Win32PrinterPort::Win32PrinterPort(const std::string& folder, std::wstring device, unsigned timeout_ms)
    : file_(Wide(folder) + L"\\" + Wide(kPrinterFileName)), device_(std::move(device)), timeout_ms_(timeout_ms) {}

void Win32PrinterPort::Send(std::string_view bytes) {
  if (bytes.empty()) return;
  HANDLE handle = CreateFileW(device_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    // A parallel port takes the communication time-outs; any other device ignores them.
    COMMTIMEOUTS timeouts{};
    timeouts.WriteTotalTimeoutConstant = timeout_ms_;
    SetCommTimeouts(handle, &timeouts);
  } else {
    const DWORD code = GetLastError();
    if (!NothingMapped(code)) Fail(code);
    handle = CreateFileW(file_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) Fail(GetLastError());
  }
  DWORD code = WriteAll(handle, bytes);
  if (!CloseHandle(handle) && code == 0) code = GetLastError();
  if (code != 0) Fail(code);
}

}  // namespace platform::windows
