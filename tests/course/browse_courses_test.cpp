// Browsing the courses in identifier order and marking them, run through the whole
// program from the main menu: the card and position line, paging round the index, the
// marks written at once, the notes, and the wrong keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/browse_courses.h"
#include "course/course_file.h"
#include "kit/errors.h"
#include "tests/course/operation_session.h"

namespace course_test {
namespace {

std::string Pad34(const std::string& text) { return text + std::string(34 - text.size(), ' '); }

// Record 1 is "30", record 2 "10", record 3 "20": the index reads 10, 20, 30.
class BrowseTest : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    WriteCourses({Course("30", "THIRTY"), Course("10", "TEN"), Course("20", "TWENTY")});
  }
  bool ShowsMainMenu() const { return Text(2, 31, 17) == "M A I N   M E N U"; }
  bool ShowsError(kit::Message number) const { return Row(18).find(kit::ErrorMessage(number)) != std::string::npos; }
  std::string CardId() const { return Text(9, 30, 4); }
  std::string PositionLine(int length = 23) const { return Text(16, 28, length); }
  std::string FileBytes() const { return folder.Read("ITEM.002"); }
  // The file as written in SetUp with the mark byte of `record` set to `mark`.
  std::string WithMark(const std::string& bytes, int record, char mark) const {
    std::string marked = bytes;
    marked[static_cast<std::size_t>((record - 1) * 113 + 82)] = mark;
    return marked;
  }
};

TEST_F(BrowseTest, FirstCardWithItsPositionLine) {
  RunFresh("CB");
  EXPECT_EQ(Text(2, 26, 27), "B R O W S E   R E C O R D S");
  EXPECT_EQ(Text(3, 3, 34), "PgUp=Prev  PgDn=Next  Mark  Unmark");
  EXPECT_EQ(Look(CellAt(3, 14)), Look('P', 15, 3));
  EXPECT_EQ(Look(CellAt(3, 25)), Look('M', 15, 3));
  EXPECT_EQ(Look(CellAt(3, 26)), Look('a', 1, 3));
  // The first course in identifier order is record 2.
  EXPECT_EQ(CardId(), "10  ");
  EXPECT_EQ(Text(10, 30, 34), Pad34("TEN"));
  EXPECT_EQ(Look(CellAt(9, 30)), Look('1', 15, 7));
  // Two blanks after the colon and after "of"; brown on black over the card's shadow.
  EXPECT_EQ(PositionLine(), "Record Number:  1 of  3");
  EXPECT_EQ(Look(CellAt(16, 28)), Look('R', 6, 0));
  EXPECT_EQ(Look(CellAt(16, 42)), Look(' ', 6, 0));
  EXPECT_EQ(Look(CellAt(16, 27)), Look('\xDB', 0, 0));
  EXPECT_EQ(Look(CellAt(16, 51)), Look('\xDB', 0, 0));
}

TEST_F(BrowseTest, PagingRunsRoundTheIndexBothWays) {
  struct Case {
    const char* keys;
    const char* line;
    const char* id;
  };
  const Case cases[] = {
      {"{PgDn}", "Record Number:  2 of  3", "20  "},
      {"{PgDn}{PgDn}", "Record Number:  3 of  3", "30  "},
      {"{PgDn}{PgDn}{PgDn}", "Record Number:  1 of  3", "10  "},
      {"{PgUp}", "Record Number:  3 of  3", "30  "},
      {"{PgUp}{PgUp}", "Record Number:  2 of  3", "20  "},
      {"{PgUp}{PgDn}", "Record Number:  1 of  3", "10  "},
      {"{X-PgDn}", "Record Number:  2 of  3", "20  "},  // the separate PgDn of the enhanced keyboard
  };
  for (const Case& c : cases) {
    RunFresh(std::string("CB") + c.keys);
    EXPECT_EQ(PositionLine(), c.line) << c.keys;
    EXPECT_EQ(CardId(), c.id) << c.keys;
  }
}

