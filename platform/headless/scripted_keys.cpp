/*
 * Turns a key script into steps and plays them to a program on a virtual clock. ParseKeyScript
 * gives each step its idle time and marks, and Append queues the steps. The waits and takes then
 * move keys from the front of that queue into a buffer, from which the program takes them. A
 * signal step sets `stop_signal_` instead of giving a key. Takes let no time pass, so a key not
 * marked Ahead has to be brought in by a wait first.
 */
#include "platform/headless/scripted_keys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <csignal>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/stop_signals.h"

namespace platform::headless {

namespace {

// Scan codes of the letters, for Alt+letter.
std::uint8_t LetterScan(char letter) {
  // Codes run on along each row: 'd' is at index 2 of the second row, so 30 + 2 = 32. A character
  // that is no letter gives 0.
  static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const std::uint8_t starts[] = {16, 30, 44};
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (int r = 0; r < 3; ++r) {
    std::string_view row = rows[r];
    auto at = row.find(upper);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(starts[r] + at);
  }
  return 0;
}

pc::KeyEvent NamedKey(std::string_view name) {
  std::uint8_t state = 0;
  bool prefixed = false;
  // Takes modifiers off the front one by one: "C-A-Del" sets Ctrl and Alt and leaves "Del".
  // Something must remain after the dash, so "S-" falls through to the unknown names.
  while (name.size() > 2 && name[1] == '-') {
    switch (name[0]) {
      case 'S': state |= pc::shift::kLeftShift; break;
      case 'C': state |= pc::shift::kCtrl; break;
      case 'A': state |= pc::shift::kAlt; break;
      case 'N': state |= pc::shift::kNumLock; break;
      case 'K': state |= pc::shift::kCapsLock; break;
      case 'X': prefixed = true; break;
      default: throw std::invalid_argument("unknown modifier in key name: " + std::string(name));
    }
    name.remove_prefix(2);
  }
  static const std::map<std::string_view, std::uint8_t> kExtended = {
      {"PgUp", pc::scan::kPgUp}, {"PgDn", pc::scan::kPgDn},   {"Up", pc::scan::kUp},     {"Down", pc::scan::kDown},
      {"Left", pc::scan::kLeft}, {"Right", pc::scan::kRight}, {"Home", pc::scan::kHome}, {"End", pc::scan::kEnd},
      {"Ins", pc::scan::kIns},   {"Del", pc::scan::kDel}};
  const bool ctrl_alt = (state & pc::shift::kCtrl) && (state & pc::shift::kAlt);
  if (name == "Enter") return pc::CharacterKey('\r', pc::scan::kEnter, state);
  if (name == "Esc") return pc::CharacterKey('\x1b', pc::scan::kEsc, state);
  if (name == "Bksp") return pc::CharacterKey('\b', pc::scan::kBackspace, state);
  if (name == "Tab") return pc::CharacterKey('\t', 15, state);
  // A '{' in a script opens a key name, so the brace itself can be typed only by name.
  if (name == "LBrace") return pc::CharacterKey('{', 26, state);
  if (name == "RBrace") return pc::CharacterKey('}', 27, state);
  if (name == "Break") return pc::CombinationKey(state, pc::scan::kScrollLock, prefixed);
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int number = 0;
    const char* digits_end = name.data() + name.size();
    const auto [end, status] = std::from_chars(name.data() + 1, digits_end, number);
    // The digits must reach the end of the name, which refuses "F1x".
    if (status != std::errc() || end != digits_end) {
      throw std::invalid_argument("no such function key: " + std::string(name));
    }
    // These two keep one scan code whatever the modifiers; the bases below serve F1 to F10.
    if (number == 11) return pc::ExtendedKey(pc::scan::kF11, state, prefixed);
    if (number == 12) return pc::ExtendedKey(pc::scan::kF12, state, prefixed);
    if (number < 1 || number > 10) throw std::invalid_argument("no such function key: " + std::string(name));
    std::uint8_t base = pc::scan::kF1;
    // With several modifiers held, Alt decides before Ctrl and Ctrl before Shift. "C-F3" gives
    // kCtrlF1 + 2.
    if (state & pc::shift::kAlt) {
      base = pc::scan::kAltF1;
    } else if (state & pc::shift::kCtrl) {
      base = pc::scan::kCtrlF1;
    } else if (state & (pc::shift::kLeftShift | pc::shift::kRightShift)) {
      base = pc::scan::kShiftF1;
    }
    return pc::ExtendedKey(static_cast<std::uint8_t>(base + number - 1), state, prefixed);
  }
  if (auto found = kExtended.find(name); found != kExtended.end()) {
    // Ctrl+Alt+Ins and Ctrl+Alt+Del give the BIOS no key text.
    if (ctrl_alt) return pc::CombinationKey(state, found->second, prefixed);
    return pc::ExtendedKey(found->second, state, prefixed);
  }
  // A single letter is a key name only with Alt; "{x}" and "{C-x}" are refused below.
  if (name.size() == 1 && (state & pc::shift::kAlt) && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return pc::ExtendedKey(LetterScan(name[0]), state, prefixed);
  }
  throw std::invalid_argument("unknown key name: {" + std::string(name) + "}");
}

// The milliseconds of "{Wait n}": n seconds, a fraction allowed. Time never runs
// backwards, so a negative wait is as wrong as a word.
Millis WaitLength(std::string_view seconds) {
  while (!seconds.empty() && seconds.front() == ' ') seconds.remove_prefix(1);
  double value = 0;
  const char* text_end = seconds.data() + seconds.size();
  const auto [end, status] = std::from_chars(seconds.data(), text_end, value);
  // Written as !(value >= 0) so that a NaN, which from_chars can read, is refused too; the upper
  // bound also keeps out infinity.
  if (seconds.empty() || status != std::errc() || end != text_end || !(value >= 0) || value > 1e9) {
    throw std::invalid_argument("not a number of seconds in {Wait " + std::string(seconds) + "}");
  }
  return static_cast<Millis>(value * 1000);
}

int SignalNumber(std::string_view name) {
  if (name == "TERM") return SIGTERM;
  if (name == "HUP") return platform::kHangUpSignal;
  if (name == "INT") return SIGINT;
  throw std::invalid_argument("no such signal in {Signal " + std::string(name) + "}");
}

}  // namespace

