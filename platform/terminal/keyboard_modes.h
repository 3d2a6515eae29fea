#pragma once
// The keyboard report the terminal is asked for, so that a key held with Alt never
// arrives as Esc and a character, and so Esc and a character typed at once are two
// keys: the kitty keyboard protocol's disambiguating report where the terminal answers
// its question (kitty, foot, WezTerm, ghostty, recent Alacritty), else xterm's
// modifyOtherKeys where the terminal answers that question (xterm). A terminal that
// answers neither (tmux, VTE, the Linux console) keeps sending Alt as Esc and the key,
// and Esc followed at once by a character stays Alt with that character. The questions
// are asked at the start without waiting: the answers come in among the keys, and keys
// typed before them are read the old way. What was switched on is switched off again
// whenever the terminal is given back.

#include <string>
#include <string_view>

#include "platform/terminal/key_reports.h"

namespace platform::terminal {

class KeyboardModes {
 public:
  // `ask_other_keys`: whether the terminal may be asked about modifyOtherKeys (see
  // MayAskForOtherKeys).
  explicit KeyboardModes(bool ask_other_keys) : ask_other_keys_(ask_other_keys) {}

  // The questions, sent once the terminal is taken (the kitty protocol keeps a report
  // for each screen, so it is asked on the alternate screen the program draws on).
  std::string Questions() const;

  // What is sent to the terminal on its answer `reply`: the report switched on; for
  // modifyOtherKeys the question again, so that its next answer confirms the level.
  // Empty when nothing is to be sent.
  std::string OnReply(const TerminalReply& reply);

  // Whether the terminal now reports keys held with Alt in a report of their own.
  bool AltKeysReported() const { return kitty_ || other_keys_on_; }
  // Whether the terminal now reports the keypad's keys apart from the separate Ins,
  // Del and cursor keys (the kitty protocol does; modifyOtherKeys does not).
  bool KeypadReportedApart() const { return kitty_; }

  // What switches off again what was switched on (at the end, before another program,
  // in an emergency reset); and what switches it on again when the terminal is taken
  // back.
  std::string Restore() const;
  std::string Resume() const;

 private:
  bool ask_other_keys_;
  bool kitty_ = false;
  bool other_keys_set_ = false;
  bool other_keys_on_ = false;
};

// The Linux console takes the question about modifyOtherKeys (CSI ? 4 m) for a setting
// of its own, so it is not asked there; every other terminal ignores what it does not
// know.
bool MayAskForOtherKeys(std::string_view terminal_type);

}  // namespace platform::terminal
