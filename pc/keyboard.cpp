#include "pc/keyboard.h"

namespace pc {

namespace {
// Shift-state bits that take part in matching a combination; both Shift keys are
// folded into one.
std::uint8_t MatchingState(std::uint8_t state) {
  std::uint8_t folded = state & static_cast<std::uint8_t>(~(shift::kScrollLock | shift::kInsert));
  if (folded & (shift::kLeftShift | shift::kRightShift)) {
    folded = static_cast<std::uint8_t>((folded & ~shift::kRightShift) | shift::kLeftShift);
  }
  return folded;
}
}  // namespace

bool TrapMatches(const KeyTrap& trap, const KeyEvent& key) {
  if (trap.function_key) return FunctionKeyNumber(key.scan) == trap.number && key.text.size() == 2;
  if (key.extended) return false;
  return key.scan == trap.scan && MatchingState(key.shift) == MatchingState(trap.shift);
}

void TrapTable::AddFunctionKey(int number, TrapAction action) {
  traps_.push_back(KeyTrap{true, number, 0, 0, action, false});
}

void TrapTable::AddCombination(std::uint8_t shift_state, std::uint8_t scan_code, TrapAction action) {
  traps_.push_back(KeyTrap{false, 0, shift_state, scan_code, action, false});
}

void TrapTable::EnableAll() {
  for (auto& trap : traps_) trap.enabled = true;
}

void TrapTable::DisableAll() {
  for (auto& trap : traps_) trap.enabled = false;
}

void TrapTable::Clear() { traps_.clear(); }

std::optional<TrapAction> TrapTable::Match(const KeyEvent& key) const {
  for (const auto& trap : traps_) {
    if (trap.enabled && TrapMatches(trap, key)) return trap.action;
  }
  return std::nullopt;
}

void Keyboard::ActOnStop() const {
  if (const int signal_number = source_.PendingStop(); signal_number != 0) throw StopRequested{signal_number};
}

std::optional<KeyEvent> Keyboard::ReadKeyNoWait() {
  ActOnStop();
  std::optional<KeyEvent> key = source_.Take();
  if (!key) return key;
  if (auto action = traps_.Match(*key)) throw TrappedKey{*action};
  return key;
}

bool Keyboard::WaitForKey(platform::Millis deadline) {
  Present();
  const bool waiting = source_.WaitForKey(deadline);
  ActOnStop();
  return waiting;
}

void Keyboard::ActOnTrappedKey() {
  const auto trapped = source_.TakeFirstOf([this](const KeyEvent& key) { return traps_.Match(key).has_value(); });
  if (!trapped) return;
  if (auto action = traps_.Match(*trapped)) throw TrappedKey{*action};
}

// Nothing reads the keys behind a pause until it ends, so a hot key typed after an
// ordinary one would otherwise wait out every pause of a long operation.
void Keyboard::Pause(platform::Millis length) {
  Present();
  ActOnTrappedKey();
  if (source_.WaitDuringPause(clock_.Now() + length)) ActOnTrappedKey();
  ActOnStop();
}

void Keyboard::Present() { display_.Present(screen_); }

}  // namespace pc
