#include "platform/terminal/terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/posix/local_time.h"
#include "platform/system_clock.h"
#include "platform/terminal/emergency_reset.h"
#include "platform/terminal/presentation.h"
#include "tests/support/posix/pty.h"
#include "tests/terminal/key_printing.h"

namespace platform::terminal {
namespace {

// The real terminal backend on a pseudo terminal whose other side the test reads and
// types into.
class TerminalOnPty {
 public:
  explicit TerminalOnPty(const char* type, int rows = 25, int columns = 80) : pty(rows, columns) {
    // The size must come from the terminal, as it does for the user.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    file_ = fdopen(dup(pty.slave()), "r+");
    terminal = std::make_unique<Terminal>(clock, TerminalDevice{file_, file_, type});
    started = pty.Output();
  }
  ~TerminalOnPty() {
    terminal.reset();
    std::fclose(file_);
  }

  std::vector<pc::KeyEvent> Keys(std::size_t count) {
    std::vector<pc::KeyEvent> keys;
    while (keys.size() < count && terminal->WaitForKey(clock.Now() + 10000)) keys.push_back(*terminal->Take());
    return keys;
  }

  test_support::Pty pty;
  SystemClock clock{posix::LocalNow};
  std::unique_ptr<Terminal> terminal;
  std::string started;  // what the terminal was sent as it was taken

