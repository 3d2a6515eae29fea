/*
 * Fills the trap table from empty: the old traps go first, so none of them outlives the call, and
 * enabling comes last, when all the keys are in.
 */
#include "kit/hot_keys.h"

#include <cstdint>

namespace kit {

void ArmHotKeys(pc::TrapTable& traps) {
  using pc::TrapAction;
  constexpr std::uint8_t kCtrlAlt = pc::shift::kCtrl | pc::shift::kAlt;
  traps.Clear();
  traps.AddFunctionKey(2, TrapAction::kShutdown);
  traps.AddFunctionKey(10, TrapAction::kReturnToMenu);
  traps.AddCombination(pc::shift::kCtrl, pc::scan::kScrollLock, TrapAction::kReturnToMenu);
  traps.AddCombination(kCtrlAlt, pc::scan::kIns, TrapAction::kReturnToMenu);
  traps.AddCombination(kCtrlAlt, pc::scan::kDel, TrapAction::kReturnToMenu);
  traps.EnableAll();
}

}  // namespace kit
