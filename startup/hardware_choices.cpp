/*
 * Draws the windows for picking a display, a printer model and the printer's state, and stores the
 * accepted answers in the program's settings record. Two constant tables drive it, one searched by
 * digit and one indexed by letter position. The display and printer steps loop until an entry
 * passes its check; a refused entry plays the tune, redraws the window and changes no setting.
 * Those two steps store the choice but not its display or printer name, so VideoNameOf and
 * PrinterNameOf have to run after them.
 */
#include "startup/hardware_choices.h"

#include <array>
#include <string_view>

#include "kit/input.h"
#include "kit/window.h"
#include "startup/error_tune.h"

using namespace kit::colour;

namespace startup {

namespace {

// One row of the display table; exactly one of the three flags is -1 in each row, the other two
// are 0.
struct Display {
  std::string_view choice;
  std::string_view name;
  int ega_vga_colour, cga_colour, monochrome;
};

constexpr std::array<Display, 7> kDisplays{{
    {"1", "Cga Black & White", 0, 0, -1},
    {"2", "Ega Black & White", 0, 0, -1},
    {"3", "Vga Black & White", 0, 0, -1},
    {"4", "Cga 16 Color Display", 0, -1, 0},
    {"5", "Ega 64 Color Display", -1, 0, 0},
    {"6", "Vga 256 Color Display", -1, 0, 0},
    {"7", "Mda (Monochrome) Display", 0, 0, -1},
}};

// The position is the key: entry 0 belongs to A, entry 25 to Z. Inserting or reordering a model
// would change what an already stored letter means.
constexpr std::array<std::string_view, 26> kPrinters{{
    "ALPS ALQ Series",
    "ALPS P2000 Series",
    "Brother M-1800 Series",
    "Citizen MSP Series",
    "Citizen GSX Series",
    "Epson EX Series",
    "Epson FX Series",
    "Epson LQ Series",
    "Epson LX Series",
    "Epson MX Series",
    "Epson RX Series",
    "HP Laserjet I, II",
    "HP Laserjet III",
    "IBM Graphics",
    "IBM Proprinter",
    "NEC 500 Series",
    "Okidata ML Series",
    "Okidata 2410",
    "Olivetti PR Series",
    "Panasonic KX P-1100 Series",
    "Panasonic KX P-1600 Series",
    "Star Micronics NX Series",
    "Star Micronics SG/SR Series",
    "Seikosha SK/SP Series",
    "Toshiba P1300 Series",
    "Toshiba P300 Series",
}};

// Two columns of 13 lines cover the 26 models, so this has to stay half the size of kPrinters.
constexpr int kListLines = 13;

// Takes 0 to 25, for example 2 gives "C". The view points into a static literal and so stays valid
// after the return.
std::string_view PrinterLetterAt(int index) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return kLetters.substr(static_cast<std::size_t>(index), 1);
}

// Longer text comes back uncut and would push whatever follows it to the right.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

// Compares the whole entry, so "12" matches no row. The pointer leads into the constant table and
// is null when nothing matches.
const Display* FindDisplay(std::string_view choice) {
  for (const Display& display : kDisplays) {
    if (display.choice == choice) return &display;
  }
  return nullptr;
}

// Capitals only: "a", an empty entry and "AB" are all refused. Every accepted letter therefore has
// a model in kPrinters.
bool IsOneLetter(std::string_view entry) { return entry.size() == 1 && entry[0] >= 'A' && entry[0] <= 'Z'; }

void DrawDisplayStep(kit::Kit& kit) {
  kit::DrawWindow(kit, {.top = 2, .left = 4, .bottom = 9, .right = 54}, {kWhite, kBrown}, kBlack, "");
  kit::PutText(kit, {.row = 3, .left = 6, .right = 52}, {kLightGreen, kBrown},
               " Use Numeric Keys To Select Graphic Device ");
  kit::PutText(kit, {.row = 4, .left = 6, .right = 52}, {kLightGreen, kBrown}, " 1 - CGA B&W    4 - CGA Color ");
  kit::PutText(kit, {.row = 5, .left = 6, .right = 52}, {kLightGreen, kBrown}, " 2 - EGA B&W   *5 - EGA Color ");
  kit::PutText(kit, {.row = 6, .left = 6, .right = 52}, {kLightGreen, kBrown}, " 3 - VGA B&W    6 - VGA Color ");
  kit::PutText(kit, {.row = 7, .left = 6, .right = 52}, {kLightGreen, kBrown},
               " 7 - Hercules Display Adapter (Monochrome) ");
  // Written after the whole row, so that the default choice stands out in white.
  kit::PutText(kit, {.row = 5, .left = 29, .right = 31}, {kWhite, kBrown}, "*5");
  kit::SetColours(kit, kWhite, kBrown);
  kit::EchoAt(kit, 8, 12, " Your Selection -> ");
}

}  // namespace

void DisplayStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  settings::SystemSettings& chosen = program.Settings;
  for (;;) {
    DrawDisplayStep(kit);
    std::string entry = kit::InputNumeric(kit);
    // An empty entry takes the starred default, the EGA colour display.
    if (entry.empty()) entry = "5";
    // The prompt starts at column 12 and is 19 characters long, so the entry lands right behind it
    // at column 31.
    kit::EchoAt(kit, 8, 31, entry);
    kit::PauseOneSecond(kit);
    if (const Display* display = FindDisplay(entry)) {
      chosen.EgaVgaColorFlag = display->ega_vga_colour;
      // Both EGA/VGA flags take the same table value, which keeps items 10 and 11 equal.
      chosen.EgaVgaColorFlag2 = display->ega_vga_colour;
      chosen.CgaColorFlag = display->cga_colour;
      chosen.MonochromeFlag = display->monochrome;
      chosen.VideoChoice = entry;
      return;
    }
    PlayErrorTune(program);
  }
}

void PrinterStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  for (;;) {
    kit::DrawWindow(kit, {.top = 4, .left = 6, .bottom = 20, .right = 74}, {kLightGreen, kCyan}, kBlack, "");
    kit::WriteAt(kit, 5, 19, " Use Alpha Keys To Select Printer Device ");
    for (int k = 1; k <= kListLines; ++k) kit::WriteAt(kit, 5 + k, 11, PrinterListLine(k));
    kit::SetColours(kit, kWhite, kCyan);
    kit::EchoAt(kit, 19, 28, " Your Selection -> ");
    const std::string entry = kit::InputAlpha(kit);
    // There is no default here: an empty entry is refused like any other wrong one.
    if (IsOneLetter(entry)) {
      program.Settings.PrinterLetter = entry;
      return;
    }
    PlayErrorTune(program);
  }
}

void PrinterStatusStep(StartupProgram& program) {
  kit::Kit& kit = program.kit;
  settings::SystemSettings& chosen = program.Settings;
  kit::DrawWindow(kit, {.top = 14, .left = 22, .bottom = 17, .right = 69}, {kWhite, kBrown}, kBlack, "");
  kit::PutText(kit, {.row = 15, .left = 22, .right = 67}, {kLightGreen, kBrown},
               " Is this printer CONNECTED to your system");
  kit::PutText(kit, {.row = 16, .left = 22, .right = 67}, {kLightGreen, kBrown},
               " and TURNED ON ?   (*Y or N ) ->         ");
  kit::PutText(kit, {.row = 16, .left = 44, .right = 47}, {kWhite, kBrown}, "*Y");
  kit::Locate(kit, 16, 58);
  const std::string answer = kit::AskYesNo(kit);
  // Only "N" means not ready; every other answer is stored as "Y". Each branch sets the letter and
  // its status text together so that they agree.
  if (answer == "N") {
    kit::EchoAt(kit, 16, 59, "N");
    chosen.PrinterReady = "N";
    chosen.PrinterStatusText = "Not Ready - OFF LINE";
    return;
  }
  kit::EchoAt(kit, 16, 59, "Y");
  chosen.PrinterReady = "Y";
  chosen.PrinterStatusText = "Ready - ON LINE";
  kit::PauseOneSecond(kit);
}

void VideoNameOf(StartupProgram& program) {
  // An empty choice, as before the display step has run, matches no row.
  if (const Display* display = FindDisplay(program.Settings.VideoChoice)) {
    program.Settings.VideoSystemName = display->name;
  }
}

void PrinterNameOf(StartupProgram& program) {
  for (std::size_t i = 0; i < kPrinters.size(); ++i) {
    // With the letter "C" the match comes at index 2, giving "Brother M-1800 Series".
    if (program.Settings.PrinterLetter == PrinterLetterAt(static_cast<int>(i))) {
      program.Settings.PrinterName = kPrinters[i];
      return;
    }
  }
}

std::string PrinterListLine(int k) {
  const int left = k - 1;
  // For k = 1 the indexes are 0 and 13 (A and N), for k = 13 they are 12 and 25 (M and Z). A k
  // outside 1 to 13 would index past a table end.
  const int right = kListLines + k - 1;
  return " " + std::string(PrinterLetterAt(left)) + " - " + Padded(kPrinters[static_cast<std::size_t>(left)], 24) +
         std::string(PrinterLetterAt(right)) + " - " + Padded(kPrinters[static_cast<std::size_t>(right)], 28);
}

}  // namespace startup
