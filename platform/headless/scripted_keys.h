#pragma once
// The keyboard of a test: a key script typed by a patient user. The user types the
// next key of the script whenever the program waits for a key (a key wait, an error
// box, a menu); a pause is not waiting for a key, so scripted keys never skip pauses
// by accident. When the script is used up and the program waits for a key,
// ScriptEnded is raised, so that a test can run a program up to a point and then look
// at the screen and the files.
//
// Script syntax: plain characters are typed as they stand; named keys stand in braces:
//   {Enter} {Esc} {Bksp} {Tab} {F1}..{F12} {PgUp} {PgDn} {Up} {Down} {Left} {Right}
//   {Home} {End} {Ins} {Del} {Break} {LBrace} {RBrace}
// with modifier prefixes S- (Shift), C- (Ctrl), A- (Alt), N- (Num Lock on), K- (Caps
// Lock on), X- (sent with the extended prefix): {S-F10} {C-Break} {C-A-Del} {A-F4}
// {A-X} (Alt and a letter) {N-C-A-Del}.
// Two directions: {Wait 5} lets five seconds pass before the next key is typed;
// {Ahead} types the next key at once, before the program's next look at the keyboard
// of any kind (a key pressed during a pause, or held down before a loop starts).
// {Signal TERM}, {Signal HUP}, {Signal INT} send the process that signal, after the
// {Wait} before it has passed, during a pause too: the program sees it at its next look
// at the keyboard of any kind.
// {During} lets the user type the next key during a pause as well, once the time of its
// {Wait} has passed in pauses and waits: {Wait 4.5}{During}{F10} comes four and a half
// seconds into what follows, whatever the program is doing then.

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/headless/virtual_clock.h"
#include "platform/key_source.h"

namespace platform::headless {

// Raised when the program waits for a key and the script has none left. Not a
// std::exception, so that nothing in a program can mistake it for a failure.
struct ScriptEnded {};

struct ScriptStep {
  pc::KeyEvent key;
  Millis idle_before = 0;  // time the user lets pass before typing it
  bool ahead = false;      // typed before the program's next look at the keyboard
  bool during = false;     // typed during a pause too, not only when a key is awaited
  int signal_number = 0;   // a signal sent instead of a key
};

// Parses a key script; an unknown key name throws std::invalid_argument.
std::vector<ScriptStep> ParseKeyScript(std::string_view script);

class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(VirtualClock& clock) : clock_(clock) {}

  void Append(std::string_view script);
  // Puts a key straight into the type-ahead buffer.
  void TypeNow(const pc::KeyEvent& key) { buffer_.push_back(key); }
  bool script_done() const { return steps_.empty(); }
  std::size_t keys_waiting() const { return buffer_.size(); }
  // Number of times the program waited for a key.
  int waits() const { return waits_; }
  // Sends the process a termination signal now.
  void SendSignal(int signal_number) { stop_signal_ = signal_number; }

  std::optional<pc::KeyEvent> Take() override;
  std::optional<pc::KeyEvent> TakeFirstOf(const std::function<bool(const pc::KeyEvent&)>& wanted) override;
  bool WaitForKey(Millis deadline) override;
  bool WaitDuringPause(Millis deadline) override;
  int PendingStop() const override { return stop_signal_; }

 private:
  void TypeAheadKeys();
  // Lets the user's idle time before a signal at the front of the script pass until
  // `deadline` at most, and sends it when it is over. Says whether it was sent.
  bool SendSignalBy(Millis deadline);
  // The user types the next step's key once its idle time has passed, if that is by
  // `deadline`; else the time until then is idled away. Says whether the key came.
  bool TypeNextBy(Millis deadline);
  VirtualClock& clock_;
  std::deque<ScriptStep> steps_;
  std::deque<pc::KeyEvent> buffer_;
  int waits_ = 0;
  int stop_signal_ = 0;
};

}  // namespace platform::headless
