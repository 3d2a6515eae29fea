// Correcting one tee rating: the rating number, the refusals of empty ratings, the
// limits of the course length, the confirmation and the save stage.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/course_file.h"
#include "kit/errors.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using course::CourseRecord;

// Manager's menu, correct, the course with identifier 10, and R.
const std::string kOpen = "CR10{Enter}R";

// Every key string given to Run starts again from the manager's menu, so a test that needs a later
// stage types the whole path once more. What a run saved stays in the folder for the next one.
class CorrectTest : public CourseTest {
 protected:
  // The courses member is already initialised when this body runs, because member initialisers
  // come before it, so both records reach the file. A test that alters courses afterwards must
  // call WriteCourses again, or the program still reads the old ones.
  CorrectTest() { WriteCourses(courses); }

  std::string Bytes() const { return folder.Read("ITEM.002"); }
  bool ShowsMainMenu() const { return Text(2, 31, 17) == "M A I N   M E N U"; }

  // Works out where a centred message starts inside 54 columns from column 11. A message of 27
  // characters starts at 11 + 27 / 2 = 24, since integer division leaves the odd column on the
  // right.
  void ExpectError(kit::Message number) const {
    const std::string message(kit::ErrorMessage(number));
    const int column = 11 + (54 - static_cast<int>(message.size())) / 2;
    EXPECT_EQ(Text(18, column, static_cast<int>(message.size())), message);
    // The error box changes this same cell, which ExpectRatingNumberWindow expects as 186 in
    // colour 14 on 2, so the two helpers cannot both pass on one screen.
    EXPECT_EQ(CellAt(17, 10), (pc::Cell{201, 12, 0}));
  }

  // The rating number window, waiting for the number, with no error box over it.
  void ExpectRatingNumberWindow() const {
    EXPECT_EQ(Text(17, 12, 42), " Enter # of Course Rating to be corrected:");
    EXPECT_EQ(CellAt(17, 13), (pc::Cell{'E', 10, 2}));
    EXPECT_EQ(Text(18, 21, 12), " (i.e. <3>) ");
    EXPECT_EQ(CellAt(18, 22), (pc::Cell{'(', 14, 2}));
    // An error box still open would show 201 in colour 12 on 0 here, so this cell proves that the
    // message has been taken away.
    EXPECT_EQ(CellAt(17, 10), (pc::Cell{186, 14, 2}));
    EXPECT_EQ(CellAt(17, 58), (pc::Cell{' ', 14, 2}));
  }

  // The value window, waiting for the value, with no confirmation over the card.
  void ExpectValueWindow(const std::string& limits) const {
    EXPECT_EQ(Text(17, 13, 31), limits);
    EXPECT_EQ(Text(18, 13, 28), " Corrected Course Rating is:");
    EXPECT_EQ(CellAt(18, 45), (pc::Cell{' ', 14, 2}));
    // The confirmation text starts at this cell on background 6. Background 7 is the card's own,
    // so it shows that the card is uncovered again.
    EXPECT_EQ(CellAt(14, 24).background, 7);
  }

  // The courses with one record changed.
  std::vector<CourseRecord> With(const CourseRecord& first) const {
    // Works on a copy, so courses keeps describing the file as it was before the correction.
    std::vector<CourseRecord> changed = courses;
    changed[0] = first;
    return changed;
  }

  // The second record is there to catch stray writes: the tests compare the bytes of the whole
  // file, so a change to course 20 fails them too.
  std::vector<CourseRecord> courses = {Course("10", "FIRST"), Course("20", "SECOND")};
};

TEST_F(CorrectTest, LookupAndTheCardWaitingForR) {
  WriteSettings();
  Run("CR10{Enter}");
  EXPECT_EQ(Text(2, 25, 29), "C O R R E C T   R E C O R D S");
  EXPECT_EQ(Text(3, 3, 14), "Change Ratings");
  EXPECT_EQ(CellAt(3, 10), (pc::Cell{'R', 15, 3}));
  EXPECT_EQ(Text(9, 30, 4), "10  ");
  EXPECT_EQ(Text(13, 25, 4), "70.0");
  // The saved screen is the card.
  EXPECT_EQ(platform::headless::TextAt(machine.platform.screen, 9, 30, 4, 3), "10  ");
  Run("CR10{Enter}q");
  EXPECT_TRUE(ShowsMainMenu());
  // X is no choice on the card. It is passed over, and the R after it still opens the rating
  // number window.
  Run("CR10{Enter}XR");
  ExpectRatingNumberWindow();
}

