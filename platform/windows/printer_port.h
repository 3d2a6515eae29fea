#pragma once
// The first parallel printer as Windows still names it: "LPT1". Where a printer is
// mapped to that port (a local port, or `net use LPT1: \\server\printer`) the bytes go
// to it as they come, codes and all, as a DOS program's did. Where none is, a listing
// is one document for Windows' default printer, printed when the listing ends. Where
// Windows has no printer at all, a file LPT1-OUT.PRN in the data folder collects every
// listing, appended byte for byte. Windows takes LPT1 with any extension (LPT1.PRN too)
// for the port itself, so the file's name must not begin with the device name alone.
// A printer on the port that takes no bytes for a while is given up with failure 24
// rather than hanging.

#include <string>

#include "platform/printer.h"
#include "platform/windows/default_printer.h"

namespace platform::windows {

inline constexpr const wchar_t* kFirstPrinterPort = L"\\\\.\\LPT1";
inline constexpr const char* kPrinterFileName = "LPT1-OUT.PRN";

class Win32PrinterPort : public PrinterPort {
 public:
  // `documents`: the printer for a listing where nothing is mapped to the port.
  // `device`: the port's device name; tests give a name of their own.
  explicit Win32PrinterPort(DocumentPrinter& documents, const std::string& folder = ".",
                            std::wstring device = kFirstPrinterPort, unsigned timeout_ms = 10000);
  void Send(std::string_view bytes) override;
  void EndDocument(std::string_view name) override;

 private:
  // Where a listing goes, chosen at its first bytes and kept to its end.
  enum class Outlet { kUnchosen, kPort, kDocument, kFile };
  void SendToPort(std::string_view bytes);

  DocumentPrinter& documents_;
  std::wstring file_;
  std::wstring device_;
  unsigned timeout_ms_;
  Outlet outlet_ = Outlet::kUnchosen;
  std::string document_;  // the listing so far, for the document printer
};

}  // namespace platform::windows
