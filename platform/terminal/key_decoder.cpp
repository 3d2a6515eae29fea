#include "platform/terminal/key_decoder.h"

#include <charconv>

#include "pc/character_keys.h"
#include "pc/cp437.h"
#include "pc/key_names.h"
#include "platform/terminal/key_reports.h"

namespace platform::terminal {

using pc::CharacterEvent;
using pc::EventOf;
using pc::LetterScan;
using pc::UnicodeToCp437;

namespace {

constexpr std::uint8_t kEscape = 27;
// Long enough for every key sequence; anything longer is no key and is dropped.
constexpr std::size_t kLongestSequence = 32;

// The key of Alt held with the key that sends `c`, as Esc and then `c` stand for it:
// control bytes are Ctrl+Alt with their letter (ESC 0x0B is Ctrl+Alt+K), except the
// bytes of Enter, Tab and Backspace, which are those keys with Alt. Nothing where the
// PC gives nothing, so that the chord is no key at all rather than Esc.
std::optional<pc::KeyEvent> AltKeyOfByte(char32_t c) {
  switch (c) {
    case 0:
    case '\r':
    case '\n':
    case '\t':
    case '\b':
    case 127: return pc::PcKeyOf(c == '\n' ? '\r' : c, pc::shift::kAlt);
    default: break;
  }
  if (c >= 1 && c <= 26) return pc::PcKeyOf(c + 'a' - 1, pc::shift::kCtrl | pc::shift::kAlt);
  if (c >= 28 && c < 32) return pc::PcKeyOf(c + '@', pc::shift::kCtrl | pc::shift::kAlt);
  return pc::PcKeyOf(c, pc::shift::kAlt);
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
std::optional<NamedKey> LetterKey(char final_byte) {
  switch (final_byte) {
    case 'A': return NamedKey{KeyName::kUp};
    case 'B': return NamedKey{KeyName::kDown};
    case 'C': return NamedKey{KeyName::kRight};
    case 'D': return NamedKey{KeyName::kLeft};
    case 'H': return NamedKey{KeyName::kHome};
    case 'F': return NamedKey{KeyName::kEnd};
    case 'P': return NamedKey{KeyName::kFunction, 1};
    case 'Q': return NamedKey{KeyName::kFunction, 2};
    case 'R': return NamedKey{KeyName::kFunction, 3};
    case 'S': return NamedKey{KeyName::kFunction, 4};
    default: return std::nullopt;
  }
}

// The key of the numeric keypad in application mode, by the final byte after ESC O.
std::optional<NamedKey> KeypadKey(char final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y') return NamedKey{KeyName::kCharacter, '0' + (final_byte - 'p')};
  switch (final_byte) {
    case 'n': return NamedKey{KeyName::kCharacter, '.'};
    case 'm': return NamedKey{KeyName::kCharacter, '-'};
    case 'k': return NamedKey{KeyName::kCharacter, '+'};
    case 'j': return NamedKey{KeyName::kCharacter, '*'};
    case 'o': return NamedKey{KeyName::kCharacter, '/'};
    case 'X': return NamedKey{KeyName::kCharacter, '='};
    case 'M': return NamedKey{KeyName::kEnter};
    default: return std::nullopt;
  }
}

// The key of a tilde-ended sequence by its number.
std::optional<NamedKey> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return NamedKey{KeyName::kHome};
    case 2: return NamedKey{KeyName::kIns};
    case 3: return NamedKey{KeyName::kDel};
    case 4:
    case 8: return NamedKey{KeyName::kEnd};
    case 5: return NamedKey{KeyName::kPgUp};
    case 6: return NamedKey{KeyName::kPgDn};
    case 23: return NamedKey{KeyName::kFunction, 11};
    case 24: return NamedKey{KeyName::kFunction, 12};
    default: break;
  }
  if (number >= 11 && number <= 15) return NamedKey{KeyName::kFunction, number - 10};
  if (number >= 17 && number <= 21) return NamedKey{KeyName::kFunction, number - 11};
  return std::nullopt;
}

// The keys of the block between the main keys and the keypad on the 101-key keyboard,
// which it sends with the extended prefix; the keypad has keys of the same names.
bool IsOfTheSeparateBlock(KeyName name) {
  switch (name) {
    case KeyName::kHome:
    case KeyName::kUp:
    case KeyName::kPgUp:
    case KeyName::kLeft:
    case KeyName::kRight:
    case KeyName::kEnd:
    case KeyName::kDown:
    case KeyName::kPgDn:
    case KeyName::kIns:
    case KeyName::kDel: return true;
    default: return false;
  }
}

std::optional<NamedKey> WithModifiers(std::optional<NamedKey> key, int parameter) {
  auto modifiers = ModifierState(parameter);
  if (!key || !modifiers) return std::nullopt;
  key->modifiers = *modifiers;
  return key;
}

}  // namespace

