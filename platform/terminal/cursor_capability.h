#pragma once
// Whether a terminal can place the cursor, asked of its terminfo entry before the
// terminal is taken. Apart from the backend, because the terminfo header defines a macro
// for every capability name.

namespace platform::terminal {

// True when the terminfo entry of `type` (TERM when null) has the cursor address, or
// when the type is unknown (which taking the terminal reports); `output` is the
// terminal's output descriptor.
bool CanPlaceCursor(const char* type, int output);

}  // namespace platform::terminal
