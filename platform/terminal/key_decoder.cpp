#include "platform/terminal/key_decoder.h"

#include <charconv>

#include "platform/terminal/cp437.h"

namespace platform::terminal {

namespace {

constexpr std::uint8_t kEscape = 27;
// Long enough for every key sequence; anything longer is no key and is dropped.
constexpr std::size_t kLongestSequence = 32;

// Scan code of a letter key, the one Alt+letter reports.
std::uint8_t LetterScan(char32_t character) {
  static constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr std::uint8_t kFirst[] = {16, 30, 44};
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  if (character < 'A' || character > 'Z') return 0;
  for (int row = 0; row < 3; ++row) {
    auto at = kRows[row].find(static_cast<char>(character));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(kFirst[row] + at);
  }
  return 0;
}

bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::uint8_t NavigationScan(KeyName name) {
  switch (name) {
    case KeyName::kHome: return scan::kHome;
    case KeyName::kUp: return scan::kUp;
    case KeyName::kPgUp: return scan::kPgUp;
    case KeyName::kLeft: return scan::kLeft;
    case KeyName::kRight: return scan::kRight;
    case KeyName::kEnd: return scan::kEnd;
    case KeyName::kDown: return scan::kDown;
    case KeyName::kPgDn: return scan::kPgDn;
    case KeyName::kIns: return scan::kIns;
    case KeyName::kDel: return scan::kDel;
    default: return 0;
  }
}

// The modifiers of an xterm modifier parameter: 1 plus 1 Shift, 2 Alt, 4 Ctrl (8,
// Meta, has no PC key and is ignored).
std::optional<std::uint8_t> XtermModifiers(int parameter) {
  if (parameter < 1 || parameter > 16) return std::nullopt;
  const int bits = parameter - 1;
  std::uint8_t modifiers = 0;
  if (bits & 1) modifiers |= shift::kLeftShift;
  if (bits & 2) modifiers |= shift::kAlt;
  if (bits & 4) modifiers |= shift::kCtrl;
  return modifiers;
}

// Numbers separated by ';', each possibly empty (then 1, as xterm means it).
std::optional<std::vector<int>> Numbers(std::string_view text) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  while (true) {
    auto end = text.find(';');
    std::string_view part = text.substr(0, end);
    int value = 1;
    if (!part.empty()) {
      auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
      if (error != std::errc() || rest != part.data() + part.size()) return std::nullopt;
    }
    numbers.push_back(value);
    if (end == std::string_view::npos) return numbers;
    text.remove_prefix(end + 1);
  }
}

// The key of a letter-ended sequence: cursor keys, Home, End and F1 to F4.
std::optional<TermKey> LetterKey(char final_byte) {
  switch (final_byte) {
    case 'A': return TermKey{KeyName::kUp};
    case 'B': return TermKey{KeyName::kDown};
    case 'C': return TermKey{KeyName::kRight};
    case 'D': return TermKey{KeyName::kLeft};
    case 'H': return TermKey{KeyName::kHome};
    case 'F': return TermKey{KeyName::kEnd};
    case 'P': return TermKey{KeyName::kFunction, 1};
    case 'Q': return TermKey{KeyName::kFunction, 2};
    case 'R': return TermKey{KeyName::kFunction, 3};
    case 'S': return TermKey{KeyName::kFunction, 4};
    default: return std::nullopt;
  }
}

// The key of the numeric keypad in application mode, by the final byte after ESC O.
std::optional<TermKey> KeypadKey(char final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y') return TermKey{KeyName::kCharacter, '0' + (final_byte - 'p')};
  switch (final_byte) {
    case 'n': return TermKey{KeyName::kCharacter, '.'};
    case 'm': return TermKey{KeyName::kCharacter, '-'};
    case 'k': return TermKey{KeyName::kCharacter, '+'};
    case 'j': return TermKey{KeyName::kCharacter, '*'};
    case 'o': return TermKey{KeyName::kCharacter, '/'};
    case 'X': return TermKey{KeyName::kCharacter, '='};
    case 'M': return TermKey{KeyName::kEnter};
    default: return std::nullopt;
  }
}

// The key of a tilde-ended sequence by its number.
std::optional<TermKey> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return TermKey{KeyName::kHome};
    case 2: return TermKey{KeyName::kIns};
    case 3: return TermKey{KeyName::kDel};
    case 4:
    case 8: return TermKey{KeyName::kEnd};
    case 5: return TermKey{KeyName::kPgUp};
    case 6: return TermKey{KeyName::kPgDn};
    case 23: return TermKey{KeyName::kFunction, 11};
    case 24: return TermKey{KeyName::kFunction, 12};
    default: break;
  }
  if (number >= 11 && number <= 15) return TermKey{KeyName::kFunction, number - 10};
  if (number >= 17 && number <= 21) return TermKey{KeyName::kFunction, number - 11};
  return std::nullopt;
}

std::optional<TermKey> WithModifiers(std::optional<TermKey> key, int parameter) {
  auto modifiers = XtermModifiers(parameter);
  if (!key || !modifiers) return std::nullopt;
  key->modifiers = *modifiers;
  return key;
}