std::vector<std::pair<std::string, NamedKey>> TerminfoKeyNames() {
  std::vector<std::pair<std::string, NamedKey>> names;
  // Per block of twelve function keys, the modifiers that the xterm family adds.
  static constexpr std::uint8_t kBlocks[] = {0,
                                             pc::shift::kLeftShift,
                                             pc::shift::kCtrl,
                                             pc::shift::kCtrl | pc::shift::kLeftShift,
                                             pc::shift::kAlt,
                                             pc::shift::kAlt | pc::shift::kLeftShift};
  for (int n = 1; n <= 63; ++n) {
    names.push_back({"kf" + std::to_string(n), NamedKey{KeyName::kFunction, (n - 1) % 12 + 1, kBlocks[(n - 1) / 12]}});
  }
  const std::pair<const char*, KeyName> plain[] = {
      {"khome", KeyName::kHome},  {"kcuu1", KeyName::kUp},  {"kpp", KeyName::kPgUp},   {"kcub1", KeyName::kLeft},
      {"kcuf1", KeyName::kRight}, {"kend", KeyName::kEnd},  {"kcud1", KeyName::kDown}, {"knp", KeyName::kPgDn},
      {"kich1", KeyName::kIns},   {"kdch1", KeyName::kDel}, {"ka1", KeyName::kHome},   {"ka3", KeyName::kPgUp},
      {"kc1", KeyName::kEnd},     {"kc3", KeyName::kPgDn},  {"kent", KeyName::kEnter}, {"kbs", KeyName::kBackspace}};
  for (const auto& [name, key] : plain) names.push_back({name, NamedKey{key}});
  // The keypad's other keys, which only the extended names of the xterm family give.
  const std::pair<const char*, char> keypad[] = {{"ka2", '8'},   {"kb1", '4'},   {"kb3", '6'},   {"kc2", '2'},
                                                 {"kpADD", '+'}, {"kpDIV", '/'}, {"kpDOT", '.'}, {"kpMUL", '*'},
                                                 {"kpSUB", '-'}, {"kpZRO", '0'}};
  for (const auto& [name, character] : keypad) names.push_back({name, NamedKey{KeyName::kCharacter, character}});
  const std::pair<const char*, KeyName> shifted[] = {
      {"kHOM", KeyName::kHome},  {"kri", KeyName::kUp},   {"kPRV", KeyName::kPgUp}, {"kLFT", KeyName::kLeft},
      {"kRIT", KeyName::kRight}, {"kEND", KeyName::kEnd}, {"kind", KeyName::kDown}, {"kNXT", KeyName::kPgDn},
      {"kIC", KeyName::kIns},    {"kDC", KeyName::kDel},  {"kUP", KeyName::kUp},    {"kDN", KeyName::kDown}};
  for (const auto& [name, key] : shifted) names.push_back({name, NamedKey{key, 0, pc::shift::kLeftShift}});
  // The extended names of the xterm family carry the xterm modifier parameter (3 Alt
  // to 7 Ctrl+Alt) as a suffix.
  const std::pair<const char*, KeyName> modified[] = {
      {"kHOM", KeyName::kHome},  {"kUP", KeyName::kUp},   {"kPRV", KeyName::kPgUp}, {"kLFT", KeyName::kLeft},
      {"kRIT", KeyName::kRight}, {"kEND", KeyName::kEnd}, {"kDN", KeyName::kDown},  {"kNXT", KeyName::kPgDn},
      {"kIC", KeyName::kIns},    {"kDC", KeyName::kDel}};
  for (const auto& [name, key] : modified) {
    for (int parameter = 3; parameter <= 7; ++parameter) {
      names.push_back({name + std::to_string(parameter), NamedKey{key, 0, *ModifierState(parameter)}});
    }
  }
  return names;
}

bool NumbersFunctionKeysAsXterm(std::string_view kf13) {
  if (kf13.size() < 3 || kf13.substr(0, 2) != "\x1b[") return false;
  auto parameters = Numbers(kf13.substr(2, kf13.size() - 3));
  return parameters && parameters->size() == 2 && (*parameters)[1] == 2;
}

