#include "platform/terminal/cursor_capability.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace platform::terminal {

bool CanPlaceCursor(const char* type, int output) {
  int status = 0;
  // Only reads the entry: the terminal's modes stay as they are.
  if (setupterm(type, output, &status) != OK) return true;
  char* address = tigetstr("cup");
  // terminfo marks a capability that is no string by (char*)-1.
  const char* const kNoString = reinterpret_cast<char*>(-1);  // NOLINT(performance-no-int-to-ptr)
  const bool can = address != nullptr && address != kNoString && *address != '\0';
  del_curterm(cur_term);
  return can;
}

}  // namespace platform::terminal
