#pragma once
// The first parallel printer, as DOS names it: "LPT1" in the data folder. A plain file
// of that name (created when missing) receives every listing appended byte for byte; a
// link to a printer device or a pipe prints there. A printer that takes no bytes for a
// while is given up with failure 24 rather than hanging the program.

#include <string>

#include "platform/printer.h"

namespace platform {

class LptPrinterPort : public PrinterPort {
 public:
  // `timeout_ms`: how long a printer may take no bytes at all before it is given up.
  explicit LptPrinterPort(const std::string& folder = ".", int timeout_ms = 10000);
  void Send(std::string_view bytes) override;

 private:
  std::string path_;
  int timeout_ms_;
};

}  // namespace platform
