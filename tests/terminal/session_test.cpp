#include "platform/terminal/terminal_session.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "platform/failure.h"
#include "tests/support/posix/pty.h"
#include "tests/support/temp_folder.h"

namespace platform::terminal {
namespace {

struct Ended {
  int exit_code = -1;
  std::string terminal;  // everything the program wrote to its terminal, stderr included
};

// Runs `program` the way main does, in a child whose terminal is a pseudo terminal.
Ended RunInTerminal(const ProgramEntry& program, const char* type = "xterm-256color") {
  test_support::TempFolder folder;
  int master = -1;
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) throw std::runtime_error("forkpty failed");
  if (child == 0) {
    setenv("TERM", type, 1);
    if (chdir(folder.path().c_str()) != 0) _exit(100);
    _exit(RunOnTerminal("MODC", program));
  }
  Ended ended;
  ended.terminal = test_support::ReadToEnd(master);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  ended.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return ended;
}

// The alternate screen is left before the report, so that the report stays readable.
void ExpectReportAfterRestore(const Ended& ended, std::string_view report) {
  const auto left = ended.terminal.rfind("\x1b[?1049l");
  const auto said = ended.terminal.find(report);
  ASSERT_NE(left, std::string::npos) << ended.terminal;
  ASSERT_NE(said, std::string::npos) << ended.terminal;
  EXPECT_LT(left, said) << ended.terminal;
}

TEST(Session, TheProgramsExitCodeIsTheProcesssAndTheTerminalIsGivenBack) {
  const Ended ended = RunInTerminal([](Platform& machine) {
    machine.screen.Write("\xC9");
    machine.keyboard.Present();
    return 0;
  });
  EXPECT_EQ(ended.exit_code, 0);
  const auto drawn = ended.terminal.find("╔");
  const auto left = ended.terminal.rfind("\x1b[?1049l");
  ASSERT_NE(drawn, std::string::npos) << ended.terminal;
  ASSERT_NE(left, std::string::npos) << ended.terminal;
  EXPECT_LT(drawn, left);
}

TEST(Session, NumberedFailureThatEscapesIsAFatalReport) {
  const Ended ended = RunInTerminal([](Platform&) -> int { throw Failure(pc::error::kIllegalFunctionCall); });
  EXPECT_EQ(ended.exit_code, 2);
  ExpectReportAfterRestore(ended, "MODC: fatal error 5: illegal function call");
}

TEST(Session, AnyOtherFailureThatEscapesIsAFatalReport) {
  const Ended ended = RunInTerminal([](Platform&) -> int { throw std::logic_error("index out of order"); });
  EXPECT_EQ(ended.exit_code, 2);
  ExpectReportAfterRestore(ended, "MODC: fatal error: index out of order");
}

// Refused before anything is drawn: the one line of the report is all the terminal
// gets, and the program never runs.
TEST(Session, ATerminalThatCannotPlaceTheCursorEndsTheStartWithOneLine) {
  const Ended ended = RunInTerminal([](Platform&) { return 7; }, "dumb");
  EXPECT_EQ(ended.exit_code, 1);
  EXPECT_EQ(ended.terminal, "MODC: terminal type \"dumb\" cannot place the cursor; use a full-screen terminal\r\n");
}

// However the program dies, the screen modes are undone after its last drawing.
TEST(Session, ProgramKilledBySignalOrTerminateGivesTheTerminalBack) {
  struct Ending {
    int signal_number;
    void (*die)(Platform&);
    bool unwinds;  // the program goes no further than the look at the keyboard
  };
  const Ending endings[] = {// A request to end takes effect at the program's next look at the keyboard, or
                            // when the program returns first.
                            {SIGTERM,
                             [](Platform& machine) {
                               std::raise(SIGTERM);
                               machine.keyboard.ReadKeyNoWait();
                             },
                             true},
                            {SIGHUP,
                             [](Platform& machine) {
                               std::raise(SIGHUP);
                               machine.keyboard.WaitForKey(machine.clock.Now() + 60000);
                             },
                             true},
                            {SIGINT,
                             [](Platform& machine) {
                               std::raise(SIGINT);
                               machine.keyboard.Pause(60000);
                             },
                             true},
                            {SIGTERM, [](Platform&) { std::raise(SIGTERM); }, false},
                            {SIGSEGV, [](Platform&) { std::raise(SIGSEGV); }, true},
                            {SIGABRT, [](Platform&) { std::terminate(); }, true}};
  for (const auto& [signal_number, die, unwinds] : endings) {
    const Ended ended = RunInTerminal([die = die](Platform& machine) {
      machine.screen.Write("\xC9");
      machine.screen.SetCursorVisible(false);
      machine.keyboard.Present();
      die(machine);
      machine.screen.Write("after");
      machine.keyboard.Present();
      return 0;
    });
    EXPECT_EQ(ended.exit_code, 128 + signal_number);
    const auto drawn = ended.terminal.find("╔");
    ASSERT_NE(drawn, std::string::npos) << ended.terminal;
    const std::string after = ended.terminal.substr(drawn);
    if (unwinds) {
      EXPECT_EQ(after.find("after"), std::string::npos) << "signal " << signal_number << ": it went on";
    }
    for (std::string_view reset : {"\x1b(B\x1b[m", "\x1b[?25h", "\x1b[?1049l", "\x1b[?1l\x1b>"}) {
      EXPECT_NE(after.find(reset), std::string::npos) << "signal " << signal_number << ": " << after;
    }
  }
}

}  // namespace
}  // namespace platform::terminal
