#pragma once
// One way to run a whole program headless: type a key script on a machine and run the
// program's start until it ends, one way or another, and say how. The program's start
// is handed in as a callable, so that the platform knows no program.

#include <functional>
#include <string>
#include <string_view>

#include "platform/headless/headless_machine.h"

namespace platform::headless {

enum class Ending {
  kExit,            // the program returned its exit code
  kScriptEnded,     // it waited for a key with the script used up, or a hook stopped it there
  kProgramStarted,  // it handed over to another program
  kFailure,         // a failure no trap of the program caught reached its top
  kStopped,         // it acted on a termination signal
  kProcessEnded,    // the process ended where no handler runs (an injected kill)
};

struct RunEnd {
  Ending how = Ending::kExit;
  int exit_code = 0;            // when it exited
  std::string started_program;  // when it handed over
  int failure_number = 0;       // when a failure ended it
  std::string failure_text;     // and the failure's own words
  int signal_number = 0;        // when a signal stopped it
};

// A line for a test's message: "exit 0", "script ended", "started MODS", "failure 53"...
std::string Describe(const RunEnd& end);

// Appends `script` to the machine's keys and runs `start` (the program's start, which
// returns its exit code) until the program ends. Anything else the program throws
// passes on to the caller.
RunEnd RunHeadless(HeadlessMachine& machine, std::string_view script, const std::function<int()>& start);
// The same for a machine put together otherwise (the screen on a real terminal, say),
// whose keyboard is the key script `keys`.
RunEnd RunHeadless(ScriptedKeys& keys, std::string_view script, const std::function<int()>& start);

}  // namespace platform::headless
