#include "platform/terminal/cursor_capability.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace platform::terminal {

bool CanPlaceCursor(const char* type, int output) {
  int status = 0;
  // Only reads the entry: the terminal's modes stay as they are.
  if (setupterm(type, output, &status) != OK) return true;
  char* address = tigetstr("cup");
  const bool can = address != nullptr && address != reinterpret_cast<char*>(-1) && *address != '\0';
  del_curterm(cur_term);
  return can;
}

}  // namespace platform::terminal
