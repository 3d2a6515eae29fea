#pragma once
// Test doubles that record what a program did: the music it played, the bytes it
// printed, the program it started and how often it showed the screen.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pc/music.h"
#include "platform/display.h"
#include "platform/launcher.h"
#include "platform/printer.h"

namespace platform::headless {

class RecordingTones : public pc::ToneSink {
 public:
  void Played(std::string_view text, const pc::Music& music) override;
  std::vector<std::string> strings;  // every music string, in order
  std::vector<pc::Tone> tones;       // every note and rest, in order
};

class MemoryPrinter : public PrinterPort {
 public:
  struct Document {
    std::string name;
    std::size_t end = 0;  // the length of `bytes` when the document ended
    friend bool operator==(const Document&, const Document&) = default;
  };
  void Send(std::string_view bytes) override;
  void EndDocument(std::string_view name) override;
  std::string bytes;
  std::vector<Document> documents;    // every end of a document, in order
  std::optional<int> fail_with;       // the failure every Send raises, when set
  std::optional<int> end_fails_with;  // the failure every EndDocument raises, when set
};

// Raised by RecordingLauncher when a program is started: the running program ends.
// Not a std::exception, so that no program mistakes it for a failure.
struct ProgramStarted {
  std::string program;
};

class RecordingLauncher : public Launcher {
 public:
  void Start(const std::string& program) override;
  std::vector<std::string> started;  // every program asked for, found or not
  std::set<std::string> missing;     // programs that are not installed (failure 53)
};

class CountingDisplay : public Display {
 public:
  void Present(const pc::TextScreen& screen) override;
  int presents = 0;
  // Told of every screen shown, when set: what a test keeps of the screens the user saw.
  std::function<void(const pc::TextScreen&)> on_present;
};

}  // namespace platform::headless
