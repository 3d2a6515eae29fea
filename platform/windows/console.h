#pragma once
// The real Windows console: shows page 0 of the text screen in a screen buffer of its
// own, 80 x 25, reads the keys, and sounds the music. The console is given back as it
// was (its own buffer, size, input mode and cursor) however the program ends.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "pc/music.h"
#include "pc/type_ahead.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/key_source.h"
#include "platform/session.h"

namespace platform::windows {

// No console to run in: standard input is no console (redirected, or a program started
// without one).
class ConsoleUnavailable : public ScreenLost {
 public:
  using ScreenLost::ScreenLost;
};

class Console : public Display, public pc::TypeAheadKeys, public pc::ToneSink {
 public:
  explicit Console(Clock& clock);
  ~Console() override;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void Present(const pc::TextScreen& screen) override;

  // SIGTERM once the console window was closed or the user logs off; else 0.
  int PendingStop() const override;

  void Played(std::string_view text, const pc::Music& music) override;

  // Gives the console back as it was (before another program runs in it, or before a
  // fatal report), and takes it again with the screen as it was.
  void Release();
  void Retake();

 private:
  pc::TypeAhead& Keys() override;
  void Drain() override;
  bool Wait(Millis deadline) override;

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform::windows
