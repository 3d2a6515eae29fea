#pragma once
// The first parallel printer as a byte stream. Failures raise the device's numbered
// failure: out of paper 27, device fault 25, time-out 24, device unavailable 68.

#include <string_view>

namespace platform {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void Send(std::string_view bytes) = 0;
  // The listing is over, finished or stopped. A printer on a port has printed every byte
  // as it came and has nothing left to do; a printer that takes whole documents (Windows'
  // spooler) prints what it was sent since the last end as one document called `name`.
  virtual void EndDocument(std::string_view /*name*/) {}
};

}  // namespace platform