// The two refusals lead to different places once a key dismisses the message: an empty identifier
// goes back to the main menu, an unknown one to the identifier prompt.
TEST_F(CorrectTest, EmptyIdentifierEndsAndAnUnknownOneAsksAgain) {
  WriteSettings();
  Run("CR{Enter}");
  ExpectError(kit::Message::kProperPasswordRequired);
  Run("CR{Enter}x");
  EXPECT_TRUE(ShowsMainMenu());
  Run("CR77{Enter}");
  ExpectError(kit::Message::kCourseNotFound);
  Run("CR77{Enter}x");
  EXPECT_EQ(Text(7, 8, 27), " Please Enter Course I.D. #");
}

// The limits of the course length, at and just past their edges.
struct LimitCase {
  const char* course_length;  // nullptr: no settings file
  // Kept as typed text, so that an empty entry and a lone minus sign can be cases too.
  const char* value;
  // True when the value leads to the confirmation, false when the value window asks again.
  bool accepted;
};

class LimitTest : public CorrectTest, public ::testing::WithParamInterface<LimitCase> {
 protected:
  // Keys that come before the manager's menu.
  std::string Start() {
    // Without a settings file the program first waits for a key, so the Enter has to stand before
    // the menu keys or it would throw the rest of the script out of step.
    if (GetParam().course_length == nullptr) return "{Enter}";  // ends the report of the missing file
    WriteSettings(GetParam().course_length);
    return "";
  }
  // Must not be called when course_length is nullptr, because a std::string cannot be built from
  // it. The test supplies the text itself in that case.
  std::string LimitsText() const {
    return std::string(GetParam().course_length) == "9" ? " Limits ->  Low: 26   High: 44 "
                                                        : " Limits ->  Low: 64   High: 84 ";
  }
};

// A refused value is judged by the window that comes back and an unchanged file. An accepted one
// needs two runs: the first stops at the confirmation, the second goes on through Y and S to the
// stored bytes.
TEST_P(LimitTest, ValueInsideIsConfirmedAndStoredOutsideAskedAgain) {
  // Start also writes the settings file, so it has to be called before the first Run. Its keys are
  // kept for the second one.
  const std::string start = Start();
  const std::string value = GetParam().value;
  if (!GetParam().accepted) {
    Run(start + kOpen + "2{Enter}" + value + "{Enter}");
    ExpectValueWindow(GetParam().course_length == nullptr ? " Limits ->  Low: 64   High: 84 " : LimitsText());
    EXPECT_EQ(Bytes(), CourseFileBytes(courses));
    return;
  }
  Run(start + kOpen + "2{Enter}" + value + "{Enter}");
  EXPECT_EQ(Text(14, 24, 26), " Is this correct (*Y or N)");
  Run(start + kOpen + "2{Enter}" + value + "{Enter}YS");
  CourseRecord corrected = courses[0];
  // Rating number 2 is typed, and the array counts from zero, so the value lands in element 1.
  // LastCorrection takes the same value.
  corrected.Ratings[1] = std::stof(value);
  corrected.LastCorrection = std::stof(value);
  EXPECT_EQ(Bytes(), CourseFileBytes(With(corrected)));
}

// Length 9 has the limits 26 to 44, while 18, 27 and a missing settings file share 64 to 84. Both
// ends are inclusive: 64 passes and 63.9 does not. The value 64 with length 9 and the value 26
// with length 27 show that the limits really switch, as each would pass under the other pair.
INSTANTIATE_TEST_SUITE_P(Edges, LimitTest,
                         ::testing::Values(LimitCase{"18", "64", true}, LimitCase{"18", "84", true},
                                           LimitCase{"18", "63.9", false}, LimitCase{"18", "84.1", false},
                                           LimitCase{"9", "26", true}, LimitCase{"9", "44", true},
                                           LimitCase{"9", "25.9", false}, LimitCase{"9", "44.1", false},
                                           LimitCase{"9", "64", false}, LimitCase{nullptr, "64", true},
                                           LimitCase{nullptr, "84.1", false}, LimitCase{nullptr, "44", false},
                                           LimitCase{"27", "84", true}, LimitCase{"27", "26", false},
                                           LimitCase{"18", "", false}, LimitCase{"18", "-", false}));

