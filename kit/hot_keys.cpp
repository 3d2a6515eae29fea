/*
 * Refills a trap table: empties it, maps one key to shutdown and four to the menu return, then
 * enables the lot.
 */
#include "kit/hot_keys.h"

#include <cstdint>

namespace kit {

void ArmHotKeys(platform::TrapTable& traps) {
  using platform::TrapAction;
  constexpr std::uint8_t kCtrlAlt = platform::shift::kCtrl | platform::shift::kAlt;
  traps.Clear();
  traps.AddFunctionKey(2, TrapAction::kShutdown);
  traps.AddFunctionKey(10, TrapAction::kReturnToMenu);
  // Break shares the Scroll Lock key on the PC keyboard.
  traps.AddCombination(platform::shift::kCtrl, platform::scan::kScrollLock, TrapAction::kReturnToMenu);
  traps.AddCombination(kCtrlAlt, platform::scan::kIns, TrapAction::kReturnToMenu);
  traps.AddCombination(kCtrlAlt, platform::scan::kDel, TrapAction::kReturnToMenu);
  traps.EnableAll();
}

}  // namespace kit
