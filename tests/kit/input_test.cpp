/*
 * Checks how keys become input: the single key wait with its running clock, the three field
 * editors, the length check, the yes or no question, the plain line input, and pauses. A test
 * appends a key script, calls one kit function and then compares the returned text, the echoed
 * cells, the beeps and the clock. Keys marked {Ahead} are waiting before the call, while others
 * come when a wait asks for them. Counting waits against the clock shows that a function sleeps
 * until something happens instead of polling. Trapped keys leave any of the tested calls as a
 * thrown TrappedKey, past the normal return.
 */
#include "kit/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

using kit::Program;
using platform::headless::PageText;
using platform::headless::ScriptEnded;
using platform::headless::TextAt;

// Four notes; the count of recorded tones in BeepTest rests on this.
constexpr std::string_view kBeep = "MB L40 o4 ABAB";

// Counts only strings equal to the refusal beep. A test that must rule out other sounds also
// compares the size of the whole list.
int Beeps(const platform::headless::RecordingTones& tones) {
  return static_cast<int>(std::count(tones.strings.begin(), tones.strings.end(), std::string(kBeep)));
}

// ---- The key wait and its clock ----

struct ClockCase {
  Program program;
  int colour;
  int time_column;
  bool cursor_shown;
};

class WaitKeyClockTest : public testing::TestWithParam<ClockCase> {
 protected:
  KitMachine m{GetParam().program};
};

TEST_P(WaitKeyClockTest, KeyLeavesDateAndTimeOnTheTitleBar) {
  const ClockCase c = GetParam();
  // A one-digit month, minute parts and seconds make the zero padding show: 3 becomes 03, 5
  // becomes 05 and 9 becomes 09. The year is cut to two digits.
  m.machine.clock.SetStart(1991, 3, 15, 14, 5, 9);
  m.machine.keys.Append("q");
  kit::WaitKey(m.kit);
  const auto& screen = m.screen();
  EXPECT_EQ(m.kit.LastKey, "Q");
  EXPECT_TRUE(CellsAre(screen, 2, 3, " 03/15/91 ", c.colour, 0));
  EXPECT_TRUE(CellsAre(screen, 2, c.time_column, " 14:05:09 ", c.colour, 0));
  EXPECT_TRUE(Untouched(screen, 2, 2));
  // Date and time are fields of ten cells, blanks included. With the time at 68, columns 13 to 67
  // between them and 78 to 80 after it must stay as they were, since the title shares this row.
  EXPECT_TRUE(Untouched(screen, 2, 13, c.time_column - 13));
  EXPECT_TRUE(Untouched(screen, 2, c.time_column + 10, 80 - c.time_column - 9));
  EXPECT_EQ(screen.foreground(), 11);
  EXPECT_EQ(screen.background(), 1);
  EXPECT_EQ(screen.cursor_visible(), c.cursor_shown);
}

TEST_P(WaitKeyClockTest, ClockRunsOnceASecondWhileNoKeyComes) {
  const ClockCase c = GetParam();
  // Two seconds before the new year, so that three seconds of waiting carry through seconds,
  // minutes, hours, day, month and year at once.
  m.machine.clock.SetStart(1991, 12, 31, 23, 59, 58);
  m.machine.keys.Append("{Wait 3}x");
  kit::WaitKey(m.kit);
  EXPECT_EQ(m.kit.LastKey, "X");
  EXPECT_TRUE(CellsAre(m.screen(), 2, 3, " 01/01/92 ", c.colour, 0));
  EXPECT_TRUE(CellsAre(m.screen(), 2, c.time_column, " 00:00:01 ", c.colour, 0));
  // One wait for each second that passed and the one the key ended: no busy loop.
  EXPECT_LE(m.machine.keys.waits(), 4);
  // The time is that of the key's arrival: the wait neither ends early nor sleeps on to a further
  // full second.
  EXPECT_EQ(m.machine.clock.Now(), 3000);
}

