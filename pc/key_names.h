#pragma once
// The keys of the PC keyboard by name (function keys, the cursor block, Enter, Break)
// with the modifiers held, and the BIOS key events they give. Every backend names the
// keys it reads this way: the terminal from escape sequences, the Windows console from
// virtual key codes.

#include <cstdint>

#include "pc/keys.h"

namespace pc {

enum class KeyName : std::uint8_t {
  kFunction,  // F1 to F12, by `function`
  kHome,
  kUp,
  kPgUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPgDn,
  kIns,
  kDel,
  kEnter,
  kBackspace,
  kBreak,
  kCharacter,  // a key of the numeric keypad in application mode: `function` holds its character
};

// A key without a character of its own, with the modifiers held (shift::kLeftShift,
// shift::kCtrl, shift::kAlt).
struct NamedKey {
  KeyName name = KeyName::kFunction;
  int function = 0;
  std::uint8_t modifiers = 0;
  bool operator==(const NamedKey&) const = default;
};

// The key event a PC keyboard gives for `key`.
KeyEvent EventOf(const NamedKey& key);

// The scan code of a letter key, whatever its case; 0 for any other character.
std::uint8_t LetterScan(char32_t character);

// The key event of a character of code page 437 typed alone, with its key's scan code
// where it is a letter.
KeyEvent CharacterEvent(std::uint8_t byte);

}  // namespace pc