TEST_F(CorrectTest, LimitsTextWithItsNumbersInWhite) {
  for (const auto& [length, text] :
       {std::pair{"18", " Limits ->  Low: 64   High: 84 "}, std::pair{"9", " Limits ->  Low: 26   High: 44 "}}) {
    WriteSettings(length);
    Run(kOpen + "2{Enter}");
    ExpectValueWindow(text);
    // The text starts at column 13, so the low limit's two digits fall on columns 30 and 31 and
    // the high limit's on 41 and 42.
    for (int column : {30, 31, 41, 42}) EXPECT_EQ(CellAt(17, column).foreground, 15) << length << " " << column;
    // These are the blanks on either side of each number and the first column of the text, so
    // white that spreads one cell too far is caught.
    for (int column : {29, 32, 40, 43, 13}) EXPECT_EQ(CellAt(17, column).foreground, 14) << length << " " << column;
    EXPECT_EQ(CellAt(17, 30).background, 2);
    EXPECT_EQ(CellAt(18, 44), (pc::Cell{' ', 15, 2}));
  }
}

TEST_F(CorrectTest, ConfirmationWithItsDefaultInWhite) {
  WriteSettings();
  Run(kOpen + "2{Enter}75{Enter}");
  EXPECT_EQ(CellAt(13, 22), (pc::Cell{201, 14, 6}));
  EXPECT_EQ(CellAt(14, 25), (pc::Cell{'I', 10, 6}));
  // The text starts at column 24, which puts the star on 42 and the Y on 43. Only these two are
  // white, and the blank at 44 is back in colour 10.
  EXPECT_EQ(CellAt(14, 42), (pc::Cell{'*', 15, 6}));
  EXPECT_EQ(CellAt(14, 43), (pc::Cell{'Y', 15, 6}));
  EXPECT_EQ(CellAt(14, 44), (pc::Cell{' ', 10, 6}));
  // N asks for the value again; the confirmation is gone with the saved screen.
  Run(kOpen + "2{Enter}75{Enter}n");
  ExpectValueWindow(" Limits ->  Low: 64   High: 84 ");
  EXPECT_EQ(Bytes(), CourseFileBytes(courses));
  // Enter counts as Y, and the save stage shows the corrected card.
  Run(kOpen + "2{Enter}75{Enter}{Enter}");
  EXPECT_EQ(Text(3, 3, 11), "Save record");
  EXPECT_EQ(CellAt(3, 3), (pc::Cell{'S', 15, 3}));
  EXPECT_EQ(Text(13, 42, 4), "75.0");
  EXPECT_EQ(Text(13, 25, 4), "70.0");
  // Y changes only the card. The file stays as it was until S is pressed in the save stage.
  EXPECT_EQ(Bytes(), CourseFileBytes(courses));
}

// Rating numbers that name no rating: asked again, without a message.
class RatingNumberTest : public CorrectTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RatingNumberTest, OutsideOneToSixIsAskedAgainSilently) {
  WriteSettings();
  Run(kOpen + GetParam() + "{Enter}");
  ExpectRatingNumberWindow();
  EXPECT_EQ(Bytes(), CourseFileBytes(courses));
}

// The number is rounded before its range is checked: 0.5 goes to the even 0 and 6.6 to 7, both
// outside 1 to 6. The 400 nines are beyond the range of a double, so the case covers overflow
// while the text is read.
INSTANTIATE_TEST_SUITE_P(Numbers, RatingNumberTest,
                         ::testing::Values("0", "7", "", "-1", "0.5", "6.6", "-", "99999", std::string(400, '9')));

// Rating numbers and the rating they choose.
struct RoundingCase {
  const char* typed;
  // Counts from one, as the user types it. The test subtracts one for the array.
  int rating;
};

