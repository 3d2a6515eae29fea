#include "platform/windows/printer_port.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/failure.h"
#include "platform/windows/failures.h"
#include "platform/windows/handle.h"
#include "platform/windows/text.h"

namespace platform::windows {
namespace {

[[noreturn]] void Fail(DWORD code) { throw Failure(PrinterFailureFromWin32(code), "LPT1: " + ErrorText(code)); }

// Whether opening the port failed because nothing is mapped to it at all, rather than
// because the printer that is mapped cannot be reached.
bool NothingMapped(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// Writes all of `bytes` to `handle` and closes it; a failure of either is the printer's.
// A port that takes nothing within its write time-out has timed out.
void WriteAndClose(HANDLE handle, std::string_view bytes) {
  Handle port(handle);
  DWORD code = WriteAll(port.get(), bytes, std::size_t{1} << 16, ERROR_SEM_TIMEOUT);
  if (const DWORD closed = port.Close(); code == 0) code = closed;
  if (code != 0) Fail(code);
}

}  // namespace

Win32PrinterPort::Win32PrinterPort(DocumentPrinter& documents, const std::string& folder, std::wstring device,
                                   unsigned timeout_ms)
    : documents_(documents),
      file_(Wide(folder) + L"\\" + Wide(kPrinterFileName)),
      device_(std::move(device)),
      timeout_ms_(timeout_ms) {}

void Win32PrinterPort::Send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (outlet_ == Outlet::kUnchosen || outlet_ == Outlet::kPort) {
    SendToPort(bytes);
    return;
  }
  if (outlet_ == Outlet::kDocument) {
    document_ += bytes;
    return;
  }
  HANDLE handle = CreateFileW(file_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) Fail(GetLastError());
  WriteAndClose(handle, bytes);
}

// The port is opened for every piece, as DOS wrote to it; the first piece of a listing
// that finds nothing mapped chooses the default printer, or the file where Windows has no
// printer at all.
void Win32PrinterPort::SendToPort(std::string_view bytes) {
  HANDLE handle = CreateFileW(device_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (!NothingMapped(code)) Fail(code);
    // A port that goes away part way through a listing is a printer gone: the listing
    // does not go on elsewhere.
    if (outlet_ == Outlet::kPort) Fail(ERROR_DEV_NOT_EXIST);
    switch (documents_.Installed()) {
      case Printers::kDefault: outlet_ = Outlet::kDocument; break;
      case Printers::kNone: outlet_ = Outlet::kFile; break;
      // Printers without a default: which one is the user's to say, as for any Windows
      // program; the listing is refused as a printer not there, and tried afresh next time.
      case Printers::kNoDefault: throw Failure(pc::error::kDeviceUnavailable, "LPT1: Windows has no default printer");
    }
    Send(bytes);
    return;
  }
  outlet_ = Outlet::kPort;
  // A parallel port takes the communication time-outs; any other device ignores them.
  COMMTIMEOUTS timeouts{};
  timeouts.WriteTotalTimeoutConstant = timeout_ms_;
  SetCommTimeouts(handle, &timeouts);
  WriteAndClose(handle, bytes);
}

void Win32PrinterPort::EndDocument(std::string_view name) {
  const Outlet ended = std::exchange(outlet_, Outlet::kUnchosen);
  if (ended != Outlet::kDocument) return;
  const std::string document = std::exchange(document_, {});
  documents_.Print(name, document);
}

}  // namespace platform::windows
