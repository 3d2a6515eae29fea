/*
 * Turns a typed character and the shift state into a PC key event, or into none when no key fits.
 * One table of keys, searched by either character of a key, gives the scan codes and tells the Alt
 * and Ctrl cases which key was meant. PcKeyOf picks the path: Alt first, then Ctrl, then plain
 * typing. Keys outside the table, such as Enter and the space bar, are dealt with before the
 * search.
 */
#include "pc/character_keys.h"

#include <array>

#include "pc/key_names.h"

namespace pc {

namespace {

// The plain character also names the key in the Alt and Ctrl cases, whichever of the two was
// typed.
struct CharacterKeyEntry {
  char plain;
  char shifted;
  std::uint8_t scan;
};

// The character keys of the US layout, by scan code.
constexpr std::array<CharacterKeyEntry, 47> kCharacterKeys{{
    {'1', '!', 2},  {'2', '@', 3},   {'3', '#', 4},  {'4', '$', 5},  {'5', '%', 6},  {'6', '^', 7},  {'7', '&', 8},
    {'8', '*', 9},  {'9', '(', 10},  {'0', ')', 11}, {'-', '_', 12}, {'=', '+', 13}, {'q', 'Q', 16}, {'w', 'W', 17},
    {'e', 'E', 18}, {'r', 'R', 19},  {'t', 'T', 20}, {'y', 'Y', 21}, {'u', 'U', 22}, {'i', 'I', 23}, {'o', 'O', 24},
    {'p', 'P', 25}, {'[', '{', 26},  {']', '}', 27}, {'a', 'A', 30}, {'s', 'S', 31}, {'d', 'D', 32}, {'f', 'F', 33},
    {'g', 'G', 34}, {'h', 'H', 35},  {'j', 'J', 36}, {'k', 'K', 37}, {'l', 'L', 38}, {';', ':', 39}, {'\'', '"', 40},
    {'`', '~', 41}, {'\\', '|', 43}, {'z', 'Z', 44}, {'x', 'X', 45}, {'c', 'C', 46}, {'v', 'V', 47}, {'b', 'B', 48},
    {'n', 'N', 49}, {'m', 'M', 50},  {',', '<', 51}, {'.', '>', 52}, {'/', '?', 53},
}};

constexpr std::uint8_t kSpaceScan = 57;
constexpr std::uint8_t kTabScan = 15;
constexpr std::uint8_t kFirstAltDigit = 120;  // Alt+1; Alt+0 is 129
constexpr std::uint8_t kAltMinus = 130;
constexpr std::uint8_t kAltEquals = 131;
constexpr std::uint8_t kCtrlTwo = 3;  // the NUL of Ctrl+2, an extended key

// '1' and '!' find the same entry. The casts keep a char from being sign-extended when compared
// with a char32_t. Null means the table has no such key.
const CharacterKeyEntry* EntryOf(char32_t character) {
  for (const CharacterKeyEntry& entry : kCharacterKeys) {
    if (character == static_cast<unsigned char>(entry.plain) || character == static_cast<unsigned char>(entry.shifted))
      return &entry;
  }
  return nullptr;
}

// The BIOS gives Alt with a character key an extended code only for the letters, the
// top row's digits, minus and equals; the space bar stays a blank.
std::optional<KeyEvent> AltKey(char32_t character, std::uint8_t shift_state) {
  if (character == ' ') return CharacterKey(' ', kSpaceScan, shift_state);
  const CharacterKeyEntry* entry = EntryOf(character);
  if (entry == nullptr) return std::nullopt;
  if (LetterScan(static_cast<unsigned char>(entry->plain)) != 0) return ExtendedKey(entry->scan, shift_state);
  if (entry->plain >= '1' && entry->plain <= '9') {
    // '1' gives 120 and '9' gives 128; '0' comes after '9' on the row, so it is set apart below as
    // 129.
    return ExtendedKey(static_cast<std::uint8_t>(kFirstAltDigit + entry->plain - '1'), shift_state);
  }
  if (entry->plain == '0') return ExtendedKey(kFirstAltDigit + 9, shift_state);
  if (entry->plain == '-') return ExtendedKey(kAltMinus, shift_state);
  if (entry->plain == '=') return ExtendedKey(kAltEquals, shift_state);
  return std::nullopt;
}

std::optional<KeyEvent> CtrlKey(char32_t character, std::uint8_t shift_state) {
  switch (character) {
    case '\r': return CharacterKey('\n', scan::kEnter, shift_state);
    case '\b':
    case 127: return CharacterKey(127, scan::kBackspace, shift_state);
    default: break;
  }
  const CharacterKeyEntry* entry = EntryOf(character);
  if (entry == nullptr) return std::nullopt;
  const char plain = entry->plain;
  // This must come before the letters, which would make it the plain code 3. The event is Ctrl
  // with Scroll Lock, the PC's Break, and other shift keys held are not passed on.
  if (plain == 'c') return CombinationKey(shift::kCtrl, scan::kScrollLock);
  if (LetterScan(static_cast<unsigned char>(plain)) != 0) {
    // 'a' gives 1 and 'z' gives 26; 'A' gives 1 too, since the entry's plain character is used.
    return CharacterKey(static_cast<char>(plain - 'a' + 1), entry->scan, shift_state);
  }
  switch (plain) {
    case '[': return CharacterKey(27, entry->scan, shift_state);
    case '\\': return CharacterKey(28, entry->scan, shift_state);
    case ']': return CharacterKey(29, entry->scan, shift_state);
    case '6': return CharacterKey(30, entry->scan, shift_state);
    case '-': return CharacterKey(31, entry->scan, shift_state);
    case '2': return ExtendedKey(kCtrlTwo, shift_state);
    default: return std::nullopt;
  }
}

}  // namespace

// Gives 0 for a character outside the table, Tab and Enter among them.
std::uint8_t CharacterScan(char32_t character) {
  if (character == ' ') return kSpaceScan;
  const CharacterKeyEntry* entry = EntryOf(character);
  return entry == nullptr ? 0 : entry->scan;
}

std::optional<KeyEvent> PcKeyOf(char32_t character, std::uint8_t shift_state) {
  // With Ctrl and Alt both held, the key counts as Alt. Enter, Tab, Esc and Backspace give none
  // here, as AltKey finds no entry for them.
  if (shift_state & shift::kAlt) return AltKey(character, shift_state);
  if (shift_state & shift::kCtrl) return CtrlKey(character, shift_state);
  const bool shifted = (shift_state & (shift::kLeftShift | shift::kRightShift)) != 0;
  switch (character) {
    case 27: return CharacterKey(27, scan::kEsc);
    case '\r': return CharacterKey('\r', scan::kEnter);
    case '\b':
    case 127: return CharacterKey('\b', scan::kBackspace);
    case '\t': return shifted ? ExtendedKey(kTabScan, shift_state) : CharacterKey('\t', kTabScan);
    case ' ': return CharacterKey(' ');
    default: break;
  }
  const CharacterKeyEntry* entry = EntryOf(character);
  if (entry == nullptr) return std::nullopt;
  // A terminal may report the key by its unshifted character with Shift held.
  const char typed =
      shifted && character == static_cast<unsigned char>(entry->plain) ? entry->shifted : static_cast<char>(character);
  // With Shift held '1' becomes '!', while '!' stays as it is. The narrowing to char loses
  // nothing, because only characters found in the table get this far.
  return CharacterEvent(static_cast<std::uint8_t>(typed));
}

}  // namespace pc
