// The console's key records turned into PC key events: the same events the terminal
// gives, with the console's own scan codes, shift state and enhanced-key flag.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "pc/keys.h"
#include "platform/windows/console_keys.h"

namespace {

using pc::CharacterKey;
using pc::CombinationKey;
using pc::ExtendedKey;
using pc::KeyEvent;
namespace shift = pc::shift;
namespace scan = pc::scan;

// Builds one key record, a press unless down is FALSE. A character of 0 makes a record that
// carries only its key codes, and the conversion must then work from the virtual key or the scan
// code.
KEY_EVENT_RECORD Record(WORD virtual_key, WORD scan_code, wchar_t character, DWORD control = 0, BOOL down = TRUE) {
  KEY_EVENT_RECORD record{};
  // A release can carry the same codes and character as its press, so this flag alone keeps one
  // keystroke from giving two keys.
  record.bKeyDown = down;
  record.wRepeatCount = 1;
  record.wVirtualKeyCode = virtual_key;
  record.wVirtualScanCode = scan_code;
  record.uChar.UnicodeChar = character;
  record.dwControlKeyState = control;
  return record;
}

// Works on its own copy and returns it, so that it can wrap a key inside the table. Keypad Enter
// needs it: its record has the same virtual key, scan code 28 and character as the main Enter, and
// only the extended flag tells the two apart.
pc::KeyEvent WithPrefix(pc::KeyEvent key) {
  key.extended = true;
  return key;
}

// With Alt held, the scan code picks the code of a top row key, since layouts put different
// characters there: scan codes 2, 12 and 13 give 120, 130 and 131, each 118 more. The French '&'
// on scan code 2 therefore still gives 120, and VK_OEM_4 gives 130 on scan code 12 but no key on
// 26. Alt with Enter, Backspace or Tab gives no key either.
TEST(ConsoleKeysTest, RecordsBecomeThePcKeys) {
  struct Case {
    const char* what = nullptr;
    KEY_EVENT_RECORD record{};
    // Empty where the record must give no key, as for Shift alone or a character that code page
    // 437 lacks. Comparing optionals checks in one step that a key is there and that it is the
    // expected one.
    std::optional<pc::KeyEvent> key;
  };
  // Some records fit more than one rule. Right Alt with Left Ctrl gives the typed character, while
  // Left Alt with Left Ctrl and Ins gives a combination. Ctrl+C and Ctrl+Break give the same
  // combination, which leaves Num Lock out of its shift state, though grey Del keeps it. With
  // character 0 the key code fills in: 'A' with Ctrl gives 1, but 'Q' with no shift key gives
  // nothing.
  const Case cases[] = {
      {"a letter", Record('A', 30, L'a'), pc::CharacterKey('a', 30)},
      {"Shift and a letter", Record('A', 30, L'A', SHIFT_PRESSED), pc::CharacterKey('A', 30, pc::shift::kLeftShift)},
      {"Caps Lock on", Record('A', 30, L'A', CAPSLOCK_ON), pc::CharacterKey('A', 30, pc::shift::kCapsLock)},
      {"a glyph of code page 437", Record(VK_OEM_7, 40, L'\u00e9'), pc::CharacterKey('\x82', 40)},
      {"a character code page 437 lacks", Record('E', 18, L'\u20ac', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
       std::nullopt},
      {"Enter", Record(VK_RETURN, 28, L'\r'), pc::CharacterKey('\r', pc::scan::kEnter)},
      {"keypad Enter", Record(VK_RETURN, 28, L'\r', ENHANCED_KEY),
       WithPrefix(pc::CharacterKey('\r', pc::scan::kEnter))},
      {"Esc", Record(VK_ESCAPE, 1, 27), pc::CharacterKey('\x1b', pc::scan::kEsc)},
      {"Backspace", Record(VK_BACK, 14, 8), pc::CharacterKey('\b', pc::scan::kBackspace)},
      {"Tab", Record(VK_TAB, 15, 9), pc::CharacterKey('\t', 15)},
      {"Ctrl and a letter", Record('A', 30, 1, LEFT_CTRL_PRESSED), pc::CharacterKey('\x01', 30, pc::shift::kCtrl)},
      {"Alt and a letter", Record('X', 45, L'x', LEFT_ALT_PRESSED), pc::ExtendedKey(45, pc::shift::kAlt)},
      {"Alt and a digit of the top row", Record('1', 2, L'1', LEFT_ALT_PRESSED), pc::ExtendedKey(120, pc::shift::kAlt)},
      {"Alt and equals", Record(VK_OEM_PLUS, 13, L'=', LEFT_ALT_PRESSED), pc::ExtendedKey(131, pc::shift::kAlt)},
      {"Alt and the key of equals without its character", Record(VK_OEM_PLUS, 13, 0, LEFT_ALT_PRESSED),
       pc::ExtendedKey(131, pc::shift::kAlt)},
      {"Alt and the key of equals on a German keyboard", Record(VK_OEM_6, 13, L'\u00b4', LEFT_ALT_PRESSED),
       pc::ExtendedKey(131, pc::shift::kAlt)},
      {"Alt and the key of minus without its character", Record(VK_OEM_MINUS, 12, 0, LEFT_ALT_PRESSED),
       pc::ExtendedKey(130, pc::shift::kAlt)},
      {"Alt and the key of 1 on a French keyboard", Record('1', 2, L'&', LEFT_ALT_PRESSED),
       pc::ExtendedKey(120, pc::shift::kAlt)},
      {"Alt and the key of minus on a French keyboard", Record(VK_OEM_4, 12, L')', LEFT_ALT_PRESSED),
       pc::ExtendedKey(130, pc::shift::kAlt)},
      {"Alt and the key of 1 without its character", Record('1', 2, 0, LEFT_ALT_PRESSED),
       pc::ExtendedKey(120, pc::shift::kAlt)},
      {"Alt and a key of no extended code", Record(VK_OEM_4, 26, L'[', LEFT_ALT_PRESSED), std::nullopt},
      {"Alt and Enter", Record(VK_RETURN, 28, L'\r', LEFT_ALT_PRESSED), std::nullopt},
      {"Alt and the keypad's Enter", Record(VK_RETURN, 28, L'\r', RIGHT_ALT_PRESSED | ENHANCED_KEY), std::nullopt},
      {"Alt and Backspace", Record(VK_BACK, 14, 8, LEFT_ALT_PRESSED), std::nullopt},
      {"Alt and Backspace without its character", Record(VK_BACK, 14, 0, LEFT_ALT_PRESSED), std::nullopt},
      {"Alt and Tab", Record(VK_TAB, 15, 9, LEFT_ALT_PRESSED), std::nullopt},
      {"AltGr and a character", Record('Q', 16, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
       pc::CharacterKey('@', 16, pc::shift::kCtrl | pc::shift::kAlt)},
      {"F1", Record(VK_F1, 59, 0), pc::ExtendedKey(pc::scan::kF1)},
      {"Shift+F2", Record(VK_F2, 60, 0, SHIFT_PRESSED), pc::ExtendedKey(pc::scan::kShiftF1 + 1, pc::shift::kLeftShift)},
      {"Ctrl+F10", Record(VK_F10, 68, 0, RIGHT_CTRL_PRESSED), pc::ExtendedKey(pc::scan::kCtrlF1 + 9, pc::shift::kCtrl)},
      {"Alt+F3", Record(VK_F3, 61, 0, LEFT_ALT_PRESSED), pc::ExtendedKey(pc::scan::kAltF1 + 2, pc::shift::kAlt)},
      {"F12", Record(VK_F12, 88, 0), pc::ExtendedKey(pc::scan::kF12)},
      {"grey Up", Record(VK_UP, 72, 0, ENHANCED_KEY), pc::ExtendedKey(pc::scan::kUp, 0, true)},
      {"keypad Up, Num Lock off", Record(VK_UP, 72, 0), pc::ExtendedKey(pc::scan::kUp)},
      {"keypad 8, Num Lock on", Record(VK_NUMPAD8, 72, L'8', NUMLOCK_ON),
       pc::CharacterKey('8', 72, pc::shift::kNumLock)},
      {"grey Del with Num Lock", Record(VK_DELETE, 83, 0, ENHANCED_KEY | NUMLOCK_ON),
       pc::ExtendedKey(pc::scan::kDel, pc::shift::kNumLock, true)},
      {"Ctrl+Alt+Ins", Record(VK_INSERT, 82, 0, LEFT_CTRL_PRESSED | LEFT_ALT_PRESSED),
       pc::CombinationKey(pc::shift::kCtrl | pc::shift::kAlt, pc::scan::kIns)},
      {"Ctrl+Break", Record(VK_CANCEL, 70, 0, LEFT_CTRL_PRESSED | NUMLOCK_ON),
       pc::CombinationKey(pc::shift::kCtrl, pc::scan::kScrollLock)},
      {"Ctrl+C given as a key", Record('C', 46, 3, LEFT_CTRL_PRESSED),
       pc::CombinationKey(pc::shift::kCtrl, pc::scan::kScrollLock)},
      {"the control handler's Break", platform::windows::BreakRecord(),
       pc::CombinationKey(pc::shift::kCtrl, pc::scan::kScrollLock)},
      // Wine's console gives these by their key code alone, with character 0.
      {"Esc without its character", Record(VK_ESCAPE, 1, 0), pc::CharacterKey('\x1b', pc::scan::kEsc)},
      {"Backspace without its character", Record(VK_BACK, 14, 0), pc::CharacterKey('\b', pc::scan::kBackspace)},
      {"Tab without its character", Record(VK_TAB, 15, 0), pc::CharacterKey('\t', 15)},
      {"Ctrl and a letter without its character", Record('A', 30, 0, LEFT_CTRL_PRESSED),
       pc::CharacterKey('\x01', 30, pc::shift::kCtrl)},
      {"Ctrl+C without its character", Record('C', 46, 0, LEFT_CTRL_PRESSED),
       pc::CombinationKey(pc::shift::kCtrl, pc::scan::kScrollLock)},
      {"Alt and a letter without its character", Record('X', 45, 0, LEFT_ALT_PRESSED),
       pc::ExtendedKey(45, pc::shift::kAlt)},
      {"a letter key without a character", Record('Q', 16, 0), std::nullopt},
      {"a release", Record('A', 30, L'a', 0, FALSE), std::nullopt},
      {"Shift alone", Record(VK_SHIFT, 42, 0, SHIFT_PRESSED), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::windows::KeyEventOf(c.record), c.key) << c.what;
}

// Ctrl+C and Ctrl+Break both count as the Break key, while closing the console, logging off and
// shutting down are a stop. An event that is none of these five, here 7, must be neither.
TEST(ConsoleKeysTest, ControlEventsAreTheBreakKeyOrAStop) {
  using platform::windows::ControlEvent;
  struct Case {
    DWORD event;
    ControlEvent kind;
  };
  const Case cases[] = {
      {CTRL_C_EVENT, ControlEvent::kBreakKey},    {CTRL_BREAK_EVENT, ControlEvent::kBreakKey},
      {CTRL_CLOSE_EVENT, ControlEvent::kStop},    {CTRL_LOGOFF_EVENT, ControlEvent::kStop},
      {CTRL_SHUTDOWN_EVENT, ControlEvent::kStop}, {7, ControlEvent::kNotOurs},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::windows::ControlEventOf(c.event), c.kind) << c.event;
}

// Left and right Ctrl share one bit, as do the two Alt keys, so holding both Alts gives the same
// state as one. The console has a single flag for Shift, which is reported as the left one. The
// enhanced-key flag adds nothing to the state; KeyEventOf puts it in the key's extended flag.
TEST(ConsoleKeysTest, ControlKeyStateBecomesTheBiosShiftState) {
  struct Case {
    DWORD control;
    // Compared as a whole mask, so a bit too many fails the case just as a missing one does.
    std::uint8_t state;
  };
  const Case cases[] = {
      {0, 0},
      {SHIFT_PRESSED, pc::shift::kLeftShift},
      {LEFT_CTRL_PRESSED, pc::shift::kCtrl},
      {RIGHT_CTRL_PRESSED, pc::shift::kCtrl},
      {LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED, pc::shift::kAlt},
      {NUMLOCK_ON | CAPSLOCK_ON | SCROLLLOCK_ON, pc::shift::kNumLock | pc::shift::kCapsLock | pc::shift::kScrollLock},
      {ENHANCED_KEY, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::windows::ShiftStateOf(c.control), c.state) << c.control;
}

}  // namespace
