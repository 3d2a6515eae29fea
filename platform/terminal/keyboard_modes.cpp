#include "platform/terminal/keyboard_modes.h"

namespace platform::terminal {

namespace {

// The kitty protocol: the query of its flags; pushing the flags of the disambiguating
// report (1) onto the screen's stack, and popping them again.
constexpr std::string_view kAskKittyFlags = "\x1b[?u";
constexpr std::string_view kPushDisambiguate = "\x1b[>1u";
constexpr std::string_view kPopFlags = "\x1b[<u";
// xterm's modifyOtherKeys: the query of its level, level 2 (every key held with a
// modifier reported), and the level the terminal was set up with.
constexpr std::string_view kAskOtherKeys = "\x1b[?4m";
constexpr std::string_view kOtherKeysTwo = "\x1b[>4;2m";
constexpr std::string_view kOtherKeysAsBefore = "\x1b[>4m";
constexpr int kReportingLevel = 2;

}  // namespace

std::string KeyboardModes::Questions() const {
  std::string questions(kAskKittyFlags);
  if (ask_other_keys_) questions += kAskOtherKeys;
  return questions;
}

std::string KeyboardModes::OnReply(const TerminalReply& reply) {
  switch (reply.kind) {
    case TerminalReply::Kind::kKeyboardFlags:
      if (kitty_) return {};
      kitty_ = true;
      return std::string(kPushDisambiguate);
    case TerminalReply::Kind::kModifyOtherKeys:
      // The kitty protocol answers first when the terminal has both, and is enough.
      if (kitty_ || !ask_other_keys_ || other_keys_on_) return {};
      if (reply.value == kReportingLevel) {
        other_keys_on_ = true;
        return {};
      }
      if (other_keys_set_) return {};  // the terminal would not take the level
      other_keys_set_ = true;
      return std::string(kOtherKeysTwo) + std::string(kAskOtherKeys);
  }
  return {};
}

std::string KeyboardModes::Restore() const {
  std::string bytes;
  if (kitty_) bytes += kPopFlags;
  if (other_keys_set_) bytes += kOtherKeysAsBefore;
  return bytes;
}

std::string KeyboardModes::Resume() const {
  std::string bytes;
  if (kitty_) bytes += kPushDisambiguate;
  if (other_keys_set_) bytes += kOtherKeysTwo;
  return bytes;
}

bool MayAskForOtherKeys(std::string_view terminal_type) { return terminal_type.substr(0, 5) != "linux"; }

}  // namespace platform::terminal
