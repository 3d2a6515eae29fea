/*
 * Checks two lookups against tables of cases: from a character to its scan code on the US layout,
 * and from a character and the held shift keys to the PC key event, or to nothing where there is
 * none.
 */
#include "pc/character_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace pc {
namespace {

TEST(CharacterKeys, ScanCodesOfTheUsLayoutWithAndWithoutShift) {
  // Two characters on one key share its scan code. 0 means that the lookup has no key: Enter gets
  // 0 here, though PcKeyOf gives it scan code 28.
  const std::pair<char32_t, int> cases[] = {
      {'1', 2},  {'!', 2},  {'0', 11}, {')', 11}, {'-', 12}, {'_', 12}, {'=', 13}, {'+', 13}, {'q', 16},
      {'Q', 16}, {'p', 25}, {'[', 26}, {'}', 27}, {'a', 30}, {'l', 38}, {';', 39}, {'"', 40}, {'`', 41},
      {'|', 43}, {'z', 44}, {'m', 50}, {',', 51}, {'>', 52}, {'/', 53}, {' ', 57}, {0xE9, 0}, {'\r', 0},
  };
  for (const auto& [character, scan] : cases) {
    EXPECT_EQ(CharacterScan(character), scan) << static_cast<int>(character);
  }
}

TEST(CharacterKeys, WhatTheBiosGivesWithAltCtrlAndShift) {
  constexpr std::uint8_t kCtrlAlt = shift::kCtrl | shift::kAlt;
  struct Case {
    char32_t character = 0;
    std::uint8_t held = 0;
    std::optional<KeyEvent> key;
  };
  // Alt gives a letter its own scan code, but adds 118 for the digits and the two keys after them:
  // '1' goes from 2 to 120, '=' from 13 to 131. Alt wins when Ctrl is held too. Ctrl turns 'a'
  // into 1 and 'z' into 26, but Ctrl+C comes out as the Ctrl+Break combination. Without Ctrl or
  // Alt, the digits are expected without a scan code, unlike the letters.
  const Case cases[] = {
      {'a', shift::kAlt, ExtendedKey(30, shift::kAlt)},
      {'A', shift::kAlt, ExtendedKey(30, shift::kAlt)},
      {'k', kCtrlAlt, ExtendedKey(37, kCtrlAlt)},
      {'1', shift::kAlt, ExtendedKey(120, shift::kAlt)},
      {'0', shift::kAlt, ExtendedKey(129, shift::kAlt)},
      {'-', shift::kAlt, ExtendedKey(130, shift::kAlt)},
      {'+', shift::kAlt, ExtendedKey(131, shift::kAlt)},
      {' ', shift::kAlt, CharacterKey(' ', 57, shift::kAlt)},
      {';', shift::kAlt, std::nullopt},
      {'\r', shift::kAlt, std::nullopt},
      {27, shift::kAlt, std::nullopt},
      {'c', shift::kCtrl, CombinationKey(shift::kCtrl, 70)},
      {'a', shift::kCtrl, CharacterKey(1, 30, shift::kCtrl)},
      {'z', shift::kCtrl, CharacterKey(26, 44, shift::kCtrl)},
      {'[', shift::kCtrl, CharacterKey(27, 26, shift::kCtrl)},
      {'\\', shift::kCtrl, CharacterKey(28, 43, shift::kCtrl)},
      {']', shift::kCtrl, CharacterKey(29, 27, shift::kCtrl)},
      {'6', shift::kCtrl, CharacterKey(30, 7, shift::kCtrl)},
      {'^', shift::kCtrl | shift::kLeftShift, CharacterKey(30, 7, shift::kCtrl | shift::kLeftShift)},
      {'-', shift::kCtrl, CharacterKey(31, 12, shift::kCtrl)},
      {'=', shift::kAlt, ExtendedKey(131, shift::kAlt)},
      {'2', shift::kCtrl, ExtendedKey(3, shift::kCtrl)},
      {'\r', shift::kCtrl, CharacterKey('\n', 28, shift::kCtrl)},
      {127, shift::kCtrl, CharacterKey(127, 14, shift::kCtrl)},
      {'\t', shift::kCtrl, std::nullopt},
      {';', shift::kCtrl, std::nullopt},
      {'a', 0, CharacterKey('a', 30)},
      {'a', shift::kLeftShift, CharacterKey('A', 30)},
      {'1', shift::kLeftShift, CharacterKey('!')},
      {'!', shift::kLeftShift, CharacterKey('!')},
      {'7', shift::kNumLock, CharacterKey('7')},
      {27, 0, CharacterKey(27, 1)},
      {'\r', 0, CharacterKey('\r', 28)},
      {127, 0, CharacterKey('\b', 14)},
      {'\t', 0, CharacterKey('\t', 15)},
      {'\t', shift::kLeftShift, ExtendedKey(15, shift::kLeftShift)},
      {0xE9, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    // Both values are converted to int to print as numbers; a std::uint8_t would print as a
    // character.
    EXPECT_EQ(PcKeyOf(c.character, c.held), c.key) << static_cast<int>(c.character) << " held " << int{c.held};
  }
}

}  // namespace
}  // namespace pc
