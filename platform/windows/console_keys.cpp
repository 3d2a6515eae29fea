#include "platform/windows/console_keys.h"

#include "pc/character_keys.h"
#include "pc/cp437.h"
#include "pc/key_names.h"

namespace platform::windows {
namespace {

using pc::KeyName;
using pc::NamedKey;

// The keys without a character of their own, by virtual-key code.
std::optional<NamedKey> NamedKeyOf(WORD virtual_key) {
  if (virtual_key >= VK_F1 && virtual_key <= VK_F12) return NamedKey{KeyName::kFunction, virtual_key - VK_F1 + 1};
  switch (virtual_key) {
    case VK_HOME: return NamedKey{KeyName::kHome};
    case VK_UP: return NamedKey{KeyName::kUp};
    case VK_PRIOR: return NamedKey{KeyName::kPgUp};
    case VK_LEFT: return NamedKey{KeyName::kLeft};
    case VK_RIGHT: return NamedKey{KeyName::kRight};
    case VK_END: return NamedKey{KeyName::kEnd};
    case VK_DOWN: return NamedKey{KeyName::kDown};
    case VK_NEXT: return NamedKey{KeyName::kPgDn};
    case VK_INSERT: return NamedKey{KeyName::kIns};
    case VK_DELETE: return NamedKey{KeyName::kDel};
    case VK_CANCEL: return NamedKey{KeyName::kBreak};
    default: return std::nullopt;
  }
}

bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// The character of a key that the console gives by its key code alone, with character
// 0: Wine's console does so for Esc, Backspace and Tab, and for a letter held with Ctrl
// or Alt. Nothing for any other key.
wchar_t CharacterOfKeyCode(WORD virtual_key, std::uint8_t state) {
  switch (virtual_key) {
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    default: break;
  }
  if (virtual_key >= 'A' && virtual_key <= 'Z') {
    if ((state & pc::shift::kCtrl) != 0) return static_cast<wchar_t>(virtual_key - 'A' + 1);
    if ((state & pc::shift::kAlt) != 0) return static_cast<wchar_t>(virtual_key - 'A' + 'a');
  }
  return 0;
}

}  // namespace

std::uint8_t ShiftStateOf(DWORD control_keys) {
  std::uint8_t state = 0;
  if (control_keys & SHIFT_PRESSED) state |= pc::shift::kLeftShift;
  if (control_keys & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) state |= pc::shift::kCtrl;
  if (control_keys & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) state |= pc::shift::kAlt;
  if (control_keys & SCROLLLOCK_ON) state |= pc::shift::kScrollLock;
  if (control_keys & NUMLOCK_ON) state |= pc::shift::kNumLock;
  if (control_keys & CAPSLOCK_ON) state |= pc::shift::kCapsLock;
  return state;
}

std::optional<pc::KeyEvent> KeyEventOf(const KEY_EVENT_RECORD& record) {
  if (!record.bKeyDown) return std::nullopt;
  const std::uint8_t state = ShiftStateOf(record.dwControlKeyState);
  const bool enhanced = (record.dwControlKeyState & ENHANCED_KEY) != 0;
  const auto scan_code = static_cast<std::uint8_t>(record.wVirtualScanCode);
  wchar_t character = record.uChar.UnicodeChar;
  if (character == 0) character = CharacterOfKeyCode(record.wVirtualKeyCode, state);

  if (record.wVirtualKeyCode == VK_CANCEL) {
    // Ctrl+Break returns to the menu whatever locks are on, as Ctrl+C does on a terminal.
    return pc::EventOf(NamedKey{KeyName::kBreak});
  }
  if (auto named = NamedKeyOf(record.wVirtualKeyCode)) {
    named->modifiers = state & (pc::shift::kLeftShift | pc::shift::kCtrl | pc::shift::kAlt);
    pc::KeyEvent key = pc::EventOf(*named);
    key.shift = state;
    key.extended = enhanced;
    return key;
  }
  const bool alt_alone = (state & pc::shift::kAlt) != 0 && (state & pc::shift::kCtrl) == 0;
  // Alt with Enter, Backspace or Tab gives nothing on the PC, as in a terminal: the key
  // is not taken for the key alone.
  const WORD key_code = record.wVirtualKeyCode;
  if (alt_alone && (key_code == VK_RETURN || key_code == VK_BACK || key_code == VK_TAB)) return std::nullopt;
  if (key_code == VK_RETURN) return pc::KeyEvent{"\r", pc::scan::kEnter, state, enhanced};

  if (alt_alone && IsLetter(character)) return pc::ExtendedKey(scan_code, state);
  // Alt with another key of the main block types no character on the PC: the keys of the
  // top row's digits, minus and equals give their extended keys by their place (scan
  // codes 2 to 13, as a layout's driver for DOS kept them: Alt with the key of "&" on a
  // French keyboard is Alt+1), the space bar a blank, the rest nothing. The keypad's
  // digits with Alt stay the console's own (its Alt codes).
  const bool keypad = record.wVirtualKeyCode >= VK_NUMPAD0 && record.wVirtualKeyCode <= VK_DIVIDE;
  constexpr std::uint8_t kTopRowFirst = 2, kTopRowLast = 13, kAltTopRowFirst = 120;
  if (alt_alone && !keypad && scan_code >= kTopRowFirst && scan_code <= kTopRowLast) {
    return pc::ExtendedKey(static_cast<std::uint8_t>(kAltTopRowFirst + scan_code - kTopRowFirst), state);
  }
  if (alt_alone && character >= 32 && !keypad) return pc::PcKeyOf(character, state);
  // The console gives Ctrl+C as a key only where its own handling of it is off.
  if (character == 3) return pc::EventOf(NamedKey{KeyName::kBreak});
  if (character == 0) return std::nullopt;
  // Esc, Tab, Backspace and Ctrl with a letter: the control character itself.
  if (character < 32) return pc::CharacterKey(static_cast<char>(character), scan_code, state);
  auto byte = pc::UnicodeToCp437(character);
  if (!byte) return std::nullopt;
  return pc::CharacterKey(static_cast<char>(*byte), scan_code, state);
}

KEY_EVENT_RECORD BreakRecord() {
  KEY_EVENT_RECORD record{};
  record.bKeyDown = TRUE;
  record.wRepeatCount = 1;
  record.wVirtualKeyCode = VK_CANCEL;
  record.wVirtualScanCode = pc::scan::kScrollLock;
  record.dwControlKeyState = LEFT_CTRL_PRESSED;
  return record;
}

ControlEvent ControlEventOf(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: return ControlEvent::kBreakKey;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return ControlEvent::kStop;
    default: return ControlEvent::kNotOurs;
  }
}

}  // namespace platform::windows
