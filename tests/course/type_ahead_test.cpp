// A quick typist's keys through the pauses of the course operations: a key typed
// before or during a pause ends it and arrives at the input that follows, as if it had
// been typed after the pause.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/course/operation_session.h"

namespace course_test {
namespace {

using course::CourseRecord;
using Courses = std::vector<CourseRecord>;

const CourseRecord kTen = Course("10", "TEN", "TEN TOWN");
const CourseRecord kTwenty = Course("20", "TWENTY", "TWENTY TOWN");
const CourseRecord kSeven = Course("7", "SEVEN", "SEVEN TOWN");
const Courses kLaid = {kTen, kTwenty, kSeven};

struct TypeAheadCase {
  const char* what;
  std::string script;
  std::function<void(Courses&)> change;  // what the operation did to the laid courses
  int row;                               // a line of the screen it ends on
  int column;
  std::string text;
};

class TypeAheadTest : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    WriteCourses(kLaid);
  }
};

TEST_F(TypeAheadTest, KeysTypedThroughAPauseArriveAtTheNextInput) {
  const TypeAheadCase cases[] = {
      {"Add: the answer typed during the look at the entries", "CAA12{Enter}PINE{Enter}LOC{Enter}{During}y",
       [](Courses& c) { c.push_back(Course("12", "PINE", "LOC")); }, 14, 25, " Press any key to continue. "},
      {"Change: the letter and Enter typed during the pause after the card",
       "CC7{Enter}{Ahead}n{Ahead}{Enter}NEWNAME{Enter}{Enter}S",
       [](Courses& c) { course::LSet(c[2].CourseName, course::kNameWidth, "NEWNAME"); }, 2, 31, "M A I N   M E N U"},
      {"Change: Enter at the letter typed during the pause after today's date",
       "CC10{Enter}D{Enter}{Enter}{During}{Enter}S", [](Courses&) {}, 2, 31, "M A I N   M E N U"},
      {"Correct: S typed during the pause after the answer", "CR10{Enter}R3{Enter}75{Enter}Y{During}S",
       [](Courses& c) {
         c[0].Ratings[2] = 75.0f;
         c[0].LastCorrection = 75.0f;
       },
       2, 31, "M A I N   M E N U"},
      {"Browse: PgDn typed during the note after M", "CB{PgDn}M{During}{PgDn}",
       [](Courses& c) { c[1].DeleteMark = "*"; }, 16, 28, "Record Number:  3 of  3"},
  };
  for (const TypeAheadCase& c : cases) {
    WriteCourses(kLaid);
    RunFresh(c.script);
    Courses expected = kLaid;
    c.change(expected);
    EXPECT_EQ(folder.Read("ITEM.002"), CourseFileBytes(expected)) << c.what;
    EXPECT_EQ(Text(c.row, c.column, static_cast<int>(c.text.size())), c.text) << c.what;
    EXPECT_TRUE(session->machine.keys.script_done()) << c.what;
  }
}

// One key pressed at the first pause ends every pause of the purge; it and every key
// typed while the purge ran are dropped before the closing note, which waits for a key
// pressed after it has appeared.
TEST_F(TypeAheadTest, OneKeyEndsEveryPauseOfThePurgeAndTheClosingNoteWaitsForANewOne) {
  Courses marked = kLaid;
  marked[0].DeleteMark = "*";
  for (const std::string typed : {"{During}x", "{During}x{Ahead}y{Ahead}{Enter}"}) {
    WriteCourses(marked);
    folder.Write("ITEM.990", "");
    OperationSession& run = RunFresh("CDD" + typed);
    EXPECT_EQ(run.machine.clock.Now(), 0) << typed;
    EXPECT_EQ(Text(10, 16, 27), " Press any key to continue.") << typed;
    EXPECT_EQ(run.machine.keys.keys_waiting(), 0U) << typed;
    EXPECT_EQ(folder.Read("ITEM.002"), CourseFileBytes({kTwenty, kSeven})) << typed;
    EXPECT_EQ(folder.Read("ITEM.990"), CourseFileBytes({marked[0]})) << typed;
  }
}

}  // namespace
}  // namespace course_test
