#pragma once
// The hot keys both programs arm at their start: F2 shuts down, F10 and the break
// combinations return to the menu, wherever a key is read.

#include "pc/keyboard.h"

namespace kit {

// Replaces every trap of `traps` with the hot keys and enables them.
void ArmHotKeys(pc::TrapTable& traps);

}  // namespace kit