KeyEvent CharacterEvent(std::uint8_t byte) { return CharacterKey(static_cast<char>(byte), LetterScan(byte)); }

}  // namespace

KeyEvent EventOf(const TermKey& key) {
  const std::uint8_t mods = key.modifiers;
  switch (key.name) {
    case KeyName::kFunction: {
      if (key.function == 11) return ExtendedKey(scan::kF11, mods);
      if (key.function == 12) return ExtendedKey(scan::kF12, mods);
      // The BIOS gives Alt precedence over Ctrl, and Ctrl over Shift.
      std::uint8_t first = scan::kF1;
      if (mods & shift::kAlt) {
        first = scan::kAltF1;
      } else if (mods & shift::kCtrl) {
        first = scan::kCtrlF1;
      } else if (mods & shift::kLeftShift) {
        first = scan::kShiftF1;
      }
      return ExtendedKey(static_cast<std::uint8_t>(first + key.function - 1), mods);
    }
    case KeyName::kEnter: return CharacterKey('\r', scan::kEnter, mods);
    case KeyName::kBackspace: return CharacterKey('\b', scan::kBackspace, mods);
    case KeyName::kBreak: return CombinationKey(shift::kCtrl, scan::kScrollLock);
    case KeyName::kCharacter: return CharacterEvent(static_cast<std::uint8_t>(key.function));
    default: break;
  }
  const std::uint8_t code = NavigationScan(key.name);
  // With Ctrl and Alt held the BIOS gives these keys no text (Ctrl+Alt+Del restarts).
  if ((mods & shift::kCtrl) && (mods & shift::kAlt)) return CombinationKey(mods, code);
  return ExtendedKey(code, mods);
}

std::vector<std::pair<std::string, TermKey>> TerminfoKeyNames() {
  std::vector<std::pair<std::string, TermKey>> names;
  // Per block of twelve function keys, the modifiers that the xterm family adds.
  static constexpr std::uint8_t kBlocks[] = {0,
                                             shift::kLeftShift,
                                             shift::kCtrl,
                                             shift::kCtrl | shift::kLeftShift,
                                             shift::kAlt,
                                             shift::kAlt | shift::kLeftShift};
  for (int n = 1; n <= 63; ++n) {
    names.push_back({"kf" + std::to_string(n), TermKey{KeyName::kFunction, (n - 1) % 12 + 1, kBlocks[(n - 1) / 12]}});
  }
  const std::pair<const char*, KeyName> plain[] = {
      {"khome", KeyName::kHome},  {"kcuu1", KeyName::kUp},  {"kpp", KeyName::kPgUp},   {"kcub1", KeyName::kLeft},
      {"kcuf1", KeyName::kRight}, {"kend", KeyName::kEnd},  {"kcud1", KeyName::kDown}, {"knp", KeyName::kPgDn},
      {"kich1", KeyName::kIns},   {"kdch1", KeyName::kDel}, {"ka1", KeyName::kHome},   {"ka3", KeyName::kPgUp},
      {"kc1", KeyName::kEnd},     {"kc3", KeyName::kPgDn},  {"kent", KeyName::kEnter}, {"kbs", KeyName::kBackspace}};
  for (const auto& [name, key] : plain) names.push_back({name, TermKey{key}});
  // The keypad's other keys, which only the extended names of the xterm family give.
  const std::pair<const char*, char> keypad[] = {{"ka2", '8'},   {"kb1", '4'},   {"kb3", '6'},   {"kc2", '2'},
                                                 {"kpADD", '+'}, {"kpDIV", '/'}, {"kpDOT", '.'}, {"kpMUL", '*'},
                                                 {"kpSUB", '-'}, {"kpZRO", '0'}};
  for (const auto& [name, character] : keypad) names.push_back({name, TermKey{KeyName::kCharacter, character}});
  const std::pair<const char*, KeyName> shifted[] = {
      {"kHOM", KeyName::kHome},  {"kri", KeyName::kUp},   {"kPRV", KeyName::kPgUp}, {"kLFT", KeyName::kLeft},
      {"kRIT", KeyName::kRight}, {"kEND", KeyName::kEnd}, {"kind", KeyName::kDown}, {"kNXT", KeyName::kPgDn},
      {"kIC", KeyName::kIns},    {"kDC", KeyName::kDel},  {"kUP", KeyName::kUp},    {"kDN", KeyName::kDown}};
  for (const auto& [name, key] : shifted) names.push_back({name, TermKey{key, 0, shift::kLeftShift}});
  // The extended names of the xterm family carry the xterm modifier parameter (3 Alt
  // to 7 Ctrl+Alt) as a suffix.
  const std::pair<const char*, KeyName> modified[] = {
      {"kHOM", KeyName::kHome},  {"kUP", KeyName::kUp},   {"kPRV", KeyName::kPgUp}, {"kLFT", KeyName::kLeft},
      {"kRIT", KeyName::kRight}, {"kEND", KeyName::kEnd}, {"kDN", KeyName::kDown},  {"kNXT", KeyName::kPgDn},
      {"kIC", KeyName::kIns},    {"kDC", KeyName::kDel}};
  for (const auto& [name, key] : modified) {
    for (int parameter = 3; parameter <= 7; ++parameter) {
      names.push_back({name + std::to_string(parameter), TermKey{key, 0, *XtermModifiers(parameter)}});
    }
  }
  return names;
}

