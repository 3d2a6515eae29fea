// AltGr, which the console reports as Right Alt with Left Ctrl, types the character its
// layout gives: that character comes through as typed (with Ctrl and Alt in the shift
// state), a letter among them, and is never taken for an Alt key.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "pc/keys.h"
#include "platform/windows/console_keys.h"

namespace {

namespace shift = pc::shift;

constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
constexpr std::uint8_t kCtrlAlt = pc::shift::kCtrl | pc::shift::kAlt;

KEY_EVENT_RECORD AltGrRecord(WORD virtual_key, WORD scan_code, wchar_t character, DWORD more = 0) {
  KEY_EVENT_RECORD record{};
  record.bKeyDown = TRUE;
  record.wRepeatCount = 1;
  record.wVirtualKeyCode = virtual_key;
  record.wVirtualScanCode = scan_code;
  record.uChar.UnicodeChar = character;
  record.dwControlKeyState = kAltGr | more;
  return record;
}

TEST(AltGrKeysTest, TheCharacterOfTheLayoutComesThroughAsTyped) {
  struct Case {
    const char* what = nullptr;
    KEY_EVENT_RECORD record{};
    std::optional<pc::KeyEvent> key;
  };
  const Case cases[] = {
      {"a letter", AltGrRecord('K', 37, L'k'), pc::CharacterKey('k', 37, kCtrlAlt)},
      {"a capital letter", AltGrRecord('L', 38, L'L', SHIFT_PRESSED),
       pc::CharacterKey('L', 38, kCtrlAlt | pc::shift::kLeftShift)},
      {"the at sign of a German layout", AltGrRecord('Q', 16, L'@'), pc::CharacterKey('@', 16, kCtrlAlt)},
      {"a letter of code page 437", AltGrRecord('E', 18, L'\u00e9'), pc::CharacterKey('\x82', 18, kCtrlAlt)},
      {"the backslash", AltGrRecord(VK_OEM_4, 12, L'\\'), pc::CharacterKey('\\', 12, kCtrlAlt)},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::windows::KeyEventOf(c.record), c.key) << c.what;
}

}  // namespace
