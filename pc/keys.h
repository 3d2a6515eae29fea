#pragma once
// A key as the PC BIOS reports it: the key text (empty, one character, or code 0
// followed by the scan code for an extended key), the scan code, the shift-state byte
// and whether the key came from the enhanced keyboard with an extended prefix.

#include <cstdint>
#include <string>

namespace pc {

namespace shift {
inline constexpr std::uint8_t kRightShift = 1;
inline constexpr std::uint8_t kLeftShift = 2;
inline constexpr std::uint8_t kCtrl = 4;
inline constexpr std::uint8_t kAlt = 8;
inline constexpr std::uint8_t kScrollLock = 16;
inline constexpr std::uint8_t kNumLock = 32;
inline constexpr std::uint8_t kCapsLock = 64;
inline constexpr std::uint8_t kInsert = 128;
}  // namespace shift

namespace scan {
inline constexpr std::uint8_t kEsc = 1;
inline constexpr std::uint8_t kBackspace = 14;
inline constexpr std::uint8_t kEnter = 28;
inline constexpr std::uint8_t kF1 = 59;          // F1-F10: 59-68
inline constexpr std::uint8_t kScrollLock = 70;  // Break with Ctrl
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kShiftF1 = 84;  // Shift+F1-F10: 84-93
inline constexpr std::uint8_t kCtrlF1 = 94;   // Ctrl+F1-F10: 94-103
inline constexpr std::uint8_t kAltF1 = 104;   // Alt+F1-F10: 104-113
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

struct KeyEvent {
  std::string text;  // "", one character, or "\0" + scan code
  std::uint8_t scan = 0;
  std::uint8_t shift = 0;  // shift-state byte at the moment of the key
  bool extended = false;   // sent with the enhanced keyboard's extended prefix
  bool operator==(const KeyEvent&) const = default;
};

// An ordinary key: one character with its scan code.
KeyEvent CharacterKey(char character, std::uint8_t scan_code = 0, std::uint8_t shift_state = 0);
// An extended key: code 0 followed by the scan code.
KeyEvent ExtendedKey(std::uint8_t scan_code, std::uint8_t shift_state = 0, bool extended_prefix = false);
// A combination the BIOS gives no text for (Ctrl+Break, Ctrl+Alt+Del).
KeyEvent CombinationKey(std::uint8_t shift_state, std::uint8_t scan_code, bool extended_prefix = false);

// Function key number 1 to 12 of a scan code whatever Shift, Ctrl or Alt was held,
// or 0 when the scan code is no function key.
int FunctionKeyNumber(std::uint8_t scan_code);

}  // namespace pc