std::vector<ScriptStep> ParseKeyScript(std::string_view script) {
  std::vector<ScriptStep> steps;
  Millis idle = 0;
  bool ahead = false;
  bool during = false;
  // Gives the key the idle time and marks gathered since the last step, then clears them: in
  // "{Wait 2}AB" A comes after 2000 ms and B at once.
  auto add = [&](pc::KeyEvent key) {
    steps.push_back(ScriptStep{std::move(key), idle, ahead, during, 0});
    idle = 0;
    ahead = false;
    during = false;
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c != '{') {
      add(pc::CharacterKey(c, LetterScan(c)));
      continue;
    }
    auto close = script.find('}', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
    std::string_view name = script.substr(i + 1, close - i - 1);
    // Goes to the closing brace; the loop's own increment steps past it.
    i = close;
    if (name.starts_with("Wait ")) {
      // Waits in a row add up: "{Wait 1}{Wait 2}" makes 3000 ms.
      idle += WaitLength(name.substr(5));
    } else if (name == "Ahead") {
      ahead = true;
    } else if (name.starts_with("Signal ")) {
      // A signal uses up the idle time but leaves the Ahead and During marks standing for the next
      // key.
      steps.push_back(ScriptStep{pc::KeyEvent{}, idle, false, false, SignalNumber(name.substr(7))});
      idle = 0;
    } else if (name == "During") {
      during = true;
    } else {
      add(NamedKey(name));
    }
  }
  // What is left here has no step to belong to.
  if (idle != 0 || ahead || during) {
    throw std::invalid_argument("key script ends with {Wait}, {Ahead} or {During}");
  }
  return steps;
}

void ScriptedKeys::Append(std::string_view script) {
  // The whole script is parsed before the first step is queued, so a malformed one throws with the
  // queue unchanged.
  for (auto& step : ParseKeyScript(script)) steps_.push_back(std::move(step));
}

