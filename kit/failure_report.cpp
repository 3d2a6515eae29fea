#include "kit/failure_report.h"

#include <string>

#include "kit/window.h"

using namespace kit::colour;

namespace kit {

namespace {
// How long the window waits for a key between two redraws.
constexpr platform::Millis kRedrawInterval = 1000;
}  // namespace

void ShowFailureReport(Kit& kit, int number) {
  auto& machine = kit.platform;
  for (;;) {
    DrawWindow(kit, {.top = 9, .left = 12, .bottom = 13, .right = 68}, {Blinking(kLightRed), kBlack}, kLightGrey,
               " F L A S H ");
    // One blank before the digits, so that two stand between "#:" and the number.
    PutText(kit, {.row = 10, .left = 14, .right = 66}, {kWhite, kBlack},
            " System/program has detected error #: " + (" " + std::to_string(number)));
    PutText(kit, {.row = 11, .left = 14, .right = 66}, {kWhite, kBlack},
            " Consult your manuals & fix your problem, then ... ");
    PutText(kit, {.row = 12, .left = 14, .right = 66}, {kWhite, kBlack}, " Press any key to continue! ");
    machine.files.CloseAll();
    if (machine.keyboard.ReadKeyNoWait()) return;
    machine.keyboard.WaitForKey(machine.clock.Now() + kRedrawInterval);
  }
}

}  // namespace kit
