#pragma once
// The keyboard reports a terminal sends once it is asked for them, and its answers to
// the questions that ask whether it has them: the kitty keyboard protocol's
// disambiguating report (CSI code ; modifiers u, with Esc as CSI 27 u) and xterm's
// modifyOtherKeys (CSI 27 ; modifiers ; code ~). In both a key held with Alt or Ctrl
// has a report of its own, so that it is never Esc followed by a character. Pure
// functions over a control sequence's parameters and final byte.

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/keys.h"

namespace platform::terminal {

// The shift state of a modifier parameter as xterm and the kitty protocol number it:
// 1 plus 1 Shift, 2 Alt, 4 Ctrl, 64 Caps Lock, 128 Num Lock (8, 16 and 32, the Super,
// Hyper and Meta keys, have no PC key and are ignored). Nothing outside 1 to 256.
std::optional<std::uint8_t> ModifierState(int parameter);

// Whether a control sequence introduced by ESC [ is a key report of either kind.
bool IsKeyReport(std::string_view parameters, char final_byte);

// The key a report names, as a PC keyboard gives it (pc::PcKeyOf for the character
// keys, Esc, Enter, Tab and Backspace; the keypad's keys by their meaning); nothing
// for a key the PC has not (Alt+Enter, F13, a lock key), a key released, or a report
// that cannot be read.
std::optional<pc::KeyEvent> DecodeKeyReport(std::string_view parameters, char final_byte);

// A terminal's answer to one of the questions of KeyboardModes.
struct TerminalReply {
  enum class Kind {
    kKeyboardFlags,    // CSI ? flags u: the kitty protocol is there, with these flags
    kModifyOtherKeys,  // CSI > 4 ; level m: xterm's modifyOtherKeys, at this level
  };
  Kind kind = Kind::kKeyboardFlags;
  int value = 0;
  bool operator==(const TerminalReply&) const = default;
};

// The answer a control sequence introduced by ESC [ is, if it is one.
std::optional<TerminalReply> DecodeReply(std::string_view parameters, char final_byte);

}  // namespace platform::terminal