TEST_F(BrowseTest, OneCourseIsPositionOneOfOneWhicheverWay) {
  WriteCourses({Course("7", "SEVEN")});
  for (const std::string keys : {"", "{PgDn}", "{PgUp}", "{PgDn}{PgDn}{PgUp}"}) {
    RunFresh("CB" + keys);
    EXPECT_EQ(PositionLine(), "Record Number:  1 of  1") << keys;
    EXPECT_EQ(CardId(), "7   ") << keys;
  }
}

TEST_F(BrowseTest, PositionIsTheIndexOrderNotTheRecordNumber) {
  WriteCourses({Course("20"), Course("30")});
  const std::string before = FileBytes();
  // "10" is added as record 3 and is shown first.
  const std::string add = "CAA10{Enter}TEN{Enter}L{Enter}Yx";
  RunFresh(add + "CB");
  EXPECT_EQ(PositionLine(), "Record Number:  1 of  3");
  EXPECT_EQ(CardId(), "10  ");
  RunFresh("CB{PgUp}");
  EXPECT_EQ(PositionLine(), "Record Number:  3 of  3");
  EXPECT_EQ(CardId(), "30  ");
  // The mark of position 1 goes to record 3.
  RunFresh("CBMQ");
  const std::string bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 3u * 113);
  EXPECT_EQ(bytes.substr(0, 226), before);
  EXPECT_EQ(bytes[2 * 113 + 82], '*');
}

TEST_F(BrowseTest, MarksAreWrittenAtOnceToTheCourseShown) {
  struct Case {
    const char* keys;  // after the browse has started
    bool marked;       // every course marked beforehand
    int record;
    char mark;
  };
  const Case cases[] = {
      {"MQ", false, 2, '*'}, {"{PgDn}mq", false, 3, '*'},      {"{PgUp}M{Esc}", false, 1, '*'}, {"MQ", true, 2, '*'},
      {"UQ", true, 2, ' '},  {"{PgDn}{PgDn}uQ", true, 1, ' '}, {"UM{PgDn}Q", true, 2, '*'},
  };
  for (const Case& c : cases) {
    WriteCourses({Course("30", "THIRTY", "SOMEWHERE", c.marked), Course("10", "TEN", "SOMEWHERE", c.marked),
                  Course("20", "TWENTY", "SOMEWHERE", c.marked)});
    const std::string before = FileBytes();
    RunFresh(std::string("CB") + c.keys);
    EXPECT_TRUE(ShowsMainMenu()) << c.keys;
    EXPECT_EQ(FileBytes(), WithMark(before, c.record, c.mark)) << c.keys;
  }
}

TEST_F(BrowseTest, NoteAfterAMarkThenTheSameCourseAgain) {
  struct Case {
    const char* key;
    const char* note;
    int column;
  };
  const Case cases[] = {
      {"M", " Record is now  MARKED  for deletion !", 21},
      {"U", " Record is now  UNMARKED  from deletion !", 19},
  };
  for (const Case& c : cases) {
    RunFresh(std::string("CB{PgDn}") + c.key);
    // The note stands through the pause, under the card drawn again.
    ASSERT_EQ(Shots().size(), 1u) << c.key;
    const pc::TextScreen& shot = Shots()[0];
    const std::string note = c.note;
    EXPECT_EQ(platform::headless::TextAt(shot, 19, c.column, static_cast<int>(note.size())), note) << c.key;
    EXPECT_EQ(Look(shot.At(19, c.column + 1)), Look('R', 10, 7)) << c.key;
    EXPECT_EQ(Look(shot.At(18, 18)), Look('\xC9', 15, 7)) << c.key;
    EXPECT_EQ(Look(shot.At(20, 62)), Look('\xBC', 15, 7)) << c.key;
    EXPECT_EQ(platform::headless::TextAt(shot, 18, 20, 9), "\xDD Note: \xDE") << c.key;
    EXPECT_EQ(platform::headless::TextAt(shot, 9, 30, 4), "20  ") << c.key;
    // Afterwards the work area is cleared and the same position shown again.
    EXPECT_EQ(PositionLine(), "Record Number:  2 of  3") << c.key;
    EXPECT_EQ(CardId(), "20  ") << c.key;
    EXPECT_EQ(Look(CellAt(19, 30)), Look(' ', 0, 1)) << c.key;
  }
}