 private:
  std::FILE* file_ = nullptr;
};

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

pc::TextScreen WindowCorner() {
  pc::TextScreen screen;
  screen.SetColours(15, 1);
  screen.SetPosition(9, 12);
  screen.Write("\xC9\xCD\xBB");
  screen.SetCursorVisible(false);
  return screen;
}

TEST(Terminal, ModifiedKeysArriveWhetherTheTerminfoEntryHasThemOrNot) {
  const std::vector<pc::KeyEvent> expected = {pc::ExtendedKey(93, pc::shift::kLeftShift),
                                              pc::CombinationKey(12, 83),
                                              pc::CombinationKey(12, 82),
                                              pc::ExtendedKey(94, pc::shift::kCtrl),
                                              pc::ExtendedKey(68),
                                              pc::CombinationKey(4, 70),
                                              pc::CharacterKey('a', 30),
                                              pc::CharacterKey('\x82'),
                                              pc::ExtendedKey(45, pc::shift::kAlt),
                                              pc::CharacterKey('\r', 28),
                                              pc::CharacterKey('\b', 14)};
  // xterm-256color names these keys; screen and linux lack the modified ones.
  for (const char* type : {"xterm-256color", "screen", "linux"}) {
    TerminalOnPty on(type);
    on.pty.Send(
        "\x1b[21;2~\x1b[3;7~\x1b[2;7~\x1b[1;5P\x1b[21~\x03"
        "a\xc3\xa9\x1bx\r\x7f");
    EXPECT_EQ(on.Keys(expected.size()), expected) << type;
    EXPECT_FALSE(on.terminal->Take().has_value()) << type;
  }
}

TEST(Terminal, KeypadDigitsAndTheLinuxConsolesShiftedKeys) {
  {
    // The keypad in application mode, as tmux sends it once the program switched it on.
    TerminalOnPty xterm("xterm-256color");
    xterm.pty.Send("\x1bOr");
    EXPECT_EQ(xterm.Keys(1), (std::vector<pc::KeyEvent>{pc::CharacterKey('2')}));
    xterm.pty.Send("\x1bOq\x1bOn\x1bOm");
    EXPECT_EQ(xterm.Keys(3),
              (std::vector<pc::KeyEvent>{pc::CharacterKey('1'), pc::CharacterKey('.'), pc::CharacterKey('-')}));
  }
  // The console sends Shift+F4 as its F14: it must not act as Shift+F2, the shut-down key.
  TerminalOnPty console("linux");
  console.pty.Send("\x1b[26~a");
  EXPECT_EQ(console.Keys(1), (std::vector<pc::KeyEvent>{pc::CharacterKey('a', 30)}));
}

TEST(Terminal, EscapeAloneIsEscapeAfterAShortDelay) {
  TerminalOnPty on("xterm-256color");
  on.pty.Send("\x1b");
  EXPECT_EQ(on.Keys(1), (std::vector<pc::KeyEvent>{pc::CharacterKey(27, 1)}));
}

TEST(Terminal, WaitComesBackWithoutAKeyWhenTheDeadlineHasPassed) {
  TerminalOnPty on("xterm-256color");
  EXPECT_FALSE(on.terminal->WaitForKey(on.clock.Now() - 1));
  EXPECT_FALSE(on.terminal->WaitDuringPause(on.clock.Now()));
}

TEST(Terminal, ClosedTerminalEndsTheWaitInsteadOfSpinning) {
  // With hang-ups ignored (nohup), nothing else would end a wait whose every read
  // returns at once.
  TerminalOnPty on("xterm-256color");
  on.pty.HangUp();
  EXPECT_THROW(on.terminal->WaitForKey(on.clock.Now() + 600000), TerminalUnavailable);
}

TEST(Terminal, PresentDrawsGlyphsInTheNearestPaletteColoursAndThenOnlyChanges) {
  TerminalOnPty on("xterm-256color");
  pc::TextScreen screen = WindowCorner();
  on.terminal->Present(screen);
  const std::string first = on.pty.Output();
  EXPECT_TRUE(Contains(first, "╔═╗")) << first;
  EXPECT_TRUE(Contains(first, "38;5;231m")) << first;
  EXPECT_TRUE(Contains(first, "48;5;19m")) << first;
  EXPECT_TRUE(Contains(first, "48;5;16m")) << first;

  screen.SetPosition(9, 13);
  screen.Write("\xDB");
  on.terminal->Present(screen);
  const std::string second = on.pty.Output();
  EXPECT_TRUE(Contains(second, "█")) << second;
  EXPECT_FALSE(Contains(second, "╔")) << second;
  EXPECT_FALSE(Contains(second, "╗")) << second;

  on.terminal->Present(screen);
  EXPECT_FALSE(Contains(on.pty.Output(), "█"));
}

TEST(Terminal, CursorShownOnlyWhenVisible) {
  TerminalOnPty on("xterm-256color");
  pc::TextScreen screen;
  screen.SetCursorVisible(false);
  on.terminal->Present(screen);
  EXPECT_TRUE(Contains(on.pty.Output(), "\x1b[?25l"));
  screen.SetCursorVisible(true);
  screen.SetPosition(5, 7);
  on.terminal->Present(screen);
  const std::string shown = on.pty.Output();
  EXPECT_TRUE(Contains(shown, "\x1b[?25h")) << shown;
  EXPECT_TRUE(Contains(shown, "\x1b[5;7H")) << shown;
}

TEST(Terminal, SmallWindowShowsANoticeAndTheScreenComesBackWhole) {
  TerminalOnPty on("xterm-256color");
  pc::TextScreen screen = WindowCorner();
  on.terminal->Present(screen);
  on.pty.Output();

  on.pty.Resize(20, 60);
  std::raise(SIGWINCH);
  EXPECT_FALSE(on.terminal->Take().has_value());
  const std::string small = on.pty.Output();
  EXPECT_TRUE(Contains(small, kEnlargeNotice)) << small;
  on.terminal->Present(screen);
  EXPECT_FALSE(Contains(on.pty.Output(), "╔"));

  on.pty.Resize(25, 80);
  std::raise(SIGWINCH);
  EXPECT_FALSE(on.terminal->Take().has_value());
  const std::string back = on.pty.Output();
  EXPECT_TRUE(Contains(back, "╔═╗")) << back;
}

TEST(Terminal, StartedInASmallWindowItShowsTheNotice) {
  TerminalOnPty on("xterm-256color", 24, 80);
  on.terminal->Present(WindowCorner());
  const std::string output = on.pty.Output();
  EXPECT_TRUE(Contains(output, kEnlargeNotice)) << output;
  EXPECT_TRUE(Contains(output, kKeysIgnoredNotice)) << output;
  EXPECT_FALSE(Contains(output, "╔"));
}

// The request is made once, at the start, and only by a window too small; it grows
// what is too small and keeps what is larger.
TEST(Terminal, StartedInASmallWindowItAsksTheTerminalToGrow) {
  struct Case {
    int rows, columns;
    const char* request;
  };
  const Case cases[] = {
      {24, 80, "\x1b[8;25;80t"}, {25, 79, "\x1b[8;25;80t"}, {24, 100, "\x1b[8;25;100t"},
      {10, 20, "\x1b[8;25;80t"}, {25, 80, nullptr},         {40, 132, nullptr},
  };
  for (const Case& c : cases) {
    test_support::Pty pty(c.rows, c.columns);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    std::FILE* file = fdopen(dup(pty.slave()), "r+");
    SystemClock clock{posix::LocalNow};
    auto terminal = std::make_unique<Terminal>(clock, TerminalDevice{file, file, "xterm-256color"});
    const std::string output = pty.Output();
    if (c.request != nullptr) {
      EXPECT_TRUE(Contains(output, c.request)) << c.rows << "x" << c.columns << ": " << output;
    } else {
      EXPECT_FALSE(Contains(output, "\x1b[8;")) << c.rows << "x" << c.columns << ": " << output;
    }
    terminal.reset();
    std::fclose(file);
  }
}

// Keys typed while the window is too small reach nobody, hot keys included, and each
// rings the bell; a key typed before it shrank, and keys typed after it grew, arrive.
TEST(Terminal, KeysTypedWhileTheWindowIsTooSmallAreDroppedWithABeep) {
  TerminalOnPty on("xterm-256color");
  on.terminal->Present(WindowCorner());
  on.pty.Send("a");
  EXPECT_TRUE(on.terminal->WaitForKey(on.clock.Now() + 10000));
  on.pty.Output();

  on.pty.Resize(24, 80);
  std::raise(SIGWINCH);
  EXPECT_TRUE(on.terminal->WaitForKey(on.clock.Now()));  // reads the resize; the a still waits
  on.pty.Output();
  // c, Enter, F2, F10, Ctrl+C
  on.pty.Send("c\r\x1bOQ\x1b[21~\x03");
  EXPECT_EQ(on.terminal->Take(), pc::CharacterKey('a', 30));
  // Waits that end at their deadline, keys or not, until the five have been read.
  std::string beeps;
  for (int wait = 0; wait < 100 && std::count(beeps.begin(), beeps.end(), '\a') < 5; ++wait) {
    EXPECT_FALSE(on.terminal->WaitForKey(on.clock.Now() + 100));
    beeps += on.pty.Output();
  }
  EXPECT_EQ(std::count(beeps.begin(), beeps.end(), '\a'), 5) << beeps;
  EXPECT_FALSE(on.terminal->Take().has_value());

  on.pty.Resize(25, 80);
  std::raise(SIGWINCH);
  EXPECT_FALSE(on.terminal->WaitForKey(on.clock.Now()));  // reads the resize
  EXPECT_TRUE(Contains(on.pty.Output(), "╔═╗"));
  on.pty.Send("b");
  EXPECT_EQ(on.Keys(1), (std::vector<pc::KeyEvent>{pc::CharacterKey('b', 48)}));
}

TEST(Terminal, ATerminalThatCannotPlaceTheCursorIsRefused) {
  SystemClock clock{posix::LocalNow};
  test_support::Pty pty;
  std::FILE* file = fdopen(dup(pty.slave()), "r+");
  try {
    Terminal terminal(clock, TerminalDevice{file, file, "dumb"});
    ADD_FAILURE() << "a dumb terminal was taken";
  } catch (const TerminalUnavailable& refused) {
    EXPECT_EQ(std::string(refused.what()),
              "terminal type \"dumb\" cannot place the cursor; use a full-screen terminal");
  }
  std::fclose(file);
  EXPECT_EQ(pty.Output(), "");
}

TEST(Terminal, BellRingsForNotesNotForRests) {
  TerminalOnPty on("xterm-256color");
  on.terminal->Played("P4", pc::Music{{pc::Tone{0, 500, 0}}, false});
  EXPECT_FALSE(Contains(on.pty.Output(), "\a"));
  on.terminal->Played("A", pc::Music{{pc::Tone{440, 500, 437}}, false});
  EXPECT_TRUE(Contains(on.pty.Output(), "\a"));
}

TEST(Terminal, ReleaseGivesTheScreenBackAndRetakeRedrawsIt) {
  TerminalOnPty on("xterm-256color");
  on.terminal->Present(WindowCorner());
  on.pty.Output();
  on.terminal->Release();
  EXPECT_TRUE(Contains(on.pty.Output(), "\x1b[?1049l"));
  on.terminal->Retake();
  const std::string back = on.pty.Output();
  EXPECT_TRUE(Contains(back, "\x1b[?1049h")) << back;
  EXPECT_TRUE(Contains(back, "╔═╗")) << back;
}

// The terminal is asked, on the alternate screen, for the kitty protocol and for
// modifyOtherKeys; the keys read before it answers are read the old way.
TEST(Terminal, AsksForTheKeyboardReportsOnTheAlternateScreen) {
  TerminalOnPty on("xterm-256color");
  const auto alternate = on.started.find("\x1b[?1049h");
  const auto questions = on.started.find("\x1b[?u\x1b[?4m");
  ASSERT_NE(questions, std::string::npos) << on.started;
  EXPECT_LT(alternate, questions) << on.started;
  // A terminal that answers neither (tmux): Esc and a letter at once are Alt with the
  // letter, as ever, and nothing is switched off at the end.
  on.pty.Send("\x1bq\x1b\x0b");
  EXPECT_EQ(on.Keys(2), (std::vector<pc::KeyEvent>{pc::ExtendedKey(16, pc::shift::kAlt), pc::ExtendedKey(37, 12)}));
  on.terminal.reset();
  const std::string ended = on.pty.Output();
  EXPECT_FALSE(Contains(ended, "\x1b[<u")) << ended;
  EXPECT_FALSE(Contains(ended, "\x1b[>4m")) << ended;

  // The Linux console is not asked about modifyOtherKeys, which it takes for a setting.
  TerminalOnPty console("linux");
  EXPECT_TRUE(Contains(console.started, "\x1b[?u")) << console.started;
  EXPECT_FALSE(Contains(console.started, "\x1b[?4m")) << console.started;
}

// A terminal that answers the kitty protocol's question (kitty, foot, WezTerm) gets the
// disambiguating report switched on: Esc is CSI 27 u, so that Esc and a letter sent at
// once are two keys. The report is switched off wherever the terminal is given back:
// before another program, at the end, and by the emergency reset.
TEST(Terminal, TheKittyProtocolIsSwitchedOnWhenTheTerminalAnswersAndOffWhenItIsGivenBack) {
  TerminalOnPty on("xterm-256color");
  on.pty.Send("\x1bq");
  EXPECT_EQ(on.Keys(1), (std::vector<pc::KeyEvent>{pc::ExtendedKey(16, pc::shift::kAlt)}));
  on.pty.Send(
      "\x1b[?0u"
      "x");
  EXPECT_EQ(on.Keys(1), (std::vector<pc::KeyEvent>{pc::CharacterKey('x', 45)}));
  const std::string answered = on.pty.Output();  // the first read refreshes the screen too
  EXPECT_TRUE(Contains(answered, "\x1b[>1u")) << answered;
  // The separate Del key with Ctrl+Alt has the extended prefix there, the keypad's not.
  on.pty.Send("\x1b[27uq\x1b[113;3u\x1b[1;129Q\x1b[3;7~\x1b[57426;7u");
  EXPECT_EQ(on.Keys(6),
            (std::vector<pc::KeyEvent>{pc::CharacterKey(27, 1), pc::CharacterKey('q', 16),
                                       pc::ExtendedKey(16, pc::shift::kAlt), pc::ExtendedKey(60, pc::shift::kNumLock),
                                       pc::CombinationKey(12, 83, true), pc::CombinationKey(12, 83)}));
  // A raw Esc is Esc, whatever follows it.
  on.pty.Send(
      "\x1b"
      "1");
  EXPECT_EQ(on.Keys(2), (std::vector<pc::KeyEvent>{pc::CharacterKey(27, 1), pc::CharacterKey('1')}));

  on.terminal->Release();
  const std::string released = on.pty.Output();
  ASSERT_NE(released.find("\x1b[<u"), std::string::npos) << released;
  EXPECT_LT(released.find("\x1b[<u"), released.find("\x1b[?1049l")) << released;
  on.terminal->Retake();
  const std::string taken = on.pty.Output();
  EXPECT_LT(taken.find("\x1b[?1049h"), taken.find("\x1b[>1u")) << taken;

  ResetTerminalNow();
  const std::string reset = on.pty.Output();
  ASSERT_NE(reset.find("\x1b[<u"), std::string::npos) << reset;
  EXPECT_LT(reset.find("\x1b[<u"), reset.find("\x1b[?1049l")) << reset;

  on.terminal.reset();
  EXPECT_TRUE(Contains(on.pty.Output(), "\x1b[<u"));
}

// A terminal that answers the question about modifyOtherKeys (xterm) is set to level 2
// and asked again; once it confirms, Alt keys come as its reports and Esc is Esc. The
// level it was set up with comes back at the end.
TEST(Terminal, XtermsModifyOtherKeysIsSetOnceTheTerminalAnswersAndConfirmed) {
  TerminalOnPty on("xterm-256color");
  on.pty.Send(
      "\x1b[>4;0m"
      "x");
  EXPECT_EQ(on.Keys(1), (std::vector<pc::KeyEvent>{pc::CharacterKey('x', 45)}));
  const std::string answered = on.pty.Output();  // the first read refreshes the screen too
  EXPECT_TRUE(Contains(answered, "\x1b[>4;2m\x1b[?4m")) << answered;
  // Not confirmed yet: the old way still.
  on.pty.Send("\x1bq");
  EXPECT_EQ(on.Keys(1), (std::vector<pc::KeyEvent>{pc::ExtendedKey(16, pc::shift::kAlt)}));
  on.pty.Send(
      "\x1b[>4;2m"
      "x");
  EXPECT_EQ(on.Keys(1), (std::vector<pc::KeyEvent>{pc::CharacterKey('x', 45)}));
  EXPECT_EQ(on.pty.Output(), "");
  // xterm sends the keypad's Del and the separate one alike: Ctrl+Alt+Del stays the trap's.
  on.pty.Send("\x1bq\x1b[27;3;113~\x1b[27;7;107~\x1b[27;5;99~\x1b[3;7~");
  EXPECT_EQ(on.Keys(6), (std::vector<pc::KeyEvent>{pc::CharacterKey(27, 1), pc::CharacterKey('q', 16),
                                                   pc::ExtendedKey(16, pc::shift::kAlt), pc::ExtendedKey(37, 12),
                                                   pc::CombinationKey(4, 70), pc::CombinationKey(12, 83)}));
  on.terminal.reset();
  const std::string ended = on.pty.Output();
  ASSERT_NE(ended.find("\x1b[>4m"), std::string::npos) << ended;
  EXPECT_LT(ended.find("\x1b[>4m"), ended.find("\x1b[?1049l")) << ended;
  EXPECT_FALSE(Contains(ended, "\x1b[<u")) << ended;
}

TEST(Terminal, NoTerminalToRunIn) {
  SystemClock clock{posix::LocalNow};
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::FILE* not_a_terminal = fdopen(fds[0], "r");
  EXPECT_THROW(Terminal(clock, TerminalDevice{not_a_terminal, stdout, "xterm"}), TerminalUnavailable);
  std::fclose(not_a_terminal);
  close(fds[1]);

  test_support::Pty pty;
  std::FILE* file = fdopen(dup(pty.slave()), "r+");
  EXPECT_THROW(Terminal(clock, TerminalDevice{file, file, "no-such-terminal"}), TerminalUnavailable);
  std::fclose(file);
}

}  // namespace
}  // namespace platform::terminal
