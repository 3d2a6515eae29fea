/*
 * Passes the kit's drawing calls on to the platform screen. Colours and write position are state
 * of that screen, so a caller sets them before it writes.
 */
#include "kit/kit.h"

namespace kit {

void SetColours(Kit& kit, int foreground, int background) { kit.platform.screen.SetColours(foreground, background); }

void Locate(Kit& kit, int row, int column) { kit.platform.screen.SetPosition(row, column); }

void WriteLine(Kit& kit, std::string_view text) {
  auto& screen = kit.platform.screen;
  screen.Write(text);
  // The row is read back after the write, so the step down counts from wherever the text ended.
  screen.SetPosition(screen.row() + 1, 1);
}

void Echo(Kit& kit, std::string_view text) { kit.platform.screen.Write(text); }

void WriteAt(Kit& kit, int row, int column, std::string_view text) {
  Locate(kit, row, column);
  WriteLine(kit, text);
}

void EchoAt(Kit& kit, int row, int column, std::string_view text) {
  Locate(kit, row, column);
  Echo(kit, text);
}

void ShowCursor(Kit& kit) { kit.platform.screen.SetCursorVisible(true); }

void HideCursor(Kit& kit) { kit.platform.screen.SetCursorVisible(false); }

void ClearScreen(Kit& kit) { kit.platform.screen.Clear(); }

}  // namespace kit
