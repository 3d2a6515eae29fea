#pragma once
// The first parallel printer, as DOS names it: "LPT1" in the data folder. A plain file
// of that name (created when missing) receives every listing appended byte for byte; a
// link to a printer device or a pipe prints there. A printer that takes no bytes for a
// while is given up with failure 24 rather than hanging the program; that time, and
// the rests between tries, are kept on the platform's clock.

#include <string>

#include "platform/clock.h"
#include "platform/printer.h"

namespace platform::posix {

class LptPrinterPort : public PrinterPort {
 public:
  // `timeout`: how long a printer may take no bytes at all before it is given up.
  explicit LptPrinterPort(Clock& clock, const std::string& folder = ".", Millis timeout = 10000);
  void Send(std::string_view bytes) override;

 private:
  Clock& clock_;
  std::string path_;
  Millis timeout_;
};

}  // namespace platform::posix
