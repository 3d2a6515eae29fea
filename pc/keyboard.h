#pragma once
// The keyboard as the programs read it: every key they take passes the trap table
// first. A key that matches an enabled trap is consumed and raises `TrappedKey`,
// which the program catches at its top (shut down, or return to the menu).

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/keys.h"
#include "pc/screen.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/key_source.h"

namespace pc {

enum class TrapAction { kShutdown, kReturnToMenu };

// Raised by a trapped key; carries the trap's action up to the program's top.
struct TrappedKey {
  TrapAction action;
};

// Raised at the program's next look at the keyboard after the process was sent a
// termination signal: the program unwinds as from any abandoned step (a purge takes
// back its copying) and ends by the signal at its very top.
struct StopRequested {
  int signal_number;
};

struct KeyTrap {
  bool function_key = false;  // a function key by number, else a combination
  int number = 0;             // function key 1 to 12
  std::uint8_t shift = 0;     // combination: the shift-state byte
  std::uint8_t scan = 0;      // combination: the scan code
  TrapAction action = TrapAction::kReturnToMenu;
  bool enabled = false;
};

// Function keys match by the key alone, whatever Shift, Ctrl or Alt is held. A
// combination matches only when the shift state equals its definition, both Shift keys
// counting as one, Num Lock and Caps Lock counting, Scroll Lock and Insert ignored;
// keys sent with the extended prefix never match a combination.
bool TrapMatches(const KeyTrap& trap, const KeyEvent& key);

class TrapTable {
 public:
  void AddFunctionKey(int number, TrapAction action);
  void AddCombination(std::uint8_t shift_state, std::uint8_t scan_code, TrapAction action);
  void EnableAll();
  void DisableAll();
  void Clear();
  // The action of the first enabled trap the key matches.
  std::optional<TrapAction> Match(const KeyEvent& key) const;
  const std::vector<KeyTrap>& traps() const { return traps_; }

 private:
  std::vector<KeyTrap> traps_;
};

class Keyboard {
 public:
  Keyboard(platform::KeySource& source, platform::Clock& clock, platform::Display& display, TextScreen& screen)
      : source_(source), clock_(clock), display_(display), screen_(screen) {}

  TrapTable& traps() { return traps_; }

  // The one way the programs take a key: the next waiting key, or none, without
  // waiting. A trapped key is consumed and raises TrappedKey. Here and in the waits
  // below a termination signal raises StopRequested.
  std::optional<KeyEvent> ReadKeyNoWait();

  // Shows the screen and waits until a key waits or `deadline` comes, without taking
  // the key. Never spins: the wait sleeps in the key source.
  bool WaitForKey(platform::Millis deadline);

  // The pause that a key press ends early. A key waiting (typed before the pause or
  // during it) ends it and stays in the buffer for the next input, as the DOS keyboard
  // buffer kept it; a trapped key anywhere in the buffer is taken and acts at once.
  void Pause(platform::Millis length);

  // Shows the screen to the user now (before a sleep, an exit or a program start).
  void Present();

 private:
  void ActOnStop() const;
  // Takes the first trapped key waiting, wherever it stands, and raises its TrappedKey.
  void ActOnTrappedKey();

  platform::KeySource& source_;
  platform::Clock& clock_;
  platform::Display& display_;
  TextScreen& screen_;
  TrapTable traps_;
};

}  // namespace pc
