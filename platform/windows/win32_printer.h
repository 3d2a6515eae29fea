#pragma once
// The first parallel printer as Windows still names it: "LPT1". Where a printer is
// mapped to that port (a local port, or `net use LPT1: \\server\printer`) the bytes go
// to it; where none is, a file LPT1-OUT.PRN in the data folder collects every listing,
// appended byte for byte. Windows takes LPT1 with any extension (LPT1.PRN too) for the
// port itself, so the file's name must not begin with the device name alone. A printer
// that takes no bytes for a while is given up with failure 24 rather than hanging.

#include <string>

#include "platform/printer.h"

namespace platform::windows {

inline constexpr const wchar_t* kFirstPrinterPort = L"\\\\.\\LPT1";
inline constexpr const char* kPrinterFileName = "LPT1-OUT.PRN";

class Win32PrinterPort : public PrinterPort {
 public:
  // `device`: the port's device name; tests give a name of their own.
  explicit Win32PrinterPort(const std::string& folder = ".", std::wstring device = kFirstPrinterPort,
                            unsigned timeout_ms = 10000);
  void Send(std::string_view bytes) override;

 private:
  std::wstring file_;
  std::wstring device_;
  unsigned timeout_ms_;
};

}  // namespace platform::windows
