#include "course/course_listing.h"

#include <optional>
#include <string>

#include "course/course_file.h"
#include "course/listing_lines.h"
#include "course/menu_bars.h"
#include "kit/errors.h"
#include "kit/furniture.h"
#include "kit/input.h"
#include "kit/window.h"

using namespace kit::colour;

namespace course {

namespace {

constexpr std::string_view kTitle = "P R I N T   C O U R S E   L I S T I N G";
// What a print queue calls the listing.
constexpr std::string_view kDocumentName = "Course Listing";

void DrawModeScreen(kit::Kit& kit) {
  kit::DrawTitleBar(kit, kTitle, kListingBar);
  kit::DrawWindow(kit, {.top = 7, .left = 18, .bottom = 11, .right = 60}, {kWhite, kCyan}, kBlack, "");
  kit::PutText(kit, {.row = 8, .left = 18, .right = 60}, {kLightMagenta, kCyan}, " To print the golf list: ");
  kit::PutText(kit, {.row = 9, .left = 18, .right = 60}, {kYellow, kCyan}, "  Press <E> for elite mode  (12 CPI) ");
  kit::PutText(kit, {.row = 10, .left = 18, .right = 60}, {kLightGreen, kCyan},
               "  Press <C> for condensed mode (17 CPI)");
  kit::DrawWindow(kit, {.top = 15, .left = 22, .bottom = 19, .right = 56}, {Blinking(kLightMagenta), kBrown}, kBlack,
                  " CAUTION: ");
  kit::PutText(kit, {.row = 16, .left = 22, .right = 56}, {kLightRed, kBrown}, " A Printer MUST BE CONNECTED ");
  kit::PutText(kit, {.row = 17, .left = 22, .right = 56}, {kLightRed, kBrown}, " to this System and TURNED ON");
  kit::PutText(kit, {.row = 18, .left = 22, .right = 56}, {kLightRed, kBrown}, " to print Course Listing!    ");
  kit::SetColours(kit, kLightCyan, kBlue);
}

// The type chosen on the mode screen, 'E' or 'C'; none when the user leaves with Esc
// or Q. A wrong key is answered with its message and the screen again.
std::optional<char> ChooseMode(kit::Kit& kit) {
  for (;;) {
    DrawModeScreen(kit);
    kit::WaitKey(kit);
    const std::string& key = kit.LastKey;
    if (key == kit.KeyEsc || key == "Q") return std::nullopt;
    if (key == "E" || key == "C") return key[0];
    kit::ShowError(kit, kit::Message::kImproperSelection);
  }
}

void DrawPrintingBox(kit::Kit& kit) {
  kit::DrawLogo(kit);
  kit::DrawWindow(kit, {.top = 10, .left = 22, .bottom = 12, .right = 56}, {kLightCyan, kBlue}, kBlack, "");
  kit::PutText(kit, {.row = 11, .left = 24, .right = 56}, {kLightMagenta, kBlue}, " Press <Esc> to quit printing");
}

// The listing's bytes, from its codes to the last course or to Esc.
void SendListing(CourseProgram& program, char mode) {
  kit::Kit& kit = program.kit;
  auto& machine = program.platform();
  machine.printer.Send(ModeCodes(mode));

  kit::DrawTitleBar(kit, kTitle, kPrintingBar);
  // The listing waits for no key, so it shows its screen itself before the printer,
  // which may take its time, gets each piece.
  machine.keyboard.Present();
  machine.printer.Send(HeadingLine(program.Settings.ProgramTitle, program.Settings.HomeLocation));
  for (int position = 1; position <= program.CourseCount; ++position) {
    // Looked up by identifier: where an identifier stands twice, the course the search
    // finds is printed for each of its positions.
    if (!FindCourse(program, IndexedId(program, position), program.CourseBuffer)) continue;
    DrawPrintingBox(kit);
    machine.keyboard.Present();
    // Esc stops the listing before the next course; any other key is dropped.
    if (kit::TakeKey(kit) == kit.KeyEsc) return;
    machine.printer.Send(CourseBlock(program.CourseBuffer, machine.clock.DateText()));
  }
}

}  // namespace

void PrintCourseListing(CourseProgram& program) {
  const std::optional<char> mode = ChooseMode(program.kit);
  if (!mode) return;
  // Whatever ends the listing (its last course, Esc, a failure, a hot key), what was
  // sent is one document: a printer on the port had printed it already.
  auto& printer = program.platform().printer;
  try {
    SendListing(program, *mode);
  } catch (...) {
    // What is ending the listing (a hot key, a failure) goes on up: a printer that
    // cannot end the document then has nothing to add to it.
    try {
      printer.EndDocument(kDocumentName);
    } catch (...) {
      // the exception in flight is the one to tell
    }
    throw;
  }
  printer.EndDocument(kDocumentName);
}

}  // namespace course
