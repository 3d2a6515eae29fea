/*
 * Checks that the emergency reset writes its armed bytes and puts the terminal modes back, whether
 * it is called directly, by a signal or by std::terminate. A pseudo-terminal has its modes changed
 * while a pipe collects the output, so the two effects are checked apart. Bodies that end the
 * process run in a death-test child, and the parent then reads what the child left in the pipe.
 */
#include "platform/terminal/emergency_reset.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <exception>

#include "tests/support/posix/pty.h"

namespace platform::terminal {
namespace {

// Owns both ends of a pipe. An end set to -1 is closed already, which keeps the destructor from
// closing it twice.
class ResetPipe {
 public:
  ResetPipe() { EXPECT_EQ(pipe(fds_), 0); }
  ~ResetPipe() {
    if (fds_[0] >= 0) close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  int writer() const { return fds_[1]; }
  // What has been written, once the writing end is closed.
  std::string Written() {
    // The read loop ends only when no writing end is open; with this one left open it would block
    // once the pipe is empty.
    close(fds_[1]);
    fds_[1] = -1;
    std::string bytes;
    char buffer[256];
    ssize_t got;
    while ((got = read(fds_[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
  }

 private:
  int fds_[2] = {-1, -1};
};

// Line-by-line input is one of the flags that cfmakeraw clears, so it tells whether the modes were
// put back.
bool Canonical(int fd) {
  struct termios modes {};
  tcgetattr(fd, &modes);
  return (modes.c_lflag & ICANON) != 0;
}

void MakeRaw(int fd) {
  struct termios modes {};
  tcgetattr(fd, &modes);
  cfmakeraw(&modes);
  tcsetattr(fd, TCSANOW, &modes);
}

TEST(EmergencyReset, PaddingMarksAreLeftOut) {
  EXPECT_EQ(WithoutPadding("\x1b[H\x1b[2J$<50>"), "\x1b[H\x1b[2J");
  EXPECT_EQ(WithoutPadding("$<5*/>\x1b[m$<2>x"), "\x1b[mx");
  // A lone $ and a $< that is never closed are no padding marks and come through unchanged.
  EXPECT_EQ(WithoutPadding("a$b$<c"), "a$b$<c");
}

TEST(EmergencyReset, ResetWritesTheBytesAndRestoresTheModesOnce) {
  test_support::Pty pty;
  ResetPipe output;
  ASSERT_TRUE(Canonical(pty.slave()));
  {
    EmergencyReset reset(pty.slave(), output.writer());
    // The modes change after construction and before Arm: the reset must go back to those found at
    // construction, not to those in force when it was armed.
    MakeRaw(pty.slave());
    reset.Arm("\x1b[?1049l\x1b[?25h");
    ResetTerminalNow();
    EXPECT_TRUE(Canonical(pty.slave()));
    // The first reset used up the arming, so the second call must neither write again nor touch
    // these raw modes.
    MakeRaw(pty.slave());
    ResetTerminalNow();
    EXPECT_FALSE(Canonical(pty.slave()));
  }
  EXPECT_EQ(output.Written(), "\x1b[?1049l\x1b[?25h");
}

TEST(EmergencyReset, DisarmedResetLeavesTheTerminalAlone) {
  test_support::Pty pty;
  ResetPipe output;
  {
    EmergencyReset reset(pty.slave(), output.writer());
    MakeRaw(pty.slave());
    reset.Arm("reset");
    reset.Disarm();
    ResetTerminalNow();
    EXPECT_FALSE(Canonical(pty.slave()));
  }
  EXPECT_EQ(output.Written(), "");
}

TEST(EmergencyReset, SignalsTheProgramWasStartedToIgnoreStayIgnored) {
  // Under nohup, or as a shell's background job, the hang-up or interrupt is ignored.
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Signal actions belong to the whole process, so the old one is kept and put back at the end for
  // the tests that follow.
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
  test_support::Pty pty;
  {
    EmergencyReset reset(pty.slave(), pty.slave());
    struct sigaction hang_up {
    }, terminate{};
    sigaction(SIGHUP, nullptr, &hang_up);
    sigaction(SIGTERM, nullptr, &terminate);
    EXPECT_EQ(hang_up.sa_handler, SIG_IGN);
    EXPECT_NE(terminate.sa_handler, SIG_DFL) << "a termination is still caught";
  }
  sigaction(SIGHUP, &before, nullptr);
}

TEST(EmergencyResetDeathTest, EachCrashSignalResetsThenEndsTheProgramAsItWould) {
  for (int signal_number : {SIGQUIT, SIGSEGV, SIGABRT, SIGBUS}) {
    test_support::Pty pty;
    ResetPipe output;
    // The child inherits the pipe, so its bytes outlive it. KilledBySignal wants a real death by
    // that signal; a handler that merely called exit would fail.
    EXPECT_EXIT(
        {
          EmergencyReset reset(pty.slave(), output.writer());
          reset.Arm("reset");
          std::raise(signal_number);
        },
        testing::KilledBySignal(signal_number), "")
        << "signal " << signal_number;
    EXPECT_EQ(output.Written(), "reset") << "signal " << signal_number;
  }
}

// A request to end is only noted, for the program to unwind from its next look at the
// keyboard; the same request again ends the process at once, with the terminal reset.
TEST(EmergencyResetDeathTest, AStopSignalIsNotedAndASecondOneEndsAtOnce) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    test_support::Pty pty;
    ResetPipe output;
    // The exit codes name the step that failed: 3 when the signal was not noted, 4 when the write
    // failed, 5 when the second signal did not end the process.
    EXPECT_EXIT(
        {
          EmergencyReset reset(pty.slave(), output.writer());
          reset.Arm("reset");
          std::raise(signal_number);
          if (PendingStopSignal() != signal_number) _exit(3);
          if (write(output.writer(), "noted,", 6) != 6) _exit(4);
          std::raise(signal_number);
          _exit(5);
        },
        testing::KilledBySignal(signal_number), "")
        << "signal " << signal_number;
    // The marker written between the two signals proves the order: a reset on the first signal
    // would stand before it.
    EXPECT_EQ(output.Written(), "noted,reset") << "signal " << signal_number;
  }
}

TEST(EmergencyResetDeathTest, EndBySignalEndsAsTheSignalWould) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    EXPECT_EXIT(EndBySignal(signal_number), testing::KilledBySignal(signal_number), "") << "signal " << signal_number;
  }
}

TEST(EmergencyResetDeathTest, TerminateResetsBeforeItsReport) {
  test_support::Pty pty;
  ResetPipe output;
  // The report is matched in the child's error output. The abort that follows is a caught signal
  // too, yet the reset must appear only once.
  EXPECT_EXIT(
      {
        EmergencyReset reset(pty.slave(), output.writer());
        reset.Arm("reset");
        std::terminate();
      },
      testing::KilledBySignal(SIGABRT), "terminate called");
  EXPECT_EQ(output.Written(), "reset");
}

TEST(EmergencyReset, PipeSignalIsIgnoredWhileTheTerminalIsTaken) {
  test_support::Pty pty;
  ResetPipe output;
  struct sigaction before {};
  sigaction(SIGPIPE, nullptr, &before);
  {
    EmergencyReset reset(pty.slave(), output.writer());
    struct sigaction now {};
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    reset.LeaveSignalsToNextProgram();
    sigaction(SIGPIPE, nullptr, &now);
    // Compared with the action found at the start rather than SIG_DFL, since the test run itself
    // may have been started with the signal ignored. An ignored signal stays ignored in a program
    // started by exec, which is why it has to be given back first.
    EXPECT_EQ(now.sa_handler, before.sa_handler);
    reset.TakeSignalsBack();
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
  }
  struct sigaction after {};
  sigaction(SIGPIPE, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace platform::terminal
