/*
 * Runs a program's start on a key script and turns its return, or the exception that ended it,
 * into a RunEnd, which Describe puts into words.
 */
#include "platform/headless/headless_run.h"

#include "pc/keyboard.h"
#include "platform/failure.h"

namespace platform::headless {

std::string Describe(const RunEnd& end) {
  switch (end.how) {
    case Ending::kExit: return "exit " + std::to_string(end.exit_code);
    case Ending::kScriptEnded: return "script ended";
    case Ending::kProgramStarted: return "started " + end.started_program;
    case Ending::kFailure:
      return "failure " + std::to_string(end.failure_number) + " (" + FailureMeaning(end.failure_number) + ")";
    case Ending::kStopped: return "stopped by signal " + std::to_string(end.signal_number);
    case Ending::kProcessEnded: return "process ended";
  }
  // Reached only with a value outside the enumerators, as every named ending returns above.
  return "unknown ending";
}

RunEnd RunHeadless(HeadlessMachine& machine, std::string_view script, const std::function<int()>& start) {
  return RunHeadless(machine.keys, script, start);
}

RunEnd RunHeadless(ScriptedKeys& keys, std::string_view script, const std::function<int()>& start) {
  // The keys go behind any steps an earlier run left unused, so a second run on the same keys
  // begins with those.
  keys.Append(script);
  RunEnd end;
  try {
    // When `start` throws, nothing is assigned and `exit_code` stays 0, so it means something only
    // together with kExit.
    end.exit_code = start();
    end.how = Ending::kExit;
  } catch (const ScriptEnded&) {
    end.how = Ending::kScriptEnded;
  } catch (const ProgramStarted& started) {
    end.how = Ending::kProgramStarted;
    end.started_program = started.program;
  } catch (const Failure& failure) {
    end.how = Ending::kFailure;
    end.failure_number = failure.number();
    end.failure_text = failure.what();
  } catch (const pc::StopRequested& stop) {
    end.how = Ending::kStopped;
    end.signal_number = stop.signal_number;
  } catch (const ProcessEnded&) {
    end.how = Ending::kProcessEnded;
  }
  return end;
}

}  // namespace platform::headless