TEST_P(WaitKeyClockTest, HiddenClockWritesOneBlackBlankInstead) {
  m.kit.ClockHidden = true;
  m.machine.keys.Append("c");
  kit::WaitKey(m.kit);
  const auto& screen = m.screen();
  EXPECT_EQ(m.kit.LastKey, "C");
  EXPECT_TRUE(Untouched(screen, 2, 1, 80));
  // The blank goes to row 16, far from the title bar, and being black on black it cannot be seen
  // there.
  EXPECT_TRUE(CellsAre(screen, 16, 3, " ", 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Programs, WaitKeyClockTest,
                         testing::Values(ClockCase{Program::kCourse, 10, 68, true},
                                         ClockCase{Program::kStartup, 9, 67, false}),
                         [](const auto& test) { return NameOf(test.param.program); });

struct HiddenColoursCase {
  Program program;
  int foreground, background;
};

class WaitKeyHiddenColoursTest : public testing::TestWithParam<HiddenColoursCase> {};

// The two programs differ in what the caller finds afterwards. The course program ends in its
// usual 11 on 1, while startup keeps the 0 on 0 of the blank, so a caller there has to set colours
// before it writes.
TEST_P(WaitKeyHiddenColoursTest, ColoursAfterAWaitWithTheClockHidden) {
  KitMachine m{GetParam().program};
  m.kit.ClockHidden = true;
  m.machine.keys.Append("c");
  kit::WaitKey(m.kit);
  EXPECT_EQ(m.screen().foreground(), GetParam().foreground);
  EXPECT_EQ(m.screen().background(), GetParam().background);
}

INSTANTIATE_TEST_SUITE_P(Programs, WaitKeyHiddenColoursTest,
                         testing::Values(HiddenColoursCase{Program::kCourse, 11, 1},
                                         HiddenColoursCase{Program::kStartup, 0, 0}),
                         [](const auto& test) { return NameOf(test.param.program); });

struct KeyCase {
  std::string script;
  std::string last_key;
};

class WaitKeyCaseTest : public testing::TestWithParam<KeyCase> {};

TEST_P(WaitKeyCaseTest, LettersAreUpperCasedEverywhereInTheKey) {
  KitMachine m{Program::kCourse};
  m.machine.keys.Append(GetParam().script);
  kit::WaitKey(m.kit);
  EXPECT_EQ(m.kit.LastKey, GetParam().last_key);
}

// An extended key is two characters, a zero and then the scan code. The length must be given to
// the string, because a bare literal would end at the zero and compare as empty.
INSTANTIATE_TEST_SUITE_P(Keys, WaitKeyCaseTest,
                         testing::Values(KeyCase{"m", "M"}, KeyCase{"M", "M"}, KeyCase{"7", "7"},
                                         KeyCase{"{Esc}", "\x1b"}, KeyCase{"{PgUp}", std::string("\0I", 2)},
                                         // Alt+F4 (scan code 107, "k") arrives as Left (75, "K").
                                         KeyCase{"{A-F4}", std::string("\0K", 2)},
                                         KeyCase{"{Left}", std::string("\0K", 2)}));

// A key that yields no characters must not end the wait with an empty LastKey; the wait goes on to
// the next key.
TEST(WaitKeyTest, KeyWithoutTextCountsAsNoKey) {
  KitMachine m{Program::kCourse};
  m.machine.keys.TypeNow(pc::CombinationKey(pc::shift::kCtrl | pc::shift::kAlt, 50));
  m.machine.keys.Append("y");
  kit::WaitKey(m.kit);
  EXPECT_EQ(m.kit.LastKey, "Y");
}

TEST(WaitKeyTest, TrappedKeyActsDuringTheWait) {
  KitMachine m{Program::kCourse};
  m.machine.platform.keyboard.traps().AddFunctionKey(10, pc::TrapAction::kReturnToMenu);
  // Adding a key only names its action; the traps are then switched on together.
  m.machine.platform.keyboard.traps().EnableAll();
  m.kit.LastKey = "before";
  m.machine.keys.Append("{F10}");
  EXPECT_THROW(kit::WaitKey(m.kit), pc::TrappedKey);
  // The trapped key was taken from the buffer before the throw, so it cannot act a second time in
  // the next wait.
  EXPECT_EQ(m.machine.keys.keys_waiting(), 0u);
}

// ---- The field editors ----

enum class Editor { kAlpha, kNumeric, kText };

struct EditorCase {
  Program program;
  Editor editor;
  std::string script;
  std::string returned;  // also what is echoed
  int beeps;
};

class FieldEditorTest : public testing::TestWithParam<EditorCase> {};

// Lets one table of cases drive the three editors. The return after the switch serves a value
// outside the enumerators.
std::string RunEditor(kit::Kit& kit, Editor editor) {
  switch (editor) {
    case Editor::kAlpha: return kit::InputAlpha(kit);
    case Editor::kNumeric: return kit::InputNumeric(kit);
    case Editor::kText: return kit::InputText(kit);
  }
  return {};
}

TEST_P(FieldEditorTest, EchoesAndReturnsTheAllowedCharactersAndBeepsAtTheRest) {
  const EditorCase& c = GetParam();
  KitMachine m{c.program};
  m.machine.keys.Append(c.script);
  // Editors echo in the current colours at the current position, so both must be set before the
  // call.
  kit::SetColours(m.kit, 11, 1);
  kit::Locate(m.kit, 8, 10);
  EXPECT_EQ(RunEditor(m.kit, c.editor), c.returned);
  const auto& screen = m.screen();
  // What is echoed must be what is returned, in capitals, with no trace of a refused key.
  EXPECT_TRUE(CellsAre(screen, 8, 10, c.returned, 11, 1));
  EXPECT_TRUE(Untouched(screen, 8, 10 + static_cast<int>(c.returned.size()), 5));
  EXPECT_TRUE(Untouched(screen, 9, 1, 80));
  // No line break after the field: the position is just after the text.
  EXPECT_EQ(screen.row(), 8);
  EXPECT_EQ(screen.column(), 10 + static_cast<int>(c.returned.size()));
  EXPECT_EQ(Beeps(m.machine.tones), c.beeps);
  // With the count of refusal beeps just checked, an equal size means that nothing else was
  // played.
  EXPECT_EQ(m.machine.tones.strings.size(), static_cast<std::size_t>(c.beeps));
  EXPECT_TRUE(m.machine.keys.script_done());
}

// The allowed sets differ by program. The alpha editor of the course program takes apostrophe,
// comma and full stop but refuses &, while that of startup takes & and refuses comma and full
// stop. In the third case the letter, comma, Left, blank and F1 are refused, one beep each, which
// makes five.
const std::vector<EditorCase> kEditorCases = {
    {Program::kCourse, Editor::kNumeric, "12.5-{Enter}", "12.5-", 0},
    {Program::kStartup, Editor::kNumeric, "12.5-{Enter}", "12.5-", 0},
    {Program::kCourse, Editor::kNumeric, "a,{Left}9 {F1}{Enter}", "9", 5},
    {Program::kCourse, Editor::kNumeric, "{Enter}", "", 0},
    {Program::kCourse, Editor::kAlpha, "abc{Enter}", "ABC", 0},
    {Program::kCourse, Editor::kAlpha, "O'Neil, St. Ann{Enter}", "O'NEIL, ST. ANN", 0},
    {Program::kCourse, Editor::kAlpha, "a7&-b{Enter}", "AB", 3},
    {Program::kStartup, Editor::kAlpha, "a&b, c.{Enter}", "A&B C", 2},
    {Program::kStartup, Editor::kAlpha, "9{PgDn}{Enter}", "", 2},
    {Program::kStartup, Editor::kText, "Hole 18, Par 4.'{Enter}", "HOLE 18, PAR 4.'", 0},
    {Program::kStartup, Editor::kText, "a&b-c!{Up}{Enter}", "ABC", 4},
    // Backspace and Esc are neither taken nor refused.
    {Program::kCourse, Editor::kAlpha, "ab{Bksp}{Esc}c{Enter}", "ABC", 0},
    {Program::kStartup, Editor::kNumeric, "1{Bksp}{Esc}2{Enter}", "12", 0},
};

INSTANTIATE_TEST_SUITE_P(Sets, FieldEditorTest, testing::ValuesIn(kEditorCases));

TEST(FieldEditorWaitTest, EditorSleepsBetweenKeys) {
  KitMachine m{Program::kCourse};
  m.machine.keys.Append("{Wait 30}1{Wait 600}2{Enter}");
  EXPECT_EQ(kit::InputNumeric(m.kit), "12");
  // Three keys, so at most one wait for each, although 30 + 600 seconds go by. An editor that woke
  // up by the second would need hundreds.
  EXPECT_LE(m.machine.keys.waits(), 3);
  EXPECT_EQ(m.machine.clock.Now(), 630000);
}

// ---- The length check ----

struct LengthCase {
  Program program;
  std::string_view title;  // over the box's top edge from column 8, or none
};

class CheckLengthTest : public testing::TestWithParam<LengthCase> {
 protected:
  KitMachine m{GetParam().program};
};

TEST_P(CheckLengthTest, TextOfTheMaximumPasses) {
  kit::SetColours(m.kit, 11, 1);
  kit::WriteAt(m.kit, 8, 10, "1234");
  const std::string before = PageText(m.screen());
  // Set beforehand to show that a text that fits clears the flag, so an earlier excess does not
  // linger.
  m.kit.LengthExceeded = true;
  kit::CheckLength(m.kit, 8, 10, "1234", 4);
  EXPECT_FALSE(m.kit.LengthExceeded);
  // A text of exactly the maximum, four of four, must leave the page as it was; only a fifth
  // character brings up the box.
  EXPECT_EQ(PageText(m.screen()), before);
  EXPECT_TRUE(m.machine.tones.strings.empty());
}

TEST_P(CheckLengthTest, LongerTextShowsTheBoxUntilAKey) {
  // With no key to come, the wait ends the run while the box is up.
  EXPECT_THROW(kit::CheckLength(m.kit, 8, 10, "12345", 4), ScriptEnded);
  const auto& screen = m.screen();
  EXPECT_TRUE(m.kit.LengthExceeded);
  EXPECT_EQ(Beeps(m.machine.tones), 1);
  EXPECT_TRUE(CellsAre(screen, 16, 6, "\xC9\xCD", 13, 0));
  EXPECT_TRUE(CellsAre(screen, 18, 6, "\xC8", 13, 0));
  EXPECT_TRUE(CellsAre(screen, 18, 66, "\xBC", 13, 0));
  // Shadow of a box from column 6 to 66: 66 - 6 = 60 cells, starting two columns in, at 8.
  EXPECT_TRUE(CellsAre(screen, 19, 8, Repeat('\xDB', 60), 0, 0));
  const std::string_view title = GetParam().title;
  if (title.empty()) {
    // Without a title the top edge must run unbroken between the corners, columns 7 to 65.
    EXPECT_TRUE(CellsAre(screen, 16, 7, Repeat('\xCD', 59), 13, 0));
  } else {
    EXPECT_TRUE(CellsAre(screen, 16, 8, "\xDD" + std::string(title) + "\xDE", 13, 0));
  }
  EXPECT_TRUE(CellsAre(screen, 17, 8, " Characters EXCEED maximum !  Press any key to continue.", 12, 0));
}

TEST_P(CheckLengthTest, KeyBlanksTheBoxRowsAndTheField) {
  kit::SetColours(m.kit, 11, 1);
  kit::WriteAt(m.kit, 8, 10, "12345");
  m.machine.keys.Append("z");
  kit::CheckLength(m.kit, 8, 10, "12345", 4);
  const auto& screen = m.screen();
  EXPECT_TRUE(m.kit.LengthExceeded);
  EXPECT_EQ(m.kit.LastKey, "Z");
  for (int row = 16; row <= 18; ++row) {
    // The rows are blanked from column 2 to 77, wider than the box and the sides of its shadow,
    // but clear of the screen frame in column 1 and of columns 78 to 80.
    EXPECT_TRUE(CellsAre(screen, row, 2, Repeat(' ', 76), 11, 1)) << row;
    EXPECT_TRUE(Untouched(screen, row, 1)) << row;
    EXPECT_TRUE(Untouched(screen, row, 78, 3)) << row;
  }
  // The bottom of the shadow stays until the caller draws over it.
  EXPECT_TRUE(CellsAre(screen, 19, 8, Repeat('\xDB', 60), 0, 0));
  // The field goes blank from its own column through 75, here 75 - 10 + 1 = 66 cells, so that the
  // caller can ask for it again on an empty field.
  EXPECT_TRUE(CellsAre(screen, 8, 10, Repeat(' ', 66), 11, 1));
  EXPECT_TRUE(Untouched(screen, 8, 76, 5));
  EXPECT_EQ(screen.foreground(), 11);
  EXPECT_EQ(screen.background(), 1);
}

// The field is blanked to column 75, and beyond it as far as the editor echoed the
// text (it echoes up to column 80 and no further); cells past that are left alone.
TEST_P(CheckLengthTest, FieldIsBlankedToColumn75OrAsFarAsItWasEchoed) {
  // blanked_to is the last column expected blank: the larger of 75 and the end of the echo, which
  // itself stops at 80. "ab" from 75 ends at 76. "abc" from 60 ends at 62, so 75 holds. Twenty
  // characters from 70 would end at 89, so 80 holds.
  struct Case {
    int row, column;
    std::string text;
    int blanked_to;
  };
  const Case cases[] = {
      {5, 75, "ab", 76}, {6, 76, "cd", 77}, {7, 60, "abc", 75}, {8, 70, std::string(20, 'e'), 80}, {9, 80, "fg", 80},
  };
  for (const Case& c : cases) {
    kit::SetColours(m.kit, 14, 2);
    // Fills the row with a mark in colours the check does not use, so that both ends of the
    // blanked stretch can be seen. The cases use rows 5 to 9, clear of the box in rows 16 to 18.
    kit::EchoAt(m.kit, c.row, 1, std::string(80, 'x'));
    m.machine.keys.Append("z");
    // With a maximum of 1, even the two-character texts are too long.
    kit::CheckLength(m.kit, c.row, c.column, c.text, 1);
    EXPECT_TRUE(CellsAre(m.screen(), c.row, 1, std::string(static_cast<std::size_t>(c.column - 1), 'x'), 14, 2))
        << c.row;
    EXPECT_TRUE(CellsAre(m.screen(), c.row, c.column,
                         std::string(static_cast<std::size_t>(c.blanked_to - c.column + 1), ' '), 11, 1))
        << c.row;
    // When the blanking reaches column 80 nothing is left over, and the expected text is empty.
    EXPECT_TRUE(CellsAre(m.screen(), c.row, c.blanked_to + 1,
                         std::string(static_cast<std::size_t>(80 - c.blanked_to), 'x'), 14, 2))
        << c.row;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, CheckLengthTest,
                         testing::Values(LengthCase{Program::kCourse, " E R R O R : "},
                                         LengthCase{Program::kStartup, ""}),
                         [](const auto& test) { return NameOf(test.param.program); });

// ---- Yes or no ----

struct AnswerCase {
  std::string script;
  std::string answer;
  std::string echoed;
  int beeps;
};

class AskYesNoTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(AskYesNoTest, AnswerIsYNOrEnter) {
  const AnswerCase& c = GetParam();
  KitMachine m{Program::kCourse};
  m.machine.keys.Append(c.script);
  kit::SetColours(m.kit, 11, 1);
  kit::Locate(m.kit, 19, 50);
  // Enter comes back as a carriage return and is not echoed, so a caller can tell it from Y and N
  // and choose its own default.
  EXPECT_EQ(kit::AskYesNo(m.kit), c.answer);
  EXPECT_TRUE(CellsAre(m.screen(), 19, 50, c.echoed, 11, 1));
  EXPECT_TRUE(Untouched(m.screen(), 19, 50 + static_cast<int>(c.echoed.size()), 5));
  EXPECT_EQ(Beeps(m.machine.tones), c.beeps);
  EXPECT_TRUE(m.machine.keys.script_done());
}

// The last case shows which keys are passed over in silence: Esc and Backspace make no sound,
// while Down and 1 are refused with a beep each, which makes two.
INSTANTIATE_TEST_SUITE_P(Keys, AskYesNoTest,
                         testing::Values(AnswerCase{"y", "Y", "Y", 0}, AnswerCase{"n", "N", "N", 0},
                                         AnswerCase{"N", "N", "N", 0}, AnswerCase{"{Enter}", "\r", "", 0},
                                         AnswerCase{"x{Enter}", "\r", "", 1},
                                         AnswerCase{"{Esc}{Bksp}{Down}1y", "Y", "Y", 2}));

// A long entry is taken whole but echoed only up to column 80: nothing wraps onto the
// next row.
TEST(FieldEditorRowEndTest, EchoStopsAtColumn80AndTheTextIsKept) {
  for (const Editor editor : {Editor::kAlpha, Editor::kNumeric, Editor::kText}) {
    KitMachine m{Program::kStartup};
    // The typed text must be one the editor takes unchanged: digits for the numeric one, and
    // capitals for the others, which would turn small letters into capitals.
    const std::string typed = editor == Editor::kNumeric ? std::string(30, '7') : std::string(30, 'W');
    m.machine.keys.Append(typed + "{Enter}");
    kit::SetColours(m.kit, 11, 1);
    kit::Locate(m.kit, 8, 61);
    EXPECT_EQ(RunEditor(m.kit, editor), typed);
    // From column 61 there is room for 80 - 61 + 1 = 20 of the 30 characters.
    EXPECT_TRUE(CellsAre(m.screen(), 8, 61, typed.substr(0, 20), 11, 1));
    EXPECT_TRUE(Untouched(m.screen(), 9, 1, 80));
  }
}

// ---- The plain line input ----

// Past column 80 the line is taken but not echoed, and Backspace takes back the unseen
// characters first, then the echoed ones from the screen.
TEST(LineInputTest, EchoStopsAtColumn80AndBackspaceTakesBackTheUnseenFirst) {
  struct Case {
    std::string keys;
    std::string returned;
    std::string row_end;  // columns 71 to 80
  };
  auto backspaces = [](int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += "{Bksp}";
    return keys;
  };
  const std::string fifteen(15, 'a');  // ten echoed in columns 71 to 80, five unseen
  // Five backspaces remove just the unseen characters, so ten stay on the screen and the b is
  // unseen in turn. The sixth clears column 80, where the b then appears. A seventh clears column
  // 79 too, leaving two blanks.
  const Case cases[] = {
      {fifteen + "{Enter}", fifteen, "aaaaaaaaaa"},
      {fifteen + backspaces(5) + "b{Enter}", std::string(10, 'a') + "b", "aaaaaaaaaa"},
      {fifteen + backspaces(6) + "b{Enter}", std::string(9, 'a') + "b", "aaaaaaaaab"},
      {fifteen + backspaces(7) + "{Enter}", std::string(8, 'a'), "aaaaaaaa  "},
  };
  for (const Case& c : cases) {
    KitMachine m{Program::kStartup};
    m.machine.keys.Append(c.keys);
    kit::SetColours(m.kit, 11, 1);
    kit::Locate(m.kit, 8, 71);
    EXPECT_EQ(kit::LineInput(m.kit, ""), c.returned) << c.keys;
    EXPECT_TRUE(CellsAre(m.screen(), 8, 71, c.row_end, 11, 1)) << c.keys;
    EXPECT_TRUE(Untouched(m.screen(), 9, 1, 80)) << c.keys;
  }
}

TEST(LineInputTest, BackspaceTakesBackTheLastCharacter) {
  KitMachine m{Program::kCourse};
  m.machine.keys.Append("abc{Bksp}{Bksp}d{Enter}");
  kit::SetColours(m.kit, 11, 1);
  kit::Locate(m.kit, 8, 9);
  // The prompt's blank is in column 9, a and b follow, and c is in 12. Two backspaces leave a, and
  // d takes the place of b. Column 12 stays blank in the current colours, since c was wiped there.
  EXPECT_EQ(kit::LineInput(m.kit, " "), "ad");
  const auto& screen = m.screen();
  EXPECT_TRUE(CellsAre(screen, 8, 9, " ad ", 11, 1));
  EXPECT_TRUE(Untouched(screen, 8, 13, 5));
  // Unlike the field editors, the line input ends with a line break, so the position is the start
  // of the next row.
  EXPECT_EQ(screen.row(), 9);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_TRUE(m.machine.tones.strings.empty());
}

TEST(LineInputTest, BackspaceStopsAtThePrompt) {
  KitMachine m{Program::kStartup};
  // Surplus backspaces come both on an empty line and after the x has been taken back; neither may
  // eat into the two characters of the prompt or shorten what is typed next.
  m.machine.keys.Append("{Bksp}{Bksp}x{Bksp}{Bksp}y{Enter}");
  kit::SetColours(m.kit, 15, 6);
  kit::Locate(m.kit, 19, 28);
  EXPECT_EQ(kit::LineInput(m.kit, "> "), "y");
  EXPECT_TRUE(CellsAre(m.screen(), 19, 28, "> y", 15, 6));
}

TEST(LineInputTest, ExtendedKeysAndEscAreIgnoredAndCaseIsKept) {
  KitMachine m{Program::kStartup};
  m.machine.keys.Append("Have {Left}{Esc}{F1}a nice day!{Tab}{Enter}");
  kit::Locate(m.kit, 19, 28);
  EXPECT_EQ(kit::LineInput(m.kit, ""), "Have a nice day!");
  // One column more than the 16 characters of the text is read: the blank there shows that Tab
  // left nothing behind.
  EXPECT_EQ(TextAt(m.screen(), 19, 28, 17), "Have a nice day! ");
  EXPECT_TRUE(m.machine.tones.strings.empty());
}

TEST(LineInputTest, TakesOnlyWhatTheCallerAccepts) {
  KitMachine m{Program::kCourse};
  m.machine.keys.Append("1a-2{Enter}");
  kit::Locate(m.kit, 12, 40);
  // Asked about single characters. One it turns down is neither kept nor echoed, so the 2 stands
  // right after the 1.
  auto digits = [](unsigned char c) { return c >= '0' && c <= '9'; };
  EXPECT_EQ(kit::LineInput(m.kit, " ", digits), "12");
  EXPECT_EQ(TextAt(m.screen(), 12, 40, 4), " 12 ");
}

TEST(LineInputTest, TrappedKeyActsInTheLine) {
  KitMachine m{Program::kCourse};
  m.machine.platform.keyboard.traps().AddFunctionKey(2, pc::TrapAction::kShutdown);
  m.machine.platform.keyboard.traps().EnableAll();
  m.machine.keys.Append("ab{F2}c{Enter}");
  // Caught by hand, not with EXPECT_THROW, because the action carried by the exception must be
  // checked as well. The failure line is reached only if the call returns.
  try {
    kit::LineInput(m.kit, " ");
    ADD_FAILURE() << "the line input ended without the trap";
  } catch (const pc::TrappedKey& trapped) {
    EXPECT_EQ(trapped.action, pc::TrapAction::kShutdown);
  }
}

// ---- Pauses and beeps ----

TEST(PauseTest, PauseLastsOneSecondWithoutAKey) {
  KitMachine m{Program::kCourse};
  // Without {Ahead} the x is not yet waiting when the pause begins, so the pause must run its full
  // 1000 ms.
  m.machine.keys.Append("x");
  kit::PauseOneSecond(m.kit);
  EXPECT_EQ(m.machine.clock.Now(), 1000);
  EXPECT_FALSE(m.machine.keys.script_done());  // a pause is no question to the user
}

TEST(PauseTest, KeyPressedEndsThePauseAndAnswersTheNextQuestion) {
  KitMachine m{Program::kCourse};
  m.machine.keys.Append("{Ahead}y");
  kit::PauseOneSecond(m.kit);
  EXPECT_EQ(m.machine.clock.Now(), 0);
  // The pause looks at the key without taking it, so the same y then answers the question. No time
  // passes, as the key was there from the start.
  EXPECT_EQ(m.machine.keys.keys_waiting(), 1u);
  EXPECT_EQ(kit::AskYesNo(m.kit), "Y");
  EXPECT_TRUE(m.machine.keys.script_done());
}

TEST(PauseTest, DiscardingTakesEveryKeyTypedButATrappedOneActs) {
  KitMachine m{Program::kCourse};
  m.machine.keys.Append("{Ahead}a{Ahead}b");
  kit::DiscardTypedKeys(m.kit);
  EXPECT_EQ(m.machine.keys.keys_waiting(), 0u);
  m.machine.platform.keyboard.traps().AddFunctionKey(10, pc::TrapAction::kReturnToMenu);
  m.machine.platform.keyboard.traps().EnableAll();
  // The keys are taken in order: the a is dropped, F10 throws, and the b behind it is never
  // reached, which leaves one key waiting.
  m.machine.keys.Append("{Ahead}a{Ahead}{F10}{Ahead}b");
  EXPECT_THROW(kit::DiscardTypedKeys(m.kit), pc::TrappedKey);
  EXPECT_EQ(m.machine.keys.keys_waiting(), 1u);
}

TEST(BeepTest, RefusalBeepIsFourShortNotes) {
  KitMachine m{Program::kStartup};
  kit::PlayRefusalBeep(m.kit);
  ASSERT_EQ(m.machine.tones.strings, std::vector<std::string>{std::string(kBeep)});
  EXPECT_EQ(m.machine.tones.tones.size(), 4u);
}

TEST(UpperCaseKeyTest, OnlyLettersAToZChange) {
  // Brace and backquote are the ASCII neighbours of z and a, and @ that of A, so a range one too
  // wide would show here.
  EXPECT_EQ(kit::UpperCaseKey("az{|`@AZ09"), "AZ{|`@AZ09");
  // The second character of an extended key is changed too, which is how Alt+F4 comes to equal
  // Left. Code that compares keys has to expect the capital form.
  EXPECT_EQ(kit::UpperCaseKey(std::string("\0k", 2)), std::string("\0K", 2));
  // Bytes above 127 are no letters here, whatever the screen shows for them, and pass unchanged.
  EXPECT_EQ(kit::UpperCaseKey("\x84\xE1"), "\x84\xE1");
  EXPECT_EQ(kit::UpperCaseKey(""), "");
}

}  // namespace
}  // namespace kit_test
