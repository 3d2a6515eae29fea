/*
 * Builds the three shapes of key event, told apart by their text: one character, code 0 plus the
 * scan code, or empty. It also maps function key scan codes back to key numbers.
 */
#include "pc/keys.h"

namespace pc {

KeyEvent CharacterKey(char character, std::uint8_t scan_code, std::uint8_t shift_state) {
  return KeyEvent{std::string(1, character), scan_code, shift_state, false};
}

KeyEvent ExtendedKey(std::uint8_t scan_code, std::uint8_t shift_state, bool extended_prefix) {
  // Built by count, because a "\0" literal would convert to an empty string.
  std::string text(1, '\0');
  text.push_back(static_cast<char>(scan_code));
  return KeyEvent{text, scan_code, shift_state, extended_prefix};
}

KeyEvent CombinationKey(std::uint8_t shift_state, std::uint8_t scan_code, bool extended_prefix) {
  return KeyEvent{"", scan_code, shift_state, extended_prefix};
}

// Undoes the modifier's choice of run: 106 lies in the Alt run, 106 - 104 + 1 = 3, so F3.
int FunctionKeyNumber(std::uint8_t scan_code) {
  if (scan_code >= scan::kF1 && scan_code < scan::kF1 + 10) return scan_code - scan::kF1 + 1;
  if (scan_code >= scan::kShiftF1 && scan_code < scan::kShiftF1 + 10) return scan_code - scan::kShiftF1 + 1;
  if (scan_code >= scan::kCtrlF1 && scan_code < scan::kCtrlF1 + 10) return scan_code - scan::kCtrlF1 + 1;
  if (scan_code >= scan::kAltF1 && scan_code < scan::kAltF1 + 10) return scan_code - scan::kAltF1 + 1;
  if (scan_code == scan::kF11) return 11;
  if (scan_code == scan::kF12) return 12;
  return 0;
}

}  // namespace pc
