// Changing a course: the lookup, the four field changes with their refusals, the
// saved screens, and the save stage that alone writes the course back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/course_file.h"
#include "kit/errors.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using course::CourseRecord;

// Manager's menu, change, and the course with identifier 10.
const std::string kOpen = "CC10{Enter}";

class ChangeTest : public CourseTest {
 protected:
  // The base class and `courses` are both set up before this body runs, although the list is
  // declared at the end of the class, so the file written here already holds the three records.
  ChangeTest() {
    WriteSettings();
    WriteCourses(courses);
  }

  // The whole file is compared with the bytes built from a list of expected records, so a write to
  // the wrong record shows up as well as a missing one.
  std::string Bytes() const { return folder.Read("ITEM.002"); }
  bool ShowsMainMenu() const { return Text(2, 31, 17) == "M A I N   M E N U"; }

  // The error box with message `number` on its message line.
  void ExpectError(kit::Message number) const {
    // The message is centred over 54 columns starting at column 11, and an odd remainder is
    // rounded down. A text of 49 characters gives (54 - 49) / 2 = 2 and starts at column 13; one
    // of 38 starts at 19.
    const std::string message(kit::ErrorMessage(number));
    const int column = 11 + (54 - static_cast<int>(message.size())) / 2;
    EXPECT_EQ(Text(18, column, static_cast<int>(message.size())), message);
    EXPECT_EQ(CellAt(18, column + 1).background, 0);
    EXPECT_EQ(CellAt(17, 10), (pc::Cell{201, 12, 0}));
  }

  // The texts are read at full field width, so the record passed in must carry its trailing
  // blanks: an identifier of 40 has to be given as "40  " to match.
  void ExpectCard(const CourseRecord& record) const {
    EXPECT_EQ(Text(9, 30, 4), record.CourseId);
    EXPECT_EQ(Text(9, 51, 10), record.RecordDate);
    EXPECT_EQ(Text(10, 30, 34), record.CourseName);
    EXPECT_EQ(Text(11, 30, 34), record.CourseLocation);
    EXPECT_EQ(CellAt(9, 30).foreground, 15);
    EXPECT_EQ(CellAt(9, 30).background, 7);
    EXPECT_EQ(CellAt(9, 51).foreground, 4);
  }

  // Both the wording and the colours are checked, 14 on 2, so a window left half covered by
  // another box does not pass.
  void ExpectChoiceWindow() const {
    EXPECT_EQ(Text(17, 17, 9), "\xDD Note: \xDE");
    EXPECT_EQ(Text(18, 20, 37), " Select appropriate letter to change ");
    EXPECT_EQ(Text(19, 22, 34), " or Press <Enter> to continue . . ");
    EXPECT_EQ(CellAt(18, 21), (pc::Cell{'S', 14, 2}));
    EXPECT_EQ(CellAt(19, 53), (pc::Cell{' ', 14, 2}));
  }

  // Identifiers ascend with the record numbers, so record 1 is also position 1 in the index until
  // a test changes an identifier. A test that alters an entry and wants it in the file has to call
  // WriteCourses again.
  std::vector<CourseRecord> courses = {Course("10", "FIRST", "ONE"), Course("20", "SECOND", "TWO"),
                                       Course("30", "THIRD", "THREE")};
};

TEST_F(ChangeTest, LookupScreenAndCardWithTheChoice) {
  Run(kOpen);
  EXPECT_EQ(Text(2, 26, 27), "C H A N G E   R E C O R D S");
  EXPECT_EQ(Text(3, 3, 35), "Course: I.D.#  Name  Location  Date");
  ExpectCard(courses[0]);
  ExpectChoiceWindow();
  // The card copy holds the card without the choice window.
  EXPECT_EQ(platform::headless::TextAt(machine.platform.screen, 10, 30, 5, 2), "FIRST");
  // On the displayed screen this cell is the 'S' of "Select" in 14 on 2. A plain blank here shows
  // that the copy does not include the choice window.
  EXPECT_EQ(machine.platform.screen.At(18, 21, 2), (pc::Cell{' ', 0, 1}));
}

TEST_F(ChangeTest, IdentifierPromptIsReadWithItsPromptBlank) {
  Run("CC1");
  EXPECT_EQ(Text(7, 8, 27), " Please Enter Course I.D. #");
  EXPECT_EQ(CellAt(7, 9), (pc::Cell{'P', 10, 2}));
  // The blank in column 9 belongs to the prompt, and what the user types starts in column 10.
  EXPECT_EQ(CellAt(8, 9), (pc::Cell{' ', 10, 2}));
  EXPECT_EQ(CellAt(8, 10), (pc::Cell{'1', 10, 2}));
}

