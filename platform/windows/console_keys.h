#pragma once
// Turning the Windows console's key and control events into the keys a PC keyboard
// gives, the same events the terminal backend gives: pure functions over the console's
// records, so that the whole table is tested without a keyboard.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "pc/keys.h"

namespace platform::windows {

// The BIOS shift-state byte of the console's control-key state: Shift (the console
// does not tell the two apart, so the left one), Ctrl, Alt, and the three locks.
std::uint8_t ShiftStateOf(DWORD control_keys);

// The key of one console key record; nothing for a release, a modifier key alone, or
// a character code page 437 lacks. The record's repeat count is the caller's.
std::optional<pc::KeyEvent> KeyEventOf(const KEY_EVENT_RECORD& record);

// What the console's control handler puts into the input for Ctrl+C and Ctrl+Break,
// so that a wait on the input wakes for it: the Break key (VK_CANCEL) with Ctrl.
KEY_EVENT_RECORD BreakRecord();

// What a console control event is to the programs: Ctrl+C and Ctrl+Break are the
// Break key; the window closed, a log-off and a shut-down ask the program to stop, as
// SIGTERM does on POSIX; any other event is left to the next handler.
enum class ControlEvent { kBreakKey, kStop, kNotOurs };
ControlEvent ControlEventOf(DWORD event);

}  // namespace platform::windows