TEST_F(BrowseTest, WrongKeyGivesMessageEightAndTheFirstCourseAgain) {
  const std::string before = FileBytes();
  for (const std::string key : {"{Enter}", "x", "1", "{Up}", "{Home}", "{Bksp}"}) {
    RunFresh("CB{PgDn}" + key);
    EXPECT_TRUE(ShowsError(kit::Message::kImproperSelection)) << key;
    EXPECT_EQ(Text(18, 19, 38), " You have made an improper selection !") << key;
    RunFresh("CB{PgDn}" + key + "z");
    EXPECT_EQ(PositionLine(), "Record Number:  1 of  3") << key;
    EXPECT_EQ(CardId(), "10  ") << key;
    EXPECT_EQ(Text(2, 26, 27), "B R O W S E   R E C O R D S") << key;
    EXPECT_EQ(FileBytes(), before) << key;
  }
}

TEST_F(BrowseTest, EscOrQEndsTheBrowse) {
  const std::string before = FileBytes();
  for (const std::string key : {"Q", "q", "{Esc}"}) {
    RunFresh("CB{PgDn}" + key);
    EXPECT_TRUE(ShowsMainMenu()) << key;
    EXPECT_EQ(FileBytes(), before) << key;
  }
}

TEST_F(BrowseTest, TrappedKeysEndTheBrowseAndKeepWrittenMarks) {
  const std::string before = FileBytes();
  RunFresh("CB{PgDn}{F10}");
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(FileBytes(), before);
  // A trapped key during the note: the mark is in the file already.
  RunFresh("CB{PgDn}M{Ahead}{F10}");
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(FileBytes(), WithMark(before, 3, '*'));
}

TEST_F(BrowseTest, CourseTheLookupCannotFindEndsTheBrowse) {
  // A control character sorts before the blank: the padded order of the index and the
  // trimmed comparison of the lookup disagree, and "1" is not found at position 2.
  WriteCourses({Course("1"), Course("1\x1F")});
  RunFresh("CB");
  EXPECT_EQ(CardId(), "1\x1F  ");
  RunFresh("CB{PgDn}");
  EXPECT_TRUE(ShowsError(kit::Message::kCourseNotFound));
  EXPECT_EQ(Text(18, 13, 49), " The name of the course was not found! Try again!");
  RunFresh("CB{PgDn}x");
  EXPECT_TRUE(ShowsMainMenu());
}

// MarkCourse on its own, over a built index.
TEST(MarkCourseTest, OnlyMAndUWriteTheRecordOfTheFoundPosition) {
  struct Case {
    const char* key;
    char mark;  // byte 82 of record 2 afterwards; '-' for untouched
  };
  for (const Case& c : {Case{"M", '*'}, Case{"U", ' '}, Case{"X", '-'}, Case{"\r", '-'}, Case{"", '-'}}) {
    test_support::TempFolder other;
    const std::string bytes = CourseFileBytes({Course("30"), Course("10", "TEN", "SOMEWHERE", false)});
    std::string start = bytes;
    start[113 + 82] = '-';  // neither mark nor blank, so that any write shows
    other.Write("ITEM.002", start);
    platform::headless::HeadlessMachine fresh(other.path());
    course::CourseProgram run(fresh.platform);
    course::BuildIndex(run);
    ASSERT_TRUE(course::FindCourse(run, "10", run.CourseBuffer));
    run.kit.LastKey = c.key;
    course::MarkCourse(run, run.CourseBuffer);
    std::string expected = start;
    expected[113 + 82] = c.mark;
    EXPECT_EQ(other.Read("ITEM.002"), expected) << c.key;
    const bool wrote = c.mark != '-';
    EXPECT_EQ(fresh.platform.screen.At(18, 18).character == 0xC9, wrote) << c.key;
  }
}

}  // namespace
}  // namespace course_test
