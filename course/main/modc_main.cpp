#include "kit/kit.h"
#include "kit/window.h"
#include "platform/terminal/terminal_session.h"

namespace {

// Stands in for the course program until it lands: a window, and any key ends.
int Starter(platform::Platform& machine) {
  kit::Kit kit(machine, kit::Program::kCourse);
  kit::HideCursor(kit);
  kit::DrawWindow(kit, 9, 12, 13, 68, 15, 1, 0, " TEEWISE ");
  kit::PutText(kit, 11, 12, 68, 15, 1, "Press any key.");
  while (!machine.keyboard.WaitForKey(machine.clock.Now() + 60000)) {
  }
  machine.keyboard.ReadKeyNoWait();
  return 0;
}

}  // namespace

int main() { return platform::terminal::RunOnTerminal("MODC", Starter); }
