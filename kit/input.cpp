#include "kit/input.h"

#include <algorithm>
#include <string>

#include "kit/window.h"

using namespace kit::colour;

namespace kit {

namespace {

constexpr std::string_view kRefusalBeep = "MB L40 o4 ABAB";
constexpr std::string_view kNumericCharacters = ".0123456789-";
constexpr std::string_view kTextCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 1234567890.,'";
constexpr std::string_view kTooLong = " Characters EXCEED maximum !  Press any key to continue.";

// The running date stands at the title bar's left end; the time's column is the program's.
constexpr int kDateColumn = 3;

// How long an editor sleeps at most before it looks at the keyboard again. Only a key
// wakes it in practice; the limit just keeps every wait finite.
constexpr platform::Millis kIdleLimit = platform::Millis{60} * 60 * 1000;

// Sleeps until a key waits in the type-ahead buffer.
void AwaitKey(Kit& kit) {
  auto& machine = kit.platform;
  while (!machine.keyboard.WaitForKey(machine.clock.Now() + kIdleLimit)) {
  }
}

// The next key's text, upper-cased, sleeping until one comes.
std::string NextKey(Kit& kit) {
  for (;;) {
    std::string key = TakeKey(kit);
    if (!key.empty()) return UpperCaseKey(key);
    AwaitKey(kit);
  }
}

bool Printable(unsigned char character) { return character >= 32 && character != 127; }

// Echoes a typed character unless the position has passed the row's last column: a
// long entry is still taken (the length check sees all of it) but never wraps onto
// the next row, where nothing would take it away again. True when it was echoed.
bool EchoWithinTheRow(Kit& kit, std::string_view key) {
  if (kit.platform.screen.column() > pc::kScreenColumns) return false;
  Echo(kit, key);
  return true;
}

// The field editor shared by InputAlpha, InputNumeric and InputText.
std::string EditField(Kit& kit, std::string_view allowed) {
  std::string text;
  for (;;) {
    const std::string key = NextKey(kit);
    if (key == kit.KeyEsc || key == kit.KeyBackspace) continue;
    if (key == kit.KeyEnter) return text;
    if (key.size() == 1 && allowed.find(key[0]) != std::string_view::npos) {
      text += key;
      EchoWithinTheRow(kit, key);
    } else {
      PlayRefusalBeep(kit);
    }
  }
}

void DrawClock(Kit& kit) {
  const Variant& variant = kit.variant;
  if (kit.ClockHidden) {
    SetColours(kit, kBlack, kBlack);
    // Kept from DOS: unseen on the first-run window's black screen, a black cell on a suite menu (FIDELITY.md).
    WriteAt(kit, 16, 3, " ");
    return;
  }
  const std::string date = kit.platform.clock.DateText();  // mm-dd-yyyy
  const std::string year = date.size() >= 2 ? date.substr(date.size() - 2) : date;
  SetColours(kit, variant.clock_foreground, kBlack);
  WriteAt(kit, row::kTitleBar, kDateColumn, " " + date.substr(0, 2) + "/" + date.substr(3, 2) + "/" + year + " ");
  WriteAt(kit, row::kTitleBar, variant.time_column, " " + kit.platform.clock.TimeText() + " ");
}

// Takes back the last character echoed: the position steps back (over a wrap to the
// row above), a blank goes there, and the position stays on it.
void EraseBack(Kit& kit) {
  auto& screen = kit.platform.screen;
  int row = screen.row();
  int column = screen.column() - 1;
  if (column < 1) {
    --row;
    column = pc::kScreenColumns;
  }
  EchoAt(kit, row, column, " ");
  Locate(kit, row, column);
}

}  // namespace

std::string UpperCaseKey(std::string_view key) {
  std::string upper(key);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string TakeKey(Kit& kit) {
  std::optional<pc::KeyEvent> key = kit.platform.keyboard.ReadKeyNoWait();
  return key ? key->text : std::string();
}

void WaitKey(Kit& kit) {
  HideCursor(kit);
  auto& machine = kit.platform;
  for (;;) {
    kit.LastKey = UpperCaseKey(TakeKey(kit));
    DrawClock(kit);
    if (!kit.LastKey.empty()) break;
    // Wake for a key or for the clock's next second, whichever comes first.
    machine.keyboard.WaitForKey(machine.clock.NextSecond());
  }
  if (kit.ClockHidden && kit.variant.dark_while_clock_hidden) {
    SetColours(kit, kBlack, kBlack);
  } else {
    SetColours(kit, kLightCyan, kBlue);
  }
  if (kit.variant.cursor_after_wait) ShowCursor(kit);
}

std::string InputAlpha(Kit& kit) { return EditField(kit, kit.variant.alpha_characters); }

std::string InputNumeric(Kit& kit) { return EditField(kit, kNumericCharacters); }

std::string InputText(Kit& kit) { return EditField(kit, kTextCharacters); }

void CheckLength(Kit& kit, int row, int column, std::string_view text, int maximum) {
  kit.LengthExceeded = false;
  if (static_cast<int>(text.size()) <= maximum) return;
  kit.LengthExceeded = true;
  PlayRefusalBeep(kit);
  DrawWindow(kit, {.top = 16, .left = 6, .bottom = 18, .right = 66}, {kLightMagenta, kBlack}, kBlack,
             kit.variant.check_length_title);
  PutText(kit, {.row = 17, .left = 6, .right = 66}, {kLightRed, kBlack}, kTooLong);
  WaitKey(kit);
  SetColours(kit, kLightCyan, kBlue);
  const std::string blanks(76, ' ');
  for (int blank_row = 16; blank_row <= 18; ++blank_row) WriteAt(kit, blank_row, 2, blanks);
  // The field is blanked up to column 75, and further as far as the editor echoed it.
  const int echoed_to = std::min(pc::kScreenColumns, column + static_cast<int>(text.size()) - 1);
  const int blank_to = std::max(75, echoed_to);
  if (column <= blank_to) WriteAt(kit, row, column, std::string(static_cast<std::size_t>(blank_to - column + 1), ' '));
}

std::string AskYesNo(Kit& kit) {
  for (;;) {
    std::string key = NextKey(kit);
    if (key == kit.KeyEsc || key == kit.KeyBackspace) continue;
    if (key == kit.KeyEnter) return key;
    if (key == "Y" || key == "N") {
      Echo(kit, key);
      return key;
    }
    PlayRefusalBeep(kit);
  }
}

std::string LineInput(Kit& kit, std::string_view prompt, bool (*accepts)(unsigned char)) {
  if (accepts == nullptr) accepts = Printable;
  auto& screen = kit.platform.screen;
  const bool cursor_was_visible = screen.cursor_visible();
  ShowCursor(kit);
  Echo(kit, prompt);
  std::string text;
  std::size_t unseen = 0;  // typed past the row's end, so not echoed
  for (;;) {
    std::string key = TakeKey(kit);
    if (key.empty()) {
      AwaitKey(kit);
      continue;
    }
    if (key == kit.KeyEnter) break;
    if (key == kit.KeyBackspace) {
      if (!text.empty()) {
        text.pop_back();
        if (unseen > 0) {
          --unseen;
        } else {
          EraseBack(kit);
        }
      }
      continue;
    }
    if (key.size() == 1 && key != kit.KeyEsc && accepts(static_cast<unsigned char>(key[0]))) {
      text += key;
      if (!EchoWithinTheRow(kit, key)) ++unseen;
    }
  }
  Locate(kit, screen.row() + 1, 1);
  screen.SetCursorVisible(cursor_was_visible);
  return text;
}

void PauseOneSecond(Kit& kit) { kit.platform.keyboard.Pause(1000); }

void DiscardTypedKeys(Kit& kit) {
  while (kit.platform.keyboard.ReadKeyNoWait()) {
  }
}

void PlayRefusalBeep(Kit& kit) { PlayMusic(kit, kRefusalBeep); }

void PlayMusic(Kit& kit, std::string_view music) { kit.platform.music.Play(music); }

}  // namespace kit
