#pragma once
// The first parallel printer as a byte stream. Failures raise the device's numbered
// failure: out of paper 27, device fault 25, time-out 24, device unavailable 68.

#include <string_view>

namespace platform {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void Send(std::string_view bytes) = 0;
};

}  // namespace platform