bool NumbersFunctionKeysAsXterm(std::string_view kf13) {
  if (kf13.size() < 3 || kf13.substr(0, 2) != "\x1b[") return false;
  auto parameters = Numbers(kf13.substr(2, kf13.size() - 3));
  return parameters && parameters->size() == 2 && (*parameters)[1] == 2;
}

std::optional<TermKey> DecodeCsi(std::string_view parameters, char final_byte) {
  auto numbers = Numbers(parameters);
  if (!numbers || numbers->size() > 2) return std::nullopt;
  const int modifier = numbers->size() == 2 ? (*numbers)[1] : 1;
  if (final_byte == '~') {
    if (numbers->empty()) return std::nullopt;
    return WithModifiers(TildeKey((*numbers)[0]), modifier);
  }
  // ESC [ A, or ESC [ 1 ; m A with modifiers.
  if (!numbers->empty() && (*numbers)[0] != 1) return std::nullopt;
  return WithModifiers(LetterKey(final_byte), modifier);
}

std::optional<TermKey> DecodeSs3(std::string_view parameters, char final_byte) {
  // Older terminals put the modifier parameter alone after ESC O.
  auto numbers = Numbers(parameters);
  if (!numbers || numbers->size() > 1) return std::nullopt;
  if (numbers->empty()) {
    if (auto keypad = KeypadKey(final_byte)) return keypad;
  }
  return WithModifiers(LetterKey(final_byte), numbers->empty() ? 1 : (*numbers)[0]);
}

std::optional<TermKey> ApplicationKeypadKey(std::string_view sequence) {
  if (sequence.size() != 3 || sequence.substr(0, 2) != "\x1bO") return std::nullopt;
  return KeypadKey(sequence[2]);
}

std::optional<KeyEvent> KeyDecoder::Decode(TermInput first, InputFeed& more) const {
  if (first.key_code) {
    auto found = codes_.find(static_cast<int>(first.value));
    if (found == codes_.end()) return std::nullopt;
    return EventOf(found->second);
  }
  const char32_t c = first.value;
  switch (c) {
    case kEscape: return DecodeEscape(more);
    case '\r':
    case '\n': return CharacterKey('\r', scan::kEnter);
    case 127:
    case '\b': return CharacterKey('\b', scan::kBackspace);
    case '\t': return CharacterKey('\t', 15);
    // The terminal is in raw mode, so Ctrl+C arrives as a byte: it stands for Ctrl+Break.
    case 3: return CombinationKey(shift::kCtrl, scan::kScrollLock);
    case 0: return std::nullopt;
    default: break;
  }
  if (c < 32) {
    // Ctrl+letter: the control character with the letter's key.
    return CharacterKey(static_cast<char>(c), LetterScan(c + '@'), shift::kCtrl);
  }
  auto byte = UnicodeToCp437(c);
  if (!byte) return std::nullopt;
  return CharacterEvent(*byte);
}

std::optional<KeyEvent> KeyDecoder::DecodeEscape(InputFeed& more) const {
  const KeyEvent escape = CharacterKey(static_cast<char>(kEscape), scan::kEsc);
  auto next = more.Next();
  if (!next) return escape;
  if (next->key_code) {
    // Some terminals send Alt with a key as Esc before the key's own sequence.
    auto found = codes_.find(static_cast<int>(next->value));
    if (found == codes_.end()) {
      more.PutBack(*next);
      return escape;
    }
    TermKey key = found->second;
    key.modifiers |= shift::kAlt;
    return EventOf(key);
  }
  const char32_t introducer = next->value;
  if (introducer != '[' && introducer != 'O') {
    if (IsLetter(introducer)) return ExtendedKey(LetterScan(introducer), shift::kAlt);
    more.PutBack(*next);
    return escape;
  }
  // A sequence the terminal library did not know: read it whole, so that none of it is
  // typed into a field, and decode it if it is a key.
  std::string parameters;
  while (true) {
    auto part = more.Next();
    if (!part) {
      if (parameters.empty() && introducer == 'O') return ExtendedKey(LetterScan('O'), shift::kAlt);
      if (parameters.empty()) {
        more.PutBack(*next);
        return escape;
      }
      return std::nullopt;
    }
    const char32_t c = part->value;
    if (part->key_code || c < 0x20 || c > 0x7E) {
      more.PutBack(*part);
      return std::nullopt;
    }
    if (c >= 0x40) {
      const char final_byte = static_cast<char>(c);
      auto key = introducer == '[' ? DecodeCsi(parameters, final_byte) : DecodeSs3(parameters, final_byte);
      if (!key) return std::nullopt;
      return EventOf(*key);
    }
    if (parameters.size() >= kLongestSequence) return std::nullopt;
    parameters.push_back(static_cast<char>(c));
  }
}

}  // namespace platform::terminal
