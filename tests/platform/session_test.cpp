// How a run on a real screen ends, whatever machine's screen it is: the exit code, the
// one line on standard error, and whether the screen was given back first.

#include "platform/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "pc/dos_errors.h"
#include "pc/keyboard.h"
#include "platform/failure.h"
#include "platform/launcher.h"

namespace {

// Puts one program after another through RunSession, each ending in its own way, and compares the
// exit code, the text on standard error and what was asked of the session. FakeSession touches no
// screen: it offers `pending` as the stop that was noted and records the calls made to it. Its
// EndByStop returns a code, so the test outlives a stop and can check it.
class FakeSession : public platform::Session {
 public:
  int PendingStop() override { return pending; }
  void Release() override { ++releases; }
  int EndByStop(int signal_number) override {
    ended_by = signal_number;
    // Stop 15 gives 143 and stop 1 gives 129.
    return 128 + signal_number;
  }
  int pending = 0;
  int releases = 0;
  // Still 0 after a run means that EndByStop was not called.
  int ended_by = 0;
};

TEST(RunSession, EachWayOutHasItsExitCodeAndItsLine) {
  struct Case {
    const char* what;
    std::function<int()> program;
    int pending;
    int exit_code;
    const char* err;
    int releases;
    int ended_by;
  };
  // A noted stop outweighs the program's own code: 0 with 15 pending ends as 143. Stops go through
  // EndByStop with no Release from RunSession, and a started program's end calls neither.
  const Case cases[] = {
      {"its own code", [] { return 7; }, 0, 7, "", 1, 0},
      {"a stop noted at its end", [] { return 0; }, 15, 143, "", 0, 15},
      {"a stop it unwound from", []() -> int { throw pc::StopRequested{1}; }, 0, 129, "", 0, 1},
      {"a started program's end", []() -> int { throw platform::StartedProgramEnded{5}; }, 0, 5, "", 0, 0},
      {"a failure", []() -> int { throw platform::Failure(pc::error::kFileNotFound); }, 0, 2,
       "MODC: fatal error 53: file not found\n", 1, 0},
      {"a lost screen", []() -> int { throw platform::ScreenLost("the console's input was closed"); }, 0, 2,
       "MODC: fatal the console's input was closed\n", 1, 0},
      {"another exception", []() -> int { throw std::length_error("too long"); }, 0, 2, "MODC: fatal error: too long\n",
       1, 0},
      {"anything else", []() -> int { throw 3; }, 0, 2, "MODC: fatal error: an unknown failure\n", 1, 0},
  };
  for (const Case& c : cases) {
    FakeSession session;
    session.pending = c.pending;
    testing::internal::CaptureStderr();
    const int code = platform::RunSession("MODC", session, c.program);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << c.what;
    EXPECT_EQ(code, c.exit_code) << c.what;
    EXPECT_EQ(session.releases, c.releases) << c.what;
    EXPECT_EQ(session.ended_by, c.ended_by) << c.what;
  }
}

}  // namespace
