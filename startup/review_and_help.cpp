#include "startup/review_and_help.h"

#include <array>
#include <string>
#include <string_view>

#include "kit/failure_report.h"
#include "kit/input.h"
#include "kit/window.h"
#include "platform/failure.h"
#include "startup/program_start.h"

using namespace kit::colour;

namespace startup {

namespace {

// A line of help, centred in its span.
struct HelpLine {
  kit::Span span;
  std::string_view text;
};

struct HelpTopic {
  int topic = 0;
  std::array<HelpLine, 3> lines;
};

constexpr std::array<HelpTopic, 6> kHelpTopics{{
    {1,
     {{{{17, 18, 57}, " Name limited to 36 characters!"},
       {{18, 18, 59}, " Example: Augusta National Golf Course"},
       {{19, 18, 46}, " <Enter> = The Teewise "}}}},
    {2,
     {{{{17, 18, 57}, " Location limited to 36 characters!"},
       {{18, 18, 57}, " Example: Augusta, Georgia "},
       {{19, 18, 57}, " <Enter> = Tallowmere, South Carolina"}}}},
    {4,
     {{{{17, 18, 57}, " Selection limited to 1 choice ! "},
       {{18, 18, 59}, " Example: 9=(9 holes) or 18=(18 holes) "},
       {{19, 18, 38}, " <Enter> = 18 "}}}},
    {5,
     {{{{17, 18, 59}, " Course Rating limited to 4 numbers ! "},
       {{18, 18, 57}, " Example: 68.8 ( 18 Holes ) "},
       {{19, 18, 38}, " <Enter> = 70.0 "}}}},
    {6,
     {{{{17, 18, 59}, " Course Rating limited to 4 numbers ! "},
       {{18, 18, 57}, " Example: 34.3 ( 9 Holes ) "},
       {{19, 18, 38}, " <Enter> = 35.0 "}}}},
    {7,
     {{{{17, 18, 56}, " Selection limited to 6 characters!"},
       {{18, 18, 57}, " Example: USGA "},
       {{19, 18, 57}, " <Enter> = USGA"}}}},
}};

const HelpTopic* FindTopic(int topic) {
  for (const HelpTopic& known : kHelpTopics) {
    if (known.topic == topic) return &known;
  }
  return nullptr;
}

// The column at which PutText starts `text` between `left` and `right`.
int CentredColumn(int left, int right, std::string_view text) {
  return left + (right - left - static_cast<int>(text.size())) / 2;
}

}  // namespace

void ShowSetupHelp(StartupProgram& program, int topic) {
  kit::Kit& kit = program.kit;
  kit::DrawWindow(kit, {.top = 16, .left = 17, .bottom = 20, .right = 59}, {kYellow, kBlack}, kBlack, "");
  if (const HelpTopic* help = FindTopic(topic)) {
    for (const HelpLine& line : help->lines) kit::PutText(kit, line.span, {kLightCyan, kBlack}, line.text);
    // "Enter" again in white, over the same word of the last line.
    const HelpLine& last = help->lines.back();
    constexpr std::string_view kEnter = "Enter";
    const int column =
        CentredColumn(last.span.left, last.span.right, last.text) + static_cast<int>(last.text.find(kEnter));
    kit::SetColours(kit, kWhite, kBlack);
    kit::EchoAt(kit, last.span.row, column, kEnter);
  } else {
    kit::PutText(kit, {.row = 18, .left = 18, .right = 57}, {kLightGreen, kBlack},
                 " No Help Available For That Function !");
  }
  kit::SetColours(kit, kLightCyan, kBlue);
}

namespace {

// Accepted settings go to disk at once, before the pause, so that nothing that happens
// later (a closed window, a hang-up, Ctrl+C) can lose them; the screen is left as the
// review drew it, for the suite menu to be drawn over. A write that fails (a full disk)
// is reported in the error box, and the user, the answers kept, is asked again once
// space is freed.
bool StoreAcceptedSettings(StartupProgram& program) {
  try {
    StoreSettings(program);
    return true;
  } catch (const platform::Failure& failure) {
    kit::ShowFailureReport(program.kit, failure.number());
    return false;
  }
}

enum class Answer { kAccepted, kRejected, kNotWritten };

Answer ReviewOnce(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  const settings::SystemSettings& chosen = program.Settings;
  kit::SetColours(kit, kBlack, kBlack);
  kit::ClearScreen(kit);
  kit::DrawWindow(kit, {.top = 4, .left = 6, .bottom = 21, .right = 74}, {kLightGreen, kBlue}, kBlack, "");
  const struct {
    int row;
    std::string_view label;
    std::string value;
  } lines[] = {
      {7, " Default Golf Association:  ", chosen.AssociationAbbreviation},
      {8, " Default Course Name:       ", chosen.ProgramTitle},
      {9, " Default Course Location:   ", chosen.HomeLocation},
      {10, " Default Course Length:     ", chosen.CourseLength + " Holes"},
      {11, " Default Course Rating:     ", chosen.CourseRating},
      {12, " Printer Choice:            ", chosen.PrinterName},
      {13, " Printer Status:            ", chosen.PrinterStatusText},
      {14, " Manager Access Key:        ", "<Ctrl> + <Alt> + " + chosen.AccessKeyLetter},
      {15, " Video System Selection:    ", chosen.VideoSystemName},
      {17, " Notice For Golfers:        ", chosen.GolferNotice},
  };
  for (const auto& line : lines) kit::WriteAt(kit, line.row, 8, std::string(line.label) + line.value);
  kit::SetColours(kit, kLightMagenta, kBlue);
  kit::WriteAt(kit, 5, 16, " System Choices For Your TEEWISE Program:");
  kit::SetColours(kit, kLightRed, kBlue);
  kit::WriteAt(kit, 19, 14, " Is the above displayed information correct ? ");
  kit::WriteAt(kit, 20, 14, " (*Y or N ) -> ");
  kit::SetColours(kit, kWhite, kBlue);
  kit::WriteAt(kit, 20, 16, "*Y");
  kit::Locate(kit, 20, 30);
  const std::string answer = kit::AskYesNo(kit);
  if (answer == "N") {
    kit::EchoAt(kit, 20, 30, "N");
    kit::SetColours(kit, kBlack, kBlack);
    kit::ClearScreen(kit);
    return Answer::kRejected;
  }
  kit::EchoAt(kit, 20, 30, "Y");
  if (!StoreAcceptedSettings(program)) return Answer::kNotWritten;
  kit::PauseOneSecond(kit);
  return Answer::kAccepted;
}

}  // namespace

bool ReviewSettings(StartupProgram& program) {
  for (;;) {
    switch (ReviewOnce(program)) {
      case Answer::kAccepted: return true;
      case Answer::kRejected: return false;
      case Answer::kNotWritten: break;  // the review again, over the error box
    }
  }
}

}  // namespace startup