bool ScriptedKeys::SendSignalBy(Millis deadline) {
  if (steps_.empty() || steps_.front().signal_number == 0) return false;
  ScriptStep& next = steps_.front();
  // When the signal is due after the deadline, the time waited comes off its idle time: at 1000
  // with 500 to go and a deadline of 1200, 300 remain for the next wait.
  if (clock_.Now() + next.idle_before > deadline) {
    if (deadline > clock_.Now()) next.idle_before -= deadline - clock_.Now();
    clock_.SleepUntil(deadline);
    return false;
  }
  clock_.Advance(next.idle_before);
  // Read before the pop, which destroys the step `next` refers to.
  stop_signal_ = next.signal_number;
  steps_.pop_front();
  return true;
}

void ScriptedKeys::TypeAheadKeys() {
  // A signal with no idle time before it takes effect without a wait. One call takes at most one
  // such signal.
  if (!steps_.empty() && steps_.front().signal_number != 0 && steps_.front().idle_before == 0) {
    stop_signal_ = steps_.front().signal_number;
    steps_.pop_front();
  }
  // An Ahead key is buffered whatever its idle time. The loop stops at the first step not so
  // marked, so no key overtakes an earlier one.
  while (!steps_.empty() && steps_.front().ahead) {
    buffer_.push_back(steps_.front().key);
    steps_.pop_front();
  }
}

std::optional<pc::KeyEvent> ScriptedKeys::Take() {
  TypeAheadKeys();
  if (buffer_.empty()) return std::nullopt;
  pc::KeyEvent key = buffer_.front();
  buffer_.pop_front();
  return key;
}

std::optional<pc::KeyEvent> ScriptedKeys::TakeFirstOf(const std::function<bool(const pc::KeyEvent&)>& wanted) {
  TypeAheadKeys();
  // Keys before the match stay in the buffer in their order, for later takes.
  const auto found = std::find_if(buffer_.begin(), buffer_.end(), wanted);
  if (found == buffer_.end()) return std::nullopt;
  pc::KeyEvent key = *found;
  buffer_.erase(found);
  return key;
}

bool ScriptedKeys::TypeNextBy(Millis deadline) {
  // Callers have checked that the queue is not empty and that its front is a key, not a signal.
  ScriptStep& next = steps_.front();
  // A key without idle time arrives even when the deadline has passed.
  if (next.idle_before > 0 && clock_.Now() + next.idle_before > deadline) {
    // The user is still idle when the wait times out.
    if (deadline > clock_.Now()) next.idle_before -= deadline - clock_.Now();
    clock_.SleepUntil(deadline);
    return false;
  }
  clock_.Advance(next.idle_before);
  buffer_.push_back(next.key);
  steps_.pop_front();
  return true;
}

bool ScriptedKeys::WaitForKey(Millis deadline) {
  ++waits_;
  TypeAheadKeys();
  // Buffered keys come before a pending signal, and a pending signal before the end of the script,
  // so ScriptEnded is raised only when neither is left.
  if (!buffer_.empty()) return true;
  if (stop_signal_ != 0) return false;
  if (steps_.empty()) throw ScriptEnded{};
  if (steps_.front().signal_number != 0) {
    SendSignalBy(deadline);
    // False whether the signal came or the time ran out, since no key has arrived.
    return false;
  }
  return TypeNextBy(deadline);
}

bool ScriptedKeys::WaitDuringPause(Millis deadline) {
  TypeAheadKeys();
  if (!buffer_.empty()) return true;
  if (stop_signal_ != 0) return false;
  if (!steps_.empty() && steps_.front().signal_number != 0) {
    SendSignalBy(deadline);
    return false;
  }
  // Only a key marked During can cut a pause short. Other keys stay queued with their idle time
  // untouched, and the pause runs to its deadline; a used-up script does not end the run here.
  if (!steps_.empty() && steps_.front().during) return TypeNextBy(deadline);
  clock_.SleepUntil(deadline);
  return false;
}

}  // namespace platform::headless
