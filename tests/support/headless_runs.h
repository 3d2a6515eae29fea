#pragma once
// Checks of how a headless run ended, for the fixtures that run whole programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/headless/headless_run.h"

namespace test_support {

// Fails the test when the run ended in none of the `expected` ways: a failure, a signal
// or an ended process that a fixture does not look for is a fault of the program.
inline void ExpectEndedAmong(const platform::headless::RunEnd& end,
                             std::initializer_list<platform::headless::Ending> expected) {
  if (std::find(expected.begin(), expected.end(), end.how) == expected.end()) {
    ADD_FAILURE() << "the program ended unexpectedly: " << platform::headless::Describe(end);
  }
}

// What a session of the tests notes of a run that is expected to end by itself, at the
// script's end or by handing over: the flags it keeps, and the exit code it returns.
inline std::optional<int> NoteEnd(const platform::headless::RunEnd& end, bool& ended_by_script,
                                  std::string& started_program) {
  using platform::headless::Ending;
  ExpectEndedAmong(end, {Ending::kExit, Ending::kScriptEnded, Ending::kProgramStarted});
  if (end.how == Ending::kScriptEnded) ended_by_script = true;
  if (end.how == Ending::kProgramStarted) started_program = end.started_program;
  if (end.how == Ending::kExit) return end.exit_code;
  return std::nullopt;
}

}  // namespace test_support