TEST_F(ChangeTest, EmptyIdentifierEndsAndAnUnknownOneAsksAgain) {
  // Each refusal is run twice. Without a further key the run stops with the error box on the
  // screen; with an added x the box is dismissed and the screen that follows can be checked. An
  // empty identifier leads to the main menu, an unknown one back to the prompt.
  Run("CC{Enter}");
  ExpectError(kit::Message::kProperPasswordRequired);
  Run("CC{Enter}x");
  EXPECT_TRUE(ShowsMainMenu());

  Run("CC99{Enter}");
  ExpectError(kit::Message::kCourseNotFound);
  Run("CC99{Enter}x");
  EXPECT_EQ(Text(7, 8, 27), " Please Enter Course I.D. #");
  EXPECT_EQ(Bytes(), CourseFileBytes(courses));
}

TEST_F(ChangeTest, LowerCaseIdentifierIsFoundUpperCased) {
  courses[1] = Course("A1", "LETTERED");
  // The constructor has already written the old list, so the file must be written again before the
  // run or A1 would not be found.
  WriteCourses(courses);
  Run("CCa1{Enter}");
  ExpectCard(courses[1]);
}

TEST_F(ChangeTest, NewIdentifierKeepsTheRecordNumberAndMovesTheCourseInTheIndex) {
  Run(kOpen + "I{Enter}40{Enter}{Enter}S");
  ASSERT_TRUE(ended_by_script);
  EXPECT_TRUE(ShowsMainMenu());
  std::vector<CourseRecord> expected = courses;
  expected[0].CourseId = "40  ";
  EXPECT_EQ(Bytes(), CourseFileBytes(expected));
  ASSERT_EQ(program.CourseCount, 3);
  // The index now reads 20, 30, 40 and points to records 2, 3 and 1. The course has moved from
  // position 1 to position 3 while its data stays in record 1.
  EXPECT_EQ(course::IndexedId(program, 3), "40");
  EXPECT_EQ(course::IndexEntry(program, 3).RecordNumber, 1);
  EXPECT_EQ(course::IndexEntry(program, 1).RecordNumber, 2);
}

TEST_F(ChangeTest, IdentifierWindowAndTooLongAnIdentifier) {
  // The fifth character is still echoed; the length is refused when Enter is pressed, not while
  // typing.
  Run(kOpen + "I{Enter}12345");
  EXPECT_EQ(Text(11, 15, 32), " Please Enter A New Course I.D #");
  EXPECT_EQ(CellAt(12, 16), (pc::Cell{' ', 10, 2}));
  EXPECT_EQ(Text(12, 17, 5), "12345");
  EXPECT_EQ(Text(17, 20, 39), " Course I.D. # limited to 4 characters!");
  Run(kOpen + "I{Enter}12345{Enter}");
  EXPECT_EQ(Text(17, 8, 56), " Characters EXCEED maximum !  Press any key to continue.");
  Run(kOpen + "I{Enter}12345{Enter}x1234{Enter}{Enter}S");
  std::vector<CourseRecord> expected = courses;
  expected[0].CourseId = "1234";
  EXPECT_EQ(Bytes(), CourseFileBytes(expected));
}

// A new identifier the index already holds.
class DuplicateIdentifierTest : public ChangeTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DuplicateIdentifierTest, LeavesBufferCardAndRecordAsTheyWere) {
  Run(kOpen + "I{Enter}" + GetParam() + "{Enter}");
  ExpectError(kit::Message::kProperPasswordRequired);
  Run(kOpen + "I{Enter}" + GetParam() + "{Enter}x");
  // With "20" the duplicate search meets another course. The buffer must still hold course 10
  // afterwards, because the later save writes from it.
  EXPECT_EQ(program.CourseBuffer, courses[0]);
  ExpectCard(courses[0]);
  ExpectChoiceWindow();
  // The letter copy is back: no identifier window over the card, no error box beside
  // the choice.
  EXPECT_EQ(CellAt(11, 22), (pc::Cell{'L', 1, 7}));
  EXPECT_EQ(CellAt(12, 20), (pc::Cell{'-', 1, 7}));
  EXPECT_EQ(CellAt(18, 11), (pc::Cell{' ', 0, 1}));
  EXPECT_EQ(CellAt(21, 12), (pc::Cell{' ', 0, 1}));
  EXPECT_EQ(Bytes(), CourseFileBytes(courses));