std::optional<NamedKey> DecodeCsi(std::string_view parameters, char final_byte) {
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

std::optional<NamedKey> DecodeSs3(std::string_view parameters, char final_byte) {
  // Older terminals put the modifier parameter alone after ESC O.
  auto numbers = Numbers(parameters);
  if (!numbers || numbers->size() > 1) return std::nullopt;
  if (numbers->empty()) {
    if (auto keypad = KeypadKey(final_byte)) return keypad;
  }
  return WithModifiers(LetterKey(final_byte), numbers->empty() ? 1 : (*numbers)[0]);
}

std::optional<NamedKey> ApplicationKeypadKey(std::string_view sequence) {
  if (sequence.size() != 3 || sequence.substr(0, 2) != "\x1bO") return std::nullopt;
  return KeypadKey(sequence[2]);
}

pc::KeyEvent KeyDecoder::EventOfNamed(const NamedKey& key) const {
  pc::KeyEvent event = EventOf(key);
  event.extended = keypad_reported_apart_ && IsOfTheSeparateBlock(key.name);
  return event;
}

std::optional<pc::KeyEvent> KeyDecoder::Decode(TermInput first, InputFeed& more) const {
  if (first.key_code) {
    auto found = codes_.find(static_cast<int>(first.value));
    if (found == codes_.end()) return std::nullopt;
    return EventOfNamed(found->second);
  }
  const char32_t c = first.value;
  switch (c) {
    case kEscape: return DecodeEscape(more);
    case '\r':
    case '\n': return pc::CharacterKey('\r', pc::scan::kEnter);
    case 127:
    case '\b': return pc::CharacterKey('\b', pc::scan::kBackspace);
    case '\t': return pc::CharacterKey('\t', 15);
    // The terminal is in raw mode, so Ctrl+C arrives as a byte: it stands for Ctrl+Break.
    case 3: return pc::CombinationKey(pc::shift::kCtrl, pc::scan::kScrollLock);
    case 0: return std::nullopt;
    default: break;
  }
  if (c < 32) {
    // Ctrl+letter: the control character with the letter's key.
    return pc::CharacterKey(static_cast<char>(c), LetterScan(c + '@'), pc::shift::kCtrl);
  }
  auto byte = UnicodeToCp437(c);
  if (!byte) return std::nullopt;
  return CharacterEvent(*byte);
}

std::optional<pc::KeyEvent> KeyDecoder::DecodeEscape(InputFeed& more) const {
  const pc::KeyEvent escape = pc::CharacterKey(static_cast<char>(kEscape), pc::scan::kEsc);
  auto next = more.Next();
  if (!next) return escape;
  if (next->key_code) {
    // Some terminals send Alt with a key as Esc before the key's own sequence.
    auto found = codes_.find(static_cast<int>(next->value));
    if (found == codes_.end() || alt_keys_reported_) {
      more.PutBack(*next);
      return escape;
    }
    NamedKey key = found->second;
    key.modifiers |= pc::shift::kAlt;
    return EventOfNamed(key);
  }
  const char32_t introducer = next->value;
  if (introducer != '[' && introducer != 'O') {
    // A terminal that reports Alt keys of its own sends Esc alone for Esc, whatever
    // follows it; so does every terminal for Esc typed twice.
    if (alt_keys_reported_ || introducer == kEscape) {
      more.PutBack(*next);
      return escape;
    }
    return AltKeyOfByte(introducer);
  }
  // A sequence the terminal library did not know: read it whole, so that none of it is
  // typed into a field, and decode it if it is a key.
  std::string parameters;
  while (true) {
    auto part = more.Next();
    if (!part) {
      if (parameters.empty() && !alt_keys_reported_) return AltKeyOfByte(introducer);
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
      if (introducer == '[') {
        if (auto reply = DecodeReply(parameters, final_byte)) {
          if (replies_) replies_(*reply);
          return std::nullopt;
        }
        if (IsKeyReport(parameters, final_byte)) return DecodeKeyReport(parameters, final_byte);
      }
      auto key = introducer == '[' ? DecodeCsi(parameters, final_byte) : DecodeSs3(parameters, final_byte);
      if (!key) return std::nullopt;
      return EventOfNamed(*key);
    }
    if (parameters.size() >= kLongestSequence) return std::nullopt;
    parameters.push_back(static_cast<char>(c));
  }
}

}  // namespace platform::terminal
