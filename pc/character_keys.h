#pragma once
// The keys of the PC keyboard that type characters (the US layout of the 83-key
// keyboard: letters, digits, punctuation, the space bar, Enter, Tab, Backspace, Esc) by
// the character they type, and the key events the BIOS gives for them with Shift, Ctrl
// or Alt held. A terminal or a console that reports "Alt and the key of this character"
// turns it into what a PC keyboard would have given.

#include <cstdint>
#include <optional>

#include "pc/keys.h"

namespace pc {

// The scan code of the key that types `character` with or without Shift (a and A, 1
// and !); 0 for a character no key of the layout types.
std::uint8_t CharacterScan(char32_t character);

// The key event of the key that types `character` (as given, or the key's own
// character when a terminal reports the key unshifted) held with the modifiers of
// `shift_state` (shift::kCtrl, shift::kAlt; Shift and the lock states are carried in
// the shift byte). As the BIOS gives them:
// - with Alt, with or without Ctrl: a letter, a digit of the top row, minus or equals
//   is an extended key (Alt+A 0;30, Alt+1 0;120, Alt+- 0;130, Alt+= 0;131); the space
//   bar a blank; every other key gives nothing;
// - with Ctrl: a letter its control character (Ctrl+C is Ctrl+Break, as the byte 3 of
//   a terminal in raw mode), Enter a line feed, Backspace the code 127, [ \ ] 6 - their
//   control characters 27 to 31, 2 the extended key 0;3; every other key nothing;
// - otherwise the character itself, with its key's scan code for a letter and for
//   Enter, Tab, Backspace and Esc (Shift+Tab is the extended key 0;15).
// Nothing for a character of no key.
std::optional<KeyEvent> PcKeyOf(char32_t character, std::uint8_t shift_state);

}  // namespace pc