  // The search moved on through the index; S still writes the course under change.
  Run(kOpen + "I{Enter}" + GetParam() + "{Enter}xN{Enter}RENAMED{Enter}{Enter}S");
  // Just the name of record 1 may differ. Had the save followed the position where the duplicate
  // was found, the run with "20" would have changed record 2 instead.
  std::vector<CourseRecord> expected = courses;
  course::LSet(expected[0].CourseName, course::kNameWidth, "RENAMED");
  EXPECT_EQ(Bytes(), CourseFileBytes(expected));
}

// An identifier refused as too long, then one refused as a duplicate: the screen
// brought back is the one a duplicate alone brings back, with nothing of the identifier
// window or the length box left on it (the clock row aside).
TEST_P(DuplicateIdentifierTest, AfterTheLengthBoxTheScreenBroughtBackIsTheLetterCopy) {
  Run(kOpen + "I{Enter}" + GetParam() + "{Enter}x");
  std::vector<pc::Cell> alone;
  // The 23 rows of 80 columns give 1840 cells, stored row by row. The comparison below walks them
  // in the same order.
  for (int row = 3; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) alone.push_back(CellAt(row, column));
  }
  // One text is a single character over the limit of 4; the other, at 90 characters, is longer
  // than a screen row of 80 columns, so its echo cannot fit on one row.
  for (const std::string& too_long : {std::string("12345"), std::string(90, '7')}) {
    Run(kOpen + "I{Enter}" + too_long + "{Enter}x" + GetParam() + "{Enter}x");
    ExpectChoiceWindow();
    std::size_t at = 0;
    for (int row = 3; row <= 25; ++row) {
      // `at` advances with the column and is not reset for a new row, which keeps it in step with
      // the stored cells.
      for (int column = 1; column <= 80; ++column, ++at) {
        // ASSERT stops at the first differing cell, so one misplaced box does not produce hundreds
        // of failures.
        ASSERT_EQ(CellAt(row, column), alone[at])
            << too_long.size() << " digits, at row " << row << ", column " << column;
      }
    }
  }
}

// "20" belongs to another course and "10" is the course's own identifier; both are refused alike.
INSTANTIATE_TEST_SUITE_P(OtherAndOwn, DuplicateIdentifierTest, ::testing::Values("20", "10"));

TEST_F(ChangeTest, IdentifierBeforeAnUnsavedChangeIsStillTaken) {
  // The first change puts 40 in the buffer, but nothing is saved, so the index still holds 10.
  // Going back to 10 is therefore refused as a duplicate and the buffer stays at 40.
  Run(kOpen + "I{Enter}40{Enter}I{Enter}10{Enter}x");
  EXPECT_EQ(program.CourseBuffer.CourseId, "40  ");
  EXPECT_EQ(Text(9, 30, 4), "40  ");
  EXPECT_EQ(Bytes(), CourseFileBytes(courses));
}

TEST_F(ChangeTest, EmptyNewFieldDropsTheChangesAndStartsOver) {
  // D is left out because an empty date is not refused: it takes today's date.
  for (const std::string letter : {"I", "N", "L"}) {
    Run(kOpen + "N{Enter}RENAMED{Enter}" + letter + "{Enter}{Enter}");
    ExpectError(kit::Message::kCorrectInformationRequired);
    Run(kOpen + "N{Enter}RENAMED{Enter}" + letter + "{Enter}{Enter}x");
    EXPECT_EQ(Text(7, 8, 27), " Please Enter Course I.D. #") << letter;
    // The course is opened again and saved without a new change. If RENAMED had survived in the
    // buffer from the first pass, S would write it and the file would differ.
    Run(kOpen + "N{Enter}RENAMED{Enter}" + letter + "{Enter}{Enter}x10{Enter}{Enter}S");
    EXPECT_EQ(Bytes(), CourseFileBytes(courses)) << letter;
  }
}

// Several changes, then S or Q in the save stage.
struct SaveCase {
  // Typed in the save stage; `written` tells whether the changes must then be in the file.
  const char* key;
  bool written;
};

class SeveralChangesTest : public ChangeTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SeveralChangesTest, AllWrittenByOneSAndNoneByQ) {
  Run(kOpen + "N{Enter}new name{Enter}L{Enter}new place, s.c.{Enter}{Enter}");
  EXPECT_EQ(Text(2, 26, 27), "C H A N G E   R E C O R D S");
  EXPECT_EQ(Text(3, 3, 11), "Save Record");
  EXPECT_EQ(Text(10, 30, 8), "NEW NAME");
  EXPECT_EQ(Text(11, 30, 15), "NEW PLACE, S.C.");

