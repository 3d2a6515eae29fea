#include "startup/suite_menu.h"

#include <string_view>

#include "kit/errors.h"
#include "kit/failure_report.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"
#include "platform/failure.h"
#include "startup/program_start.h"

namespace startup {

namespace {

// Our credits; each fits the 26 columns of its window.
constexpr std::string_view kCredits[3] = {"The TEEWISE office suite", "for today's terminals", "Start-up and setup"};

void DrawSuiteMenu(kit::Kit& kit) {
  kit::DrawTitleBar(kit, 1, "M A I N   M E N U", " layer Module   anager Module   ourse Module");
  kit::DrawWindow(kit, 8, 10, 11, 32, 15, 7, 0, " Welcome To: ");
  kit::PutText(kit, 9, 11, 32, 10, 7, " The TEEWISE ");
  kit::PutText(kit, 10, 11, 32, 14, 7, " Start-up Module ");
  kit::DrawWindow(kit, 7, 40, 11, 68, 11, 7, 0, " Program Design: ");
  kit::PutText(kit, 8, 41, 67, 1, 7, kCredits[0]);
  kit::PutText(kit, 9, 41, 67, 15, 7, kCredits[1]);
  kit::PutText(kit, 10, 41, 67, 10, 7, kCredits[2]);
  kit::DrawWindow(kit, 18, 22, 21, 58, 13, 6, 0, "");
  kit::PutText(kit, 19, 22, 58, 13, 6, " To END this part of the program");
  kit::PutText(kit, 20, 22, 58, 13, 6, " Press the  <F2>  Function Key.");
  // The two words again, over the same letters, so that they stand out.
  kit::SetColours(kit, 14, 6);
  kit::WriteAt(kit, 19, 28, "END");
  kit::SetColours(kit, 31, 6);
  kit::WriteAt(kit, 20, 37, "F2");
}

// The settings go to disk first, so that the program started finds them. A program
// of the suite that is not installed is reported like any missing module, and the
// menu comes back: sending the user through the setup again would gain nothing.
void StartSuiteProgram(StartupProgram& program, const char* name) {
  WriteSettings(program);
  try {
    program.platform().launcher.Start(name);
  } catch (const platform::Failure& failure) {
    if (failure.number() != platform::error::kFileNotFound) throw;
    kit::ShowFailureReport(program.kit, failure.number());
  }
}

}  // namespace

void SuiteMenu(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    kit::SetColours(kit, 0, 0);
    program.platform().keyboard.traps().EnableAll();
    DrawSuiteMenu(kit);
    kit::WaitKey(kit);
    const std::string& key = kit.LastKey;
    if (key == "P") {
      StartSuiteProgram(program, "MODP");
    } else if (key == "M") {
      StartSuiteProgram(program, "MODM");
    } else if (key == "C") {
      StartSuiteProgram(program, "MODC");
    } else if (key != "Q" && key != kit.KeyEsc) {
      kit::ShowError(kit, 1);
    }
  }
}

}  // namespace startup
