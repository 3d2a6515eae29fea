#pragma once
// Shows page 0 of the text screen to the user. The terminal backend draws only the
// cells that changed since the last call.

#include "platform/screen.h"

namespace platform {

class Display {
 public:
  virtual ~Display() = default;
  virtual void Present(const TextScreen& screen) = 0;
};

}  // namespace platform
