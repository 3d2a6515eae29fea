#pragma once
// Turning what a terminal sends (escape sequences, terminfo key codes, characters) into
// the keys a PC keyboard gives. Pure functions over what the terminal library reports,
// so that the whole mapping is tested without a terminal.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/key_names.h"
#include "pc/keys.h"
#include "platform/terminal/key_reports.h"

namespace platform::terminal {

using pc::KeyName;
using pc::NamedKey;

// One report of the terminal library: a key code it decoded, or a character.
struct TermInput {
  bool key_code = false;
  std::uint32_t value = 0;
  bool operator==(const TermInput&) const = default;
};

inline TermInput CharInput(char32_t character) { return TermInput{false, static_cast<std::uint32_t>(character)}; }
inline TermInput CodeInput(int code) { return TermInput{true, static_cast<std::uint32_t>(code)}; }

// The terminfo names of the keys with what they mean, in the numbering of the xterm
// family: kf13 to kf24 are Shift+F1 to F12, kf25 to kf36 Ctrl, kf37 to kf48
// Ctrl+Shift, kf49 to kf60 Alt; kDC7 is Ctrl+Alt+Del.
std::vector<std::pair<std::string, NamedKey>> TerminfoKeyNames();

// Whether a terminfo entry numbers its function keys as the xterm family does, told by
// its kf13: xterm's Shift+F1 carries the modifier parameter 2 ("\E[1;2P"). The Linux
// console and rxvt give kf13 to F11 ... of their own numbering (Shift+F3 there), which
// must not be taken for Shift+F1, nor kf14 for Shift+F2, the shut-down key.
bool NumbersFunctionKeysAsXterm(std::string_view kf13);

// The key of an xterm sequence: ESC [ parameters final (CSI) or ESC O parameters final
// (SS3), for the modified keys a terminfo entry may lack.
std::optional<NamedKey> DecodeCsi(std::string_view parameters, char final_byte);
std::optional<NamedKey> DecodeSs3(std::string_view parameters, char final_byte);

// The key of a numeric keypad sequence in application mode (ESC O p is 0 ... ESC O y is
// 9, ESC O n the point, ESC O m the minus, ESC O M Enter): the terminal switches the
// keypad to that mode with the cursor keys, and a digit typed there must still be a
// digit. Nothing for any other sequence.
std::optional<NamedKey> ApplicationKeypadKey(std::string_view sequence);

// The input that has already arrived after the one being decoded; never waits.
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  virtual std::optional<TermInput> Next() = 0;
  // Gives back input that belongs to the next key.
  virtual void PutBack(TermInput input) = 0;
};

class KeyDecoder {
 public:
  // What the terminal library reports as key `code`.
  void Bind(int code, const NamedKey& key) { codes_[code] = key; }
  bool Knows(int code) const { return codes_.count(code) != 0; }

  // Where the terminal's answers to the questions of KeyboardModes go; they are no
  // keys.
  void OnReply(std::function<void(const TerminalReply&)> listener) { replies_ = std::move(listener); }

  // Whether the terminal now sends a report of its own for a key held with Alt (the
  // kitty protocol's, or modifyOtherKeys). Until then Esc followed at once by a
  // character is Alt held with that character's key, the way terminals send Alt
  // (ESC 1 is Alt+1, ESC 0x0B Ctrl+Alt+K); from then on it is Esc, and the character
  // is the next key.
  void SetAltKeysReported(bool reported) { alt_keys_reported_ = reported; }
  bool AltKeysReported() const { return alt_keys_reported_; }

  // Whether the terminal reports the numeric keypad's keys apart from the others (the
  // kitty protocol's disambiguating report does). Then Ins, Del, Home, End, PgUp, PgDn
  // and the cursor keys in their usual sequences are the separate keys of the 101-key
  // keyboard, with its extended prefix, so that they never match a combination (Ctrl+Alt
  // with the separate Del is no Ctrl+Alt+Del); the keypad's come in reports of their
  // own. Until then nothing tells them apart, and they are the keypad's, as on the
  // 83-key keyboard.
  void SetKeypadReportedApart(bool apart) { keypad_reported_apart_ = apart; }

  // The key that begins with `first`, taking from `more` what belongs to it. Nothing
  // for input that is no PC key: a character code page 437 lacks, an unknown sequence
  // or key code, a chord the PC keyboard gives nothing for (Alt+Enter, Alt+[), or an
  // answer of the terminal.
  std::optional<pc::KeyEvent> Decode(TermInput first, InputFeed& more) const;

 private:
  std::optional<pc::KeyEvent> DecodeEscape(InputFeed& more) const;
  // The key event of a key named by a key code or a sequence of its own.
  pc::KeyEvent EventOfNamed(const NamedKey& key) const;
  std::map<int, NamedKey> codes_;
  std::function<void(const TerminalReply&)> replies_;
  bool alt_keys_reported_ = false;
  bool keypad_reported_apart_ = false;
};

}  // namespace platform::terminal