  // The x comes first to show that a key with no meaning in the save stage neither saves nor
  // leaves it: the key after it still decides.
  Run(kOpen + "N{Enter}new name{Enter}L{Enter}new place, s.c.{Enter}{Enter}x" + GetParam().key);
  EXPECT_TRUE(ShowsMainMenu());
  std::vector<CourseRecord> expected = courses;
  if (GetParam().written) {
    course::LSet(expected[0].CourseName, course::kNameWidth, "NEW NAME");
    course::LSet(expected[0].CourseLocation, course::kLocationWidth, "NEW PLACE, S.C.");
  }
  EXPECT_EQ(Bytes(), CourseFileBytes(expected));
  // The course is rewritten in place, so the count stays at three whether the changes are saved or
  // dropped.
  EXPECT_EQ(program.CourseCount, 3);
}

INSTANTIATE_TEST_SUITE_P(SaveOrQuit, SeveralChangesTest,
                         ::testing::Values(SaveCase{"S", true}, SaveCase{"s", true}, SaveCase{"Q", false},
                                           SaveCase{"{Esc}", false}));

TEST_F(ChangeTest, ChangedFieldShowsOnTheCardAndTheHelpAreaIsBlanked) {
  Run(kOpen + "N{Enter}");
  EXPECT_EQ(Text(9, 30, 29), " Please Enter New Course Name");
  EXPECT_EQ(CellAt(10, 30), (pc::Cell{' ', 10, 2}));
  EXPECT_EQ(Text(17, 21, 38), " Course Name limited to 34 characters!");
  Run(kOpen + "N{Enter}RENAMED{Enter}");
  EXPECT_EQ(Text(10, 30, 8), "RENAMED ");
  ExpectChoiceWindow();
  // The help box is hidden by colour, 1 on 1. Its corner, character 201, is still in the cell
  // checked next but cannot be seen.
  EXPECT_EQ(CellAt(17, 8), (pc::Cell{' ', 1, 1}));
  EXPECT_EQ(CellAt(16, 7), (pc::Cell{201, 1, 1}));
  // The card copy now holds the new name.
  EXPECT_EQ(platform::headless::TextAt(machine.platform.screen, 10, 30, 7, 2), "RENAMED");
}

TEST_F(ChangeTest, NameAndLocationOfThirtyFourAreTakenAndThirtyFiveAskedAgain) {
  const std::string longest(34, 'A');
  Run(kOpen + "N{Enter}" + longest + "B{Enter}");
  EXPECT_EQ(Text(17, 8, 56), " Characters EXCEED maximum !  Press any key to continue.");
  Run(kOpen + "N{Enter}" + longest + "B{Enter}x");
  EXPECT_EQ(Text(9, 30, 29), " Please Enter New Course Name");
  Run(kOpen + "N{Enter}" + longest + "B{Enter}x" + longest + "{Enter}L{Enter}" + longest + "{Enter}{Enter}S");
  // A text of 34 characters fills the field exactly, so it can be assigned without LSet padding
  // it.
  std::vector<CourseRecord> expected = courses;
  expected[0].CourseName = longest;
  expected[0].CourseLocation = longest;
  EXPECT_EQ(Bytes(), CourseFileBytes(expected));
}

// Keys typed at the new date, and the date stored.
struct DateCase {
  const char* keys;
  // Given without trailing blanks; the test pads it to the field width, so "5" is expected in the
  // file as 5 and nine blanks.
  const char* stored;
};

class DateChangeTest : public ChangeTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateChangeTest, StoresTheTextAsTypedOrToday) {
  // The clock is fixed before the run so that an empty date has a known result, 03-15-1991.
  machine.clock.SetStart(1991, 3, 15, 8, 0, 0);
  Run(kOpen + "D{Enter}" + GetParam().keys + "{Enter}S");
  std::vector<CourseRecord> expected = courses;
  course::LSet(expected[0].RecordDate, course::kDateWidth, GetParam().stored);
  EXPECT_EQ(Bytes(), CourseFileBytes(expected));
}

