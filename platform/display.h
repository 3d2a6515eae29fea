#pragma once
// Shows page 0 of the text screen to the user. The terminal backend draws only the
// cells that changed since the last call.

#include "pc/screen.h"

namespace platform {

class Display {
 public:
  virtual ~Display() = default;
  virtual void Present(const pc::TextScreen& screen) = 0;
};

}  // namespace platform
