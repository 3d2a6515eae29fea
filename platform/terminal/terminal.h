#pragma once
// The real terminal, through ncursesw: shows page 0 of the text screen, reads the keys,
// rings the bell for music. The terminal is given back as it was however the program
// ends.

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "pc/music.h"
#include "pc/type_ahead.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/key_source.h"

namespace platform::terminal {

// No terminal to run in: standard input is none, or the terminal type is unknown.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TerminalDevice {
  std::FILE* input = stdin;
  std::FILE* output = stdout;
  const char* type = nullptr;  // the terminfo name; TERM when null
};

class Terminal : public Display, public pc::TypeAheadKeys, public pc::ToneSink {
 public:
  // Takes the terminal: raw input, the alternate screen, keys decoded.
  explicit Terminal(Clock& clock, const TerminalDevice& device = {});
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Present(const pc::TextScreen& screen) override;

  int PendingStop() const override;

  void Played(std::string_view text, const pc::Music& music) override;

  // Gives the terminal back as it was (before another program starts, or before a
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

}  // namespace platform::terminal