// The date is stored without a check of its form or a change to upper case, as "xmas 1990!" shows.
// Two backspaces turn 12-24-19 into 12-24- before 90 is added, and eleven characters are refused
// and asked again.
INSTANTIATE_TEST_SUITE_P(Dates, DateChangeTest,
                         ::testing::Values(DateCase{"{Enter}", "03-15-1991"},
                                           DateCase{"xmas 1990!{Enter}", "xmas 1990!"}, DateCase{"5{Enter}", "5"},
                                           DateCase{"12-24-19{Bksp}{Bksp}90{Enter}", "12-24-90"},
                                           DateCase{"12345678901{Enter}x12-24-1990{Enter}", "12-24-1990"}));

TEST_F(ChangeTest, DateWindowOffersTodayWithEnterInWhite) {
  machine.clock.SetStart(1991, 3, 15, 8, 0, 0);
  Run(kOpen + "D{Enter}7");
  EXPECT_EQ(Text(12, 17, 22), " Please Enter New Date");
  EXPECT_EQ(Text(13, 22, 21), " <Enter> = 03-15-1991");
  EXPECT_EQ(CellAt(13, 24), (pc::Cell{'E', 15, 2}));
  EXPECT_EQ(CellAt(13, 29), (pc::Cell{'>', 10, 2}));
  EXPECT_EQ(CellAt(13, 23), (pc::Cell{'<', 10, 2}));
  // The input starts after this blank, in column 41, and is shown in 15 on 2, where the identifier
  // prompts use 10 on 2.
  EXPECT_EQ(CellAt(12, 40), (pc::Cell{' ', 15, 2}));
  EXPECT_EQ(CellAt(12, 41), (pc::Cell{'7', 15, 2}));
  Run(kOpen + "D{Enter}{Enter}");
  EXPECT_EQ(Text(9, 51, 10), "03-15-1991");
}

// A choice that is not one letter of I, N, D and L.
class BadLetterTest : public ChangeTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BadLetterTest, IsRefusedWithMessageOne) {
  Run(kOpen + GetParam() + "{Enter}");
  ExpectError(kit::Message::kCorrectInformationRequired);
  EXPECT_EQ(Bytes(), CourseFileBytes(courses));
}

// The answer is compared as a whole: a valid first letter does not rescue "NA" or "IN", and the
// blanks in " N" and "N " are not trimmed. S has a meaning in the save stage but not here.
INSTANTIATE_TEST_SUITE_P(Letters, BadLetterTest, ::testing::Values("NA", "NAME", "X", "IN", "S", " N", "N "));

TEST_F(ChangeTest, AfterABadLetterTheCardCopyIsBack) {
  Run(kOpen + "NA{Enter}x");
  ExpectCard(courses[0]);
  ExpectChoiceWindow();
  // Where the error box stood beside the choice window, the card copy shows again.
  EXPECT_EQ(CellAt(18, 11), (pc::Cell{' ', 0, 1}));
  EXPECT_EQ(CellAt(19, 65), (pc::Cell{' ', 0, 1}));
  EXPECT_EQ(CellAt(21, 12), (pc::Cell{' ', 0, 1}));
  EXPECT_EQ(CellAt(20, 66), (pc::Cell{' ', 0, 1}));
}

TEST_F(ChangeTest, LowerCaseLetterChooses) {
  Run(kOpen + "l{Enter}");
  EXPECT_EQ(Text(9, 31, 33), " Please Enter New Course Location");
}

// F10 in the middle of a change, before anything is saved.
class ChangeTrapTest : public ChangeTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ChangeTrapTest, LeavesTheFileUntouchedAndShowsTheMainMenu) {
  Run(GetParam());
  ASSERT_TRUE(ended_by_script);
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(Bytes(), CourseFileBytes(courses));
  // Several of the key sequences have already entered 40 as the new identifier. Position 1 still
  // reading 10 shows that the index in memory, like the file, was not touched before a save.
  EXPECT_EQ(course::IndexedId(program, 1), "10");
}

// The steps run from the identifier prompt through the choice and a half-typed field to the save
// stage, with different trapped keys among them.
INSTANTIATE_TEST_SUITE_P(Steps, ChangeTrapTest,
                         ::testing::Values("CC1{F10}", "CC10{Enter}{Ahead}{F10}", "CC10{Enter}N{Enter}RENAMED{F10}",
                                           "CC10{Enter}N{Enter}RENAMED{Enter}{F10}",
                                           "CC10{Enter}I{Enter}40{Enter}N{Enter}X{S-F10}",
                                           "CC10{Enter}D{Enter}{Enter}{Ahead}{C-Break}",
                                           "CC10{Enter}I{Enter}40{Enter}{Enter}{F10}",
                                           "CC10{Enter}L{Enter}PLACE{Enter}{Enter}{C-A-Del}"));

}  // namespace
}  // namespace course_test
