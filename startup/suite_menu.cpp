#include "startup/suite_menu.h"

#include <string_view>

#include "kit/errors.h"
#include "kit/failure_report.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"
#include "platform/failure.h"
#include "startup/program_start.h"

using namespace kit::colour;

namespace startup {

namespace {

// Our credits; each fits the 26 columns of its window.
constexpr std::string_view kCredits[3] = {"The TEEWISE office suite", "for today's terminals", "Start-up and setup"};

void DrawSuiteMenu(kit::Kit& kit) {
  kit::DrawTitleBar(kit, "M A I N   M E N U", kSuiteMenuBar);
  kit::DrawWindow(kit, {.top = 8, .left = 10, .bottom = 11, .right = 32}, {kWhite, kLightGrey}, kBlack,
                  " Welcome To: ");
  kit::PutText(kit, {.row = 9, .left = 11, .right = 32}, {kLightGreen, kLightGrey}, " The TEEWISE ");
  kit::PutText(kit, {.row = 10, .left = 11, .right = 32}, {kYellow, kLightGrey}, " Start-up Module ");
  kit::DrawWindow(kit, {.top = 7, .left = 40, .bottom = 11, .right = 68}, {kLightCyan, kLightGrey}, kBlack,
                  " Program Design: ");
  kit::PutText(kit, {.row = 8, .left = 41, .right = 67}, {kBlue, kLightGrey}, kCredits[0]);
  kit::PutText(kit, {.row = 9, .left = 41, .right = 67}, {kWhite, kLightGrey}, kCredits[1]);
  kit::PutText(kit, {.row = 10, .left = 41, .right = 67}, {kLightGreen, kLightGrey}, kCredits[2]);
  kit::DrawWindow(kit, {.top = 18, .left = 22, .bottom = 21, .right = 58}, {kLightMagenta, kBrown}, kBlack, "");
  kit::PutText(kit, {.row = 19, .left = 22, .right = 58}, {kLightMagenta, kBrown}, " To END this part of the program");
  kit::PutText(kit, {.row = 20, .left = 22, .right = 58}, {kLightMagenta, kBrown}, " Press the  <F2>  Function Key.");
  // The two words again, over the same letters, so that they stand out.
  kit::SetColours(kit, kYellow, kBrown);
  kit::WriteAt(kit, 19, 28, "END");
  kit::SetColours(kit, Blinking(kWhite), kBrown);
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
    if (failure.number() != pc::error::kFileNotFound) throw;
    kit::ShowFailureReport(program.kit, failure.number());
  }
}

}  // namespace

void SuiteMenu(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    kit::SetColours(kit, kBlack, kBlack);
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
      kit::ShowError(kit, kit::Message::kCorrectInformationRequired);
    }
  }
}

}  // namespace startup