class RoundingTest : public CorrectTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(RoundingTest, NearestWholeWithHalvesToEven) {
  WriteSettings();
  Run(kOpen + GetParam().typed + "{Enter}75{Enter}YS");
  CourseRecord corrected = courses[0];
  corrected.Ratings[static_cast<std::size_t>(GetParam().rating - 1)] = 75.0f;
  corrected.LastCorrection = 75.0f;
  EXPECT_EQ(Bytes(), CourseFileBytes(With(corrected)));
}

// Halves go to the even neighbour, so 2.5 and 1.5 both choose rating 2, 3.5 chooses 4, and 6.5 is
// still valid as 6. In "3.2-1" only the leading 3.2 counts: as a subtraction it would be 2.2 and
// choose rating 2.
INSTANTIATE_TEST_SUITE_P(Halves, RoundingTest,
                         ::testing::Values(RoundingCase{"2.5", 2}, RoundingCase{"3.5", 4}, RoundingCase{"1.5", 2},
                                           RoundingCase{"6.5", 6}, RoundingCase{"1", 1}, RoundingCase{"5.7", 6},
                                           RoundingCase{"3.2-1", 3}, RoundingCase{"003", 3}));

class EmptyFirstRatingTest : public CorrectTest, public ::testing::WithParamInterface<int> {};

// A first rating below 1 blocks the whole record, whichever rating is chosen. Choice 1 gets this
// message as well and not the one for an empty chosen rating, so the first rating is tested before
// the chosen one.
TEST_P(EmptyFirstRatingTest, EveryChoiceIsMessageTen) {
  WriteSettings();
  courses[0].Ratings[0] = 0.9f;
  WriteCourses(courses);
  Run(kOpen + std::to_string(GetParam()) + "{Enter}");
  ExpectError(kit::Message::kEmptyAreaChangeNotAllowed);
  Run(kOpen + std::to_string(GetParam()) + "{Enter}x");
  ExpectRatingNumberWindow();
  EXPECT_EQ(Bytes(), CourseFileBytes(courses));
}

// Range leaves out its end, so this runs the choices 1 to 6.
INSTANTIATE_TEST_SUITE_P(Ratings, EmptyFirstRatingTest, ::testing::Range(1, 7));

// A rating counts as empty below 1: 0.0 and 0.99 are refused, exactly 1.0 is taken. The first
// rating is left alone, because an empty one would bring the other message.
TEST_F(CorrectTest, EmptyChosenRatingIsMessageEightAndOneIsNotEmpty) {
  WriteSettings();
  courses[0].Ratings[2] = 0.0f;
  courses[0].Ratings[4] = 0.99f;
  courses[0].Ratings[5] = 1.0f;
  WriteCourses(courses);
  for (const std::string number : {"3", "5"}) {
    Run(kOpen + number + "{Enter}");
    ExpectError(kit::Message::kImproperSelection);
    Run(kOpen + number + "{Enter}x");
    ExpectRatingNumberWindow();
  }
  Run(kOpen + "6{Enter}");
  ExpectValueWindow(" Limits ->  Low: 64   High: 84 ");
}

TEST_F(CorrectTest, NoTeeCountKeepsTheRatingsAndTakesOnlyTheLastCorrection) {
  WriteSettings();
  courses[0].TeeCount = 0;
  // Six different values, so that a write to the wrong rating would show in the bytes.
  courses[0].Ratings = {71.0f, 72.0f, 73.0f, 74.0f, 75.0f, 76.0f};
  WriteCourses(courses);
  Run(kOpen + "2{Enter}68.8{Enter}Y");
  // The card keeps 72.0 although 68.8 was confirmed. With a tee count of zero only LastCorrection
  // receives the value.
  EXPECT_EQ(Text(13, 42, 4), "72.0");
  Run(kOpen + "2{Enter}68.8{Enter}YS");
  CourseRecord corrected = courses[0];
  corrected.LastCorrection = static_cast<float>(68.8);
  EXPECT_EQ(Bytes(), CourseFileBytes(With(corrected)));
}

