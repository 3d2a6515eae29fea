/*
 * Collects the settings of a first run by asking for them one window at a time. Each step here
 * loops until its entry passes its check, stores the entry in program.Settings and returns, so a
 * step that has returned has left a valid value for the later ones. AskEveryStep fixes the order,
 * which matters because the course rating is judged by the course length already stored.
 * SetupDialogue then hands the result to ReviewSettings and starts again from a black screen if
 * the user rejects it.
 */
#include "startup/setup_dialogue.h"

#include <string>

#include "kit/input.h"
#include "kit/window.h"
#include "startup/error_tune.h"
#include "startup/hardware_choices.h"
#include "startup/review_and_help.h"

using namespace kit::colour;

namespace startup {

namespace {

// A step whose entry is written again in white once accepted.
void Confirm(StartupProgram& program, int row, int column, const std::string& value) {
  // The column is one to the right of the step's prompt blank, 13 after a prompt at 12, so the
  // white text lands exactly on what was typed. After a bare Enter it shows the default there
  // instead.
  kit::SetColours(program.kit, kWhite, kBrown);
  kit::EchoAt(program.kit, row, column, value);
  kit::PauseOneSecond(program.kit);
}

// The blank before a field; the editor echoes from the column after it.
void Prompt(StartupProgram& program, int row, int column) { kit::EchoAt(program.kit, row, column, " "); }

// Help comes first because the window drawn after it sets the colours of the entry; a refused
// entry plays the tune and goes round to draw both again.
void AssociationStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    ShowSetupHelp(program, 7);
    kit::DrawWindow(kit, {.top = 4, .left = 7, .bottom = 9, .right = 58}, {kWhite, kBrown}, kBlack, "");
    kit::PutText(kit, {.row = 5, .left = 8, .right = 56}, {kLightCyan, kBrown},
                 " Please enter the ABBREVIATION you wish to use");
    kit::PutText(kit, {.row = 6, .left = 8, .right = 56}, {kLightCyan, kBrown},
                 " for the Golf Association you want printed on ");
    kit::PutText(kit, {.row = 7, .left = 8, .right = 56}, {kLightCyan, kBrown},
                 " each individual golf handicapping card.      ");
    Prompt(program, 8, 12);
    std::string entry = kit::InputAlpha(kit);
    if (entry.empty()) entry = "USGA";
    // The default has replaced an empty entry by now, so it passes through the same test: "USGA"
    // has 4 characters and is accepted, while an entry of 7 is refused.
    if (entry.size() <= 6) {
      program.Settings.AssociationAbbreviation = entry;
      Confirm(program, 8, 13, entry);
      return;
    }
    PlayErrorTune(program);
  }
}

void TitleStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    ShowSetupHelp(program, 1);
    kit::DrawWindow(kit, {.top = 6, .left = 10, .bottom = 10, .right = 50}, {kWhite, kBrown}, kBlack, "");
    kit::PutText(kit, {.row = 7, .left = 11, .right = 49}, {kLightCyan, kBrown}, " Please enter a NAME that you wish ");
    kit::PutText(kit, {.row = 8, .left = 11, .right = 49}, {kLightCyan, kBrown},
                 " to use for your Golf Program Title.");
    Prompt(program, 9, 12);
    std::string entry = kit::InputText(kit);
    if (entry.empty()) entry = "The TEEWISE";
    // The field starts at column 13, so 36 characters end at column 48, inside the window's right
    // edge at 50.
    if (entry.size() <= 36) {
      program.Settings.ProgramTitle = entry;
      Confirm(program, 9, 13, entry);
      return;
    }
    PlayErrorTune(program);
  }
}

void LocationStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    ShowSetupHelp(program, 2);
    kit::DrawWindow(kit, {.top = 8, .left = 13, .bottom = 12, .right = 55}, {kWhite, kBrown}, kBlack, "");
    kit::PutText(kit, {.row = 9, .left = 14, .right = 55}, {kLightCyan, kBrown},
                 " Please enter a LOCATION that you wish ");
    kit::PutText(kit, {.row = 10, .left = 14, .right = 54}, {kLightCyan, kBrown},
                 " to use for your Home Of Record.      ");
    Prompt(program, 11, 15);
    std::string entry = kit::InputText(kit);
    if (entry.empty()) entry = "Tallowmere, South Carolina";
    // From column 16 the longest location ends at column 51, short of the right edge at 55.
    if (entry.size() <= 36) {
      program.Settings.HomeLocation = entry;
      Confirm(program, 11, 16, entry);
      return;
    }
    PlayErrorTune(program);
  }
}

void CourseLengthStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    ShowSetupHelp(program, 4);
    kit::DrawWindow(kit, {.top = 10, .left = 16, .bottom = 13, .right = 58}, {kWhite, kBrown}, kBlack, "");
    kit::PutText(kit, {.row = 11, .left = 16, .right = 58}, {kLightCyan, kBrown},
                 " Do You Wish 9/18 Hole Course Length ? ");
    Prompt(program, 12, 19);
    std::string entry = kit::InputNumeric(kit);
    if (entry.empty()) {
      // Only the default goes through Confirm and its pause; a typed length moves straight on to
      // the summary line below.
      entry = "18";
      Confirm(program, 12, 20, entry);
    } else if (entry != "9" && entry != "18") {
      // The comparison is with the exact texts, so "09" is refused although its value is 9.
      // RatingWithinLimits and CourseRatingStep rely on the stored length being "9" or "18".
      PlayErrorTune(program);
      continue;
    }
    program.Settings.CourseLength = entry;
    kit::SetColours(kit, kWhite, kBrown);
    kit::EchoAt(kit, 12, 18, " Course Length - " + entry + " Holes");
    return;
  }
}

void CourseRatingStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  // Read once, since the length cannot change within this step. It selects the help topic, the
  // default and, through the stored length, the limits.
  const bool nine_holes = program.Settings.CourseLength == "9";
  for (;;) {
    kit::DrawWindow(kit, {.top = 12, .left = 19, .bottom = 15, .right = 56}, {kWhite, kBrown}, kBlack, "");
    kit::PutText(kit, {.row = 13, .left = 19, .right = 54}, {kLightCyan, kBrown}, " Please Enter Your Course Rating");
    ShowSetupHelp(program, nine_holes ? 6 : 5);
    // ShowSetupHelp leaves light cyan on blue, and here it runs after the window is drawn. Without
    // this line the prompt's blank would be blue on the brown window.
    kit::SetColours(kit, kLightCyan, kBrown);
    Prompt(program, 14, 22);
    std::string entry = kit::InputNumeric(kit);
    if (entry.empty()) {
      // A default skips the limits check, so both must lie within the limits: 35.0 is between 28.9
      // and 44.0, and 70.0 between 63.9 and 79.0.
      entry = nine_holes ? "35.0" : "70.0";
      Confirm(program, 14, 23, entry);
    } else if (entry.size() > 4 || !RatingWithinLimits(program.Settings.CourseLength, entry)) {
      PlayErrorTune(program);
      continue;
    }
    program.Settings.CourseRating = entry;
    kit::SetColours(kit, kWhite, kBrown);
    kit::EchoAt(kit, 14, 22, " Course Rating -" + entry);
    return;
  }
}

// The notice may hold anything printable, commas and quotes included: the settings
// file stores every character from blank to tilde, and nothing else typed can be.
// The page that keeps the screen under the notice's entry.
constexpr int kNoticeSparePage = 2;

// NoticeStep passes this to LineInput as its filter. A comma (44) passes; a tab (9) and delete
// (127) do not.
bool NoticeCharacter(unsigned char character) { return character >= 32 && character <= 126; }

void NoticeStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  auto& screen = program.platform().screen;
  // A notice too long runs out of its window on the right; a spare page keeps what lay
  // there, so that a refused one leaves nothing behind.
  screen.CopyPage(0, kNoticeSparePage);
  for (;;) {
    kit::DrawWindow(kit, {.top = 16, .left = 25, .bottom = 22, .right = 71}, {kWhite, kBrown}, kBlack, "");
    kit::PutText(kit, {.row = 17, .left = 26, .right = 70}, {kLightCyan, kBrown},
                 " What comments do you wish to display for");
    kit::PutText(kit, {.row = 18, .left = 26, .right = 52}, {kLightCyan, kBrown}, " users of this program?");
    kit::PutText(kit, {.row = 20, .left = 27, .right = 69}, {kLightBlue, kBrown},
                 " Comments limited to 38 characters!");
    kit::PutText(kit, {.row = 21, .left = 27, .right = 69}, {kLightBlue, kBrown}, " <Enter> = Have a nice day!");
    // PutText centres within the span, so this lands on the word already drawn: the line above has
    // 27 characters and starts at column 34, putting its "E" at 36, and 5 letters between 35 and
    // 42 also start at 36.
    kit::PutText(kit, {.row = 21, .left = 35, .right = 42}, {kWhite, kBrown}, "Enter");
    kit::SetColours(kit, kWhite, kBrown);
    kit::Locate(kit, 19, 28);
    std::string entry = kit::LineInput(kit, "", NoticeCharacter);
    if (entry.empty()) entry = "Have a nice day!";
    if (entry.size() <= 38) {
      program.Settings.GolferNotice = entry;
      return;
    }
    // The page was saved before this step's window was drawn, so copying it back removes the
    // window too; the loop then draws it anew.
    screen.CopyPage(kNoticeSparePage, 0);
    PlayErrorTune(program);
  }
}

void AccessKeyStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    kit::DrawWindow(kit, {.top = 18, .left = 28, .bottom = 21, .right = 65}, {kYellow, kMagenta}, kBlack, "");
    kit::PutText(kit, {.row = 19, .left = 29, .right = 61}, {kLightCyan, kMagenta}, " Select your System Access Key: ");
    kit::PutText(kit, {.row = 20, .left = 29, .right = 47}, {kWhite, kMagenta}, " <CTRL> + <ALT> + ");
    kit::PutText(kit, {.row = 20, .left = 51, .right = 65}, {kLightGreen, kMagenta}, "(Letter Only)");
    kit::SetColours(kit, kWhite, kMagenta);
    kit::Locate(kit, 20, 48);
    const std::string entry = kit::InputAlpha(kit);
    // There is no default here: an empty entry is refused like any other that is not a single
    // capital letter.
    if (entry.size() == 1 && entry[0] >= 'A' && entry[0] <= 'Z') {
      program.Settings.AccessKeyLetter = entry;
      return;
    }
    PlayErrorTune(program);
  }
}

}  // namespace

// Both limits are excluded: for 18 holes "63.9" and "79.0" fail, "64.0" and "78.9" pass. A length
// other than "9" or "18" has no limits and gives false.
bool RatingWithinLimits(std::string_view course_length, std::string_view rating) {
  if (course_length == "9") return rating > "28.9" && rating < "44.0";
  if (course_length == "18") return rating > "63.9" && rating < "79.0";
  return false;
}

namespace {

// The ten steps, from a cleared screen, and the names that follow from the choices.
void AskEveryStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  auto& screen = program.platform().screen;
  kit::SetColours(kit, kBlack, kBlack);
  kit::ClearScreen(kit);
  DisplayStep(program);
  AssociationStep(program);
  TitleStep(program);
  LocationStep(program);
  CourseLengthStep(program);
  CourseRatingStep(program);
  // The help box goes before the printer's table covers the screen.
  kit::DrawWindow(kit, {.top = 16, .left = 15, .bottom = 20, .right = 65}, {kBlack, kBlack}, kBlack, "");
  // The printer's table covers nearly the whole screen; the staircase of the steps
  // before it comes back from a spare page once a model is chosen.
  screen.CopyPage(0, 1);
  PrinterStep(program);
  // Must precede PrinterStatusStep, whose output would otherwise be overwritten by the restored
  // page.
  screen.CopyPage(1, 0);
  PrinterStatusStep(program);
  kit.ClockHidden = false;
  NoticeStep(program);
  AccessKeyStep(program);
  VideoNameOf(program);
  PrinterNameOf(program);
}

}  // namespace

void SetupDialogue(StartupProgram& program) {
  for (;;) {
    AskEveryStep(program);
    // False means only that the user answered N; a failed write is retried inside ReviewSettings
    // and never brings the user back to the steps.
    if (ReviewSettings(program)) return;
  }
}

}  // namespace startup
