/*
 * Turns a named key and its modifiers into the key event the BIOS would give. Function keys, keys
 * with a character and the cursor block each take their own path through one switch, and the
 * cursor block falls out of it to share the ending. Letters get their scan codes from their place
 * in the keyboard's rows.
 */
#include "pc/key_names.h"

#include <string_view>

namespace pc {

namespace {

std::uint8_t NavigationScan(KeyName name) {
  switch (name) {
    case KeyName::kHome: return scan::kHome;
    case KeyName::kUp: return scan::kUp;
    case KeyName::kPgUp: return scan::kPgUp;
    case KeyName::kLeft: return scan::kLeft;
    case KeyName::kRight: return scan::kRight;
    case KeyName::kEnd: return scan::kEnd;
    case KeyName::kDown: return scan::kDown;
    case KeyName::kPgDn: return scan::kPgDn;
    case KeyName::kIns: return scan::kIns;
    case KeyName::kDel: return scan::kDel;
    default: return 0;
  }
}

}  // namespace

// Scan codes run on without gaps along each letter row, so the code is the row's first plus the
// position: s becomes S, at position 1 of the second row, 30 + 1 = 31.
std::uint8_t LetterScan(char32_t character) {
  static constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr std::uint8_t kFirst[] = {16, 30, 44};
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  // Must come before the cast to char below, which could cut a larger code point down to a letter:
  // 141 hex would become 41, an A.
  if (character < 'A' || character > 'Z') return 0;
  for (int row = 0; row < 3; ++row) {
    auto at = kRows[row].find(static_cast<char>(character));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(kFirst[row] + at);
  }
  return 0;
}

KeyEvent CharacterEvent(std::uint8_t byte) { return CharacterKey(static_cast<char>(byte), LetterScan(byte)); }

KeyEvent EventOf(const NamedKey& key) {
  const std::uint8_t mods = key.modifiers;
  switch (key.name) {
    case KeyName::kFunction: {
      // F11 and F12 lie outside the runs of ten, and each keeps one scan code whatever modifier is
      // held; the modifier shows only in the shift byte.
      if (key.function == 11) return ExtendedKey(scan::kF11, mods);
      if (key.function == 12) return ExtendedKey(scan::kF12, mods);
      // The BIOS gives Alt precedence over Ctrl, and Ctrl over Shift.
      std::uint8_t first = scan::kF1;
      if (mods & shift::kAlt) {
        first = scan::kAltF1;
      } else if (mods & shift::kCtrl) {
        first = scan::kCtrlF1;
      } else if (mods & shift::kLeftShift) {
        first = scan::kShiftF1;
      }
      // The sum holds for `function` 1 to 10: Alt+F3 gives 104 + 3 - 1 = 106.
      return ExtendedKey(static_cast<std::uint8_t>(first + key.function - 1), mods);
    }
    case KeyName::kEnter: return CharacterKey('\r', scan::kEnter, mods);
    case KeyName::kBackspace: return CharacterKey('\b', scan::kBackspace, mods);
    // Break is reported as Ctrl with Scroll Lock, whatever modifiers the key carries.
    case KeyName::kBreak: return CombinationKey(shift::kCtrl, scan::kScrollLock);
    case KeyName::kCharacter: return CharacterEvent(static_cast<std::uint8_t>(key.function));
    default: break;
  }
  const std::uint8_t code = NavigationScan(key.name);
  // With Ctrl and Alt held the BIOS gives these keys no text (Ctrl+Alt+Del restarts).
  if ((mods & shift::kCtrl) && (mods & shift::kAlt)) return CombinationKey(mods, code);
  return ExtendedKey(code, mods);
}

}  // namespace pc
