#include "platform/terminal/key_reports.h"

#include <charconv>
#include <string>
#include <vector>

#include "pc/character_keys.h"
#include "pc/key_names.h"

namespace platform::terminal {

using pc::KeyName;
using pc::NamedKey;

namespace {

// modifyOtherKeys names its reports by this first number; the key's code comes third.
constexpr int kOtherKeyReport = 27;

// The kitty protocol's numbers of the keys without a character of their own that a
// PC has: the keypad's keys, which the disambiguating report tells from the others.
constexpr int kKeypadZero = 57399;     // to 57408, the nine
constexpr int kKeypadDecimal = 57409;  // then divide, multiply, subtract, add, Enter, equal, separator
constexpr int kKeypadLeft = 57417;     // then right, up, down, PgUp, PgDn, Home, End, Ins, Del
constexpr int kKeypadDelete = 57426;
constexpr int kKeyReleased = 3;  // the event type of a key let go

struct Field {
  int value = 1;  // an empty field means 1, as both protocols have it
  int sub = 1;    // the first sub-parameter after a colon, if any
};

// The fields of the parameters, separated by ';', each with its sub-parameters after
// ':' (the kitty protocol's alternate keys and event types).
std::optional<std::vector<Field>> Fields(std::string_view text) {
  std::vector<Field> fields;
  while (true) {
    const auto end = text.find(';');
    std::string_view part = text.substr(0, end);
    Field field;
    const auto colon = part.find(':');
    std::string_view numbers[2] = {part.substr(0, colon),
                                   colon == std::string_view::npos ? std::string_view{} : part.substr(colon + 1)};
    numbers[1] = numbers[1].substr(0, numbers[1].find(':'));
    int* targets[2] = {&field.value, &field.sub};
    for (int i = 0; i < 2; ++i) {
      if (numbers[i].empty()) continue;
      auto [rest, error] = std::from_chars(numbers[i].data(), numbers[i].data() + numbers[i].size(), *targets[i]);
      if (error != std::errc() || rest != numbers[i].data() + numbers[i].size()) return std::nullopt;
    }
    fields.push_back(field);
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

std::optional<pc::KeyEvent> KeypadKey(int code, std::uint8_t state) {
  if (code >= kKeypadZero && code < kKeypadDecimal) {
    return pc::EventOf(NamedKey{KeyName::kCharacter, '0' + (code - kKeypadZero)});
  }
  static constexpr char kOperators[] = {'.', '/', '*', '-', '+', '\r', '=', ','};
  if (code >= kKeypadDecimal && code < kKeypadLeft) {
    const char character = kOperators[code - kKeypadDecimal];
    if (character == '\r') return pc::EventOf(NamedKey{KeyName::kEnter, 0, state});
    return pc::EventOf(NamedKey{KeyName::kCharacter, character});
  }
  static constexpr KeyName kMoves[] = {KeyName::kLeft, KeyName::kRight, KeyName::kUp,  KeyName::kDown, KeyName::kPgUp,
                                       KeyName::kPgDn, KeyName::kHome,  KeyName::kEnd, KeyName::kIns,  KeyName::kDel};
  if (code >= kKeypadLeft && code <= kKeypadDelete) return pc::EventOf(NamedKey{kMoves[code - kKeypadLeft], 0, state});
  return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> ModifierState(int parameter) {
  if (parameter < 1 || parameter > 256) return std::nullopt;
  const int bits = parameter - 1;
  std::uint8_t state = 0;
  if (bits & 1) state |= pc::shift::kLeftShift;
  if (bits & 2) state |= pc::shift::kAlt;
  if (bits & 4) state |= pc::shift::kCtrl;
  if (bits & 64) state |= pc::shift::kCapsLock;
  if (bits & 128) state |= pc::shift::kNumLock;
  return state;
}

bool IsKeyReport(std::string_view parameters, char final_byte) {
  if (final_byte == 'u') return parameters.empty() || (parameters.front() >= '0' && parameters.front() <= '9');
  if (final_byte != '~') return false;
  auto fields = Fields(parameters);
  return fields && fields->size() == 3 && (*fields)[0].value == kOtherKeyReport;
}

std::optional<pc::KeyEvent> DecodeKeyReport(std::string_view parameters, char final_byte) {
  if (!IsKeyReport(parameters, final_byte)) return std::nullopt;
  auto fields = Fields(parameters);
  if (!fields || fields->empty()) return std::nullopt;
  int code = 0;
  Field modifiers;
  if (final_byte == '~') {
    modifiers = (*fields)[1];
    code = (*fields)[2].value;
  } else {
    code = (*fields)[0].value;
    if (fields->size() > 1) modifiers = (*fields)[1];
  }
  if (final_byte == 'u' && modifiers.sub == kKeyReleased) return std::nullopt;
  const auto state = ModifierState(modifiers.value);
  if (!state) return std::nullopt;
  if (code >= kKeypadZero) return KeypadKey(code, *state);
  if (code == 8) code = 127;  // Backspace, under either of its codes
  if (code < 0 || code > 127) return std::nullopt;
  return pc::PcKeyOf(static_cast<char32_t>(code), *state);
}

std::optional<TerminalReply> DecodeReply(std::string_view parameters, char final_byte) {
  if (parameters.empty()) return std::nullopt;
  const char marker = parameters.front();
  auto fields = Fields(parameters.substr(1));
  if (!fields || fields->empty()) return std::nullopt;
  if (final_byte == 'u' && marker == '?' && fields->size() == 1) {
    return TerminalReply{TerminalReply::Kind::kKeyboardFlags, parameters.size() == 1 ? 0 : (*fields)[0].value};
  }
  if (final_byte == 'm' && marker == '>' && (*fields)[0].value == 4 && fields->size() <= 2) {
    return TerminalReply{TerminalReply::Kind::kModifyOtherKeys, fields->size() == 2 ? (*fields)[1].value : 0};
  }
  return std::nullopt;
}

}  // namespace platform::terminal