TEST_F(CorrectTest, MoreDecimalsThanASingleHoldsAreStoredRoundedToSingle) {
  WriteSettings();
  const std::string typed = "70.123456789012345";
  Run(kOpen + "4{Enter}" + typed + "{Enter}Y");
  EXPECT_EQ(Text(14, 25, 4), "70.1");
  Run(kOpen + "4{Enter}" + typed + "{Enter}YS");
  CourseRecord corrected = courses[0];
  // The expected value is read as a double and then narrowed, giving the four-byte single that the
  // record holds.
  corrected.Ratings[3] = static_cast<float>(std::stod(typed));
  corrected.LastCorrection = static_cast<float>(std::stod(typed));
  EXPECT_EQ(Bytes(), CourseFileBytes(With(corrected)));
}

TEST_F(CorrectTest, OnlyTheAcceptedValueIsWritten) {
  WriteSettings();
  // Takes the value through each outcome: 90 is above 84 and asked again, 66.6 is inside but
  // turned down with n, and 69 is confirmed and saved.
  Run(kOpen + "1{Enter}90{Enter}66.6{Enter}n69{Enter}YS");
  CourseRecord corrected = courses[0];
  corrected.Ratings[0] = 69.0f;
  corrected.LastCorrection = 69.0f;
  EXPECT_EQ(Bytes(), CourseFileBytes(With(corrected)));
  EXPECT_TRUE(ShowsMainMenu());
}

// Course 10 is the second record of the file but comes first in the sorted index. A save that used
// the index position as the record number would overwrite course 30.
TEST_F(CorrectTest, SaveWritesTheRecordFoundWhereverItStandsInTheIndex) {
  WriteSettings();
  courses = {Course("30", "THIRD"), Course("10", "FIRST"), Course("20", "SECOND")};
  WriteCourses(courses);
  Run(kOpen + "6{Enter}80{Enter}YS");
  std::vector<CourseRecord> expected = courses;
  expected[1].Ratings[5] = 80.0f;
  expected[1].LastCorrection = 80.0f;
  EXPECT_EQ(Bytes(), CourseFileBytes(expected));
}

TEST_F(CorrectTest, QuitInTheSaveStageWritesNothingAndAsksForACourseAgain) {
  WriteSettings();
  for (const std::string key : {"Q", "{Esc}"}) {
    // X is passed over in the save stage too, so the quit key after it still decides.
    Run(kOpen + "2{Enter}75{Enter}YX" + key);
    EXPECT_EQ(Text(2, 25, 29), "C O R R E C T   R E C O R D S");
    EXPECT_EQ(Text(7, 8, 27), " Please Enter Course I.D. #");
    EXPECT_EQ(CellAt(7, 9), (pc::Cell{'P', 10, 2}));
    EXPECT_EQ(Bytes(), CourseFileBytes(courses)) << key;
  }
  // The next course is corrected on its own.
  Run(kOpen + "2{Enter}75{Enter}YQ20{Enter}R1{Enter}65{Enter}YS");
  std::vector<CourseRecord> expected = courses;
  expected[1].Ratings[0] = 65.0f;
  expected[1].LastCorrection = 65.0f;
  EXPECT_EQ(Bytes(), CourseFileBytes(expected));
}

// Trapped keys in the middle of a correction, before S.
class CorrectTrapTest : public CorrectTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CorrectTrapTest, LeavesTheFileUntouchedAndShowsTheMainMenu) {
  WriteSettings();
  Run(GetParam());
  ASSERT_TRUE(ended_by_script);
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(Bytes(), CourseFileBytes(courses));
}

// The cases interrupt each stage in turn: a half-typed identifier, the card, the rating number, a
// half-typed value, the confirmation and the save stage. None of them presses S, so nothing may be
// written.
INSTANTIATE_TEST_SUITE_P(Steps, CorrectTrapTest,
                         ::testing::Values("CR1{F10}", "CR10{Enter}{F10}", "CR10{Enter}R3{F10}",
                                           "CR10{Enter}R3{Enter}7{S-F10}", "CR10{Enter}R3{Enter}75{Enter}{F10}",
                                           "CR10{Enter}R3{Enter}75{Enter}Y{Ahead}{F10}",
                                           "CR10{Enter}R3{Enter}75{Enter}Y{C-A-Ins}"));

}  // namespace
}  // namespace course_test
