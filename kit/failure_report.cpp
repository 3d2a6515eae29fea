#include "kit/failure_report.h"

#include <string>

#include "kit/window.h"

namespace kit {

namespace {
// How long the window waits for a key between two redraws.
constexpr platform::Millis kRedrawInterval = 1000;
}  // namespace

void ShowFailureReport(Kit& kit, int number) {
  auto& machine = kit.platform;
  for (;;) {
    DrawWindow(kit, 9, 12, 13, 68, 28, 0, 7, " F L A S H ");
    // One blank before the digits, so that two stand between "#:" and the number.
    PutText(kit, 10, 14, 66, 15, 0, " System/program has detected error #: " + (" " + std::to_string(number)));
    PutText(kit, 11, 14, 66, 15, 0, " Consult your manuals & fix your problem, then ... ");
    PutText(kit, 12, 14, 66, 15, 0, " Press any key to continue! ");
    machine.files.CloseAll();
    if (machine.keyboard.ReadKeyNoWait()) return;
    machine.keyboard.WaitForKey(machine.clock.Now() + kRedrawInterval);
  }
}

}  // namespace kit
