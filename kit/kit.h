#pragma once
// The screen and keyboard kit that both programs of the suite contain. It is told at
// start which program it serves; everything that differs between the two programs'
// copies (layout width, clock colours, allowed characters, error box, tunes) is in
// the program's `Variant`, so the kit's procedures never ask which program runs.

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "kit/screen_parts.h"
#include "platform/platform.h"

namespace kit {

enum class Program { kCourse, kStartup };  // MODC, MODS

// A hot text of a title bar: written at row 3, `column`, in white on cyan.
struct HotText {
  int column;
  std::string_view text;
};

// The menu line of a title bar and its hot texts. The line is written without them, a
// blank holding each one's place, and they go over it in white: " dd   rowse" with
// A at 3 and B at 8 reads "Add  Browse".
struct MenuBar {
  std::string_view line;
  std::span<const HotText> hot;
};

// The look of the error box of ShowError.
struct ErrorBox {
  Box box;
  Colours colours;
  int shadow;
  std::string_view title;
  bool random_message_colour;       // a colour 9 to 15 on every pass, else white
  int continue_row;                 // row of " Press any key to continue. "
  bool continue_in_message_colour;  // else 31 on 0
  std::string_view tune;            // played on every pass; empty for none
};

struct Variant {
  Program program;
  int layout_width;               // columns of the title bars and the frame
  bool titles_centred_on_screen;  // CenterText on 80 columns, else PutText 14 to 66
  bool f10_legend;                // "F10=Quit" at the right of the menu bar
  int clock_foreground;           // the running date and time, on black
  int time_column;
  bool cursor_after_wait;        // WaitKey shows the cursor again on return
  bool dark_while_clock_hidden;  // WaitKey leaves 0 on 0, not 11 on 1, while ClockHidden
  std::string_view alpha_characters;
  std::string_view check_length_title;
  ErrorBox error_box;
};

const Variant& VariantOf(Program program);

// The kit's program-wide data. One per running program, passed to every procedure.
struct Kit {
  Kit(platform::Platform& machine, Program program) : platform(machine), variant(VariantOf(program)) {}

  platform::Platform& platform;
  const Variant& variant;

  std::string LastKey;          // the last key of WaitKey, letters upper-cased
  bool ClockHidden = false;     // WaitKey shows no date and time while set
  bool LengthExceeded = false;  // set by CheckLength when a field was too long

  // Key texts, set by each program at its start (to these same codes).
  std::string KeyEsc = "\x1b";
  std::string KeyEnter = "\r";
  std::string KeyBackspace = "\b";
};

// Writing at the current write position in the current colours. `WriteLine` then
// moves the position to column 1 of the next row; `Echo` leaves it after the text.
void SetColours(Kit& kit, int foreground, int background);
void Locate(Kit& kit, int row, int column);
void WriteLine(Kit& kit, std::string_view text);
void Echo(Kit& kit, std::string_view text);
void WriteAt(Kit& kit, int row, int column, std::string_view text);
void EchoAt(Kit& kit, int row, int column, std::string_view text);
void ShowCursor(Kit& kit);
void HideCursor(Kit& kit);
// Clears the whole screen in the current colours.
void ClearScreen(Kit& kit);

}  // namespace kit
