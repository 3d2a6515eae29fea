// Adding a course, run through the whole program from the main menu: the screens of
// every step, the refusals and start-overs, and the bytes of the record appended.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/course_program.h"
#include "kit/errors.h"
#include "tests/course/operation_session.h"

namespace course_test {
namespace {

// Main menu C, manager's menu A, introduction A: the identifier is asked next.
const std::string kToIdentifier = "CAA";

std::string Pad(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// The 113 bytes of a freshly added course, spelled out field by field.
std::string NewRecordBytes(const std::string& id, const std::string& date, const std::string& name,
                           const std::string& location) {
  std::string bytes = Pad(id, 4) + date + Pad(name, 34) + Pad(location, 34);
  bytes += ' ';                                                             // not marked
  bytes += std::string("\x06\x00", 2);                                      // six tees
  bytes += std::string(4, '\0');                                            // no correction yet
  for (int k = 0; k < 6; ++k) bytes += std::string("\x00\x00\x8C\x42", 4);  // 70.0
  return bytes;
}

// The keys of a whole add from the main menu, answered `answer` at the confirmation.
std::string AddKeys(const std::string& id, const std::string& name, const std::string& location,
                    const std::string& answer = "Y") {
  return kToIdentifier + id + "{Enter}" + name + "{Enter}" + location + "{Enter}" + answer;
}

class AddTest : public OperationTest {
 protected:
  bool ShowsMainMenu() const { return Text(2, 31, 17) == "M A I N   M E N U"; }
  bool ShowsIntroduction() const {
    return Text(2, 25, 29) == "A D D   N E W   R E C O R D S" &&
           Text(11, 11, 55) == " The information you are about to provide will be used ";
  }
  bool ShowsError(kit::Message number) const { return Row(18).find(kit::ErrorMessage(number)) != std::string::npos; }
  std::string FileBytes() const { return folder.Exists("ITEM.002") ? folder.Read("ITEM.002") : std::string(); }
  std::vector<int> IndexedRecords() const {
    std::vector<int> records;
    for (int position = 1; position <= session->program.CourseCount; ++position) {
      records.push_back(course::IndexEntry(session->program, position).RecordNumber);
    }
    return records;
  }
};

TEST_F(AddTest, IntroductionWaitsForA) {
  RunFresh("CA");
  ASSERT_TRUE(ShowsIntroduction());
  EXPECT_EQ(Look(CellAt(3, 3)), Look('A', 15, 3));
  EXPECT_EQ(Text(3, 3, 12), "Add a Record");
  EXPECT_EQ(Look(CellAt(10, 10)), Look('\xC9', 14, 2));
  EXPECT_EQ(Look(CellAt(13, 68)), Look('\xBC', 14, 2));
  EXPECT_EQ(Look(CellAt(11, 11)), Look(' ', 10, 2));
  EXPECT_EQ(Text(12, 11, 55), " to establish course references for your database.     ");
  EXPECT_EQ(Look(CellAt(12, 12)), Look('t', 10, 2));
  // The logo's first plate above the window.
  EXPECT_EQ(Text(7, 33, 15), " \xDF\xDB\xDF  \xDB \xDB  \xDB\xDF\xDF ");
  EXPECT_EQ(CellAt(7, 34).background, 6);

  for (const std::string key : {"x", "1", "{Enter}", "{PgDn}", "n"}) {
    RunFresh("CA" + key);
    EXPECT_TRUE(ShowsIntroduction()) << key;
    EXPECT_FALSE(ShowsError(kit::Message::kImproperSelection)) << key;
  }
}

TEST_F(AddTest, QOrEscAtTheIntroductionStartsTheMenusAfresh) {
  const int up_to_introduction = RunFresh("CA").machine.files.operations();
  for (const std::string key : {"Q", "q", "{Esc}"}) {
    RunFresh("CA" + key);
    EXPECT_TRUE(ShowsMainMenu()) << key;
    // Only the index, built again from the file, touches the files after the
    // introduction.
    EXPECT_GT(session->machine.files.operations(), up_to_introduction) << key;
  }
}

TEST_F(AddTest, IdentifierPromptEchoesOnGreen) {
  RunFresh(kToIdentifier + "1-2.");
  EXPECT_EQ(Text(16, 9, 13), "\xDD H E L P : \xDE");
  EXPECT_EQ(Text(17, 20, 39), " Course I.D. # limited to 4 characters!");
  EXPECT_EQ(Look(CellAt(6, 7)), Look('\xC9', 14, 2));
  EXPECT_EQ(Look(CellAt(9, 36)), Look('\xBC', 14, 2));
  EXPECT_EQ(Text(7, 8, 27), " Please Enter Course I.D. #");
  EXPECT_EQ(Look(CellAt(7, 9)), Look('P', 10, 2));
  EXPECT_EQ(Look(CellAt(8, 9)), Look(' ', 10, 2));
  EXPECT_EQ(Text(8, 10, 4), "1-2.");
  EXPECT_EQ(Look(CellAt(8, 10)), Look('1', 10, 2));
}

TEST_F(AddTest, NameThenDateThenLocation) {
  RunFresh(kToIdentifier + "12{Enter}");
  EXPECT_EQ(Text(17, 21, 38), " Course Name limited to 34 characters!");
  EXPECT_EQ(Look(CellAt(7, 6)), Look('\xC9', 14, 2));
  EXPECT_EQ(Look(CellAt(10, 44)), Look('\xBC', 14, 2));
  EXPECT_EQ(Text(8, 7, 25), " Please Enter Course Name");
  EXPECT_EQ(Look(CellAt(8, 8)), Look('P', 10, 2));

  OperationSession& later = Fresh();
  later.machine.clock.SetStart(2027, 3, 5, 8, 0, 0);
  ASSERT_TRUE(later.Run(kToIdentifier + "12{Enter}pine valley{Enter}"));
  // The name as stored, up to where the location's window covers it.
  EXPECT_EQ(Text(9, 9, 27), Pad("PINE VALLEY", 27));
  EXPECT_EQ(Look(CellAt(12, 5)), Look('\xC9', 14, 2));
  EXPECT_EQ(Look(CellAt(14, 39)), Look('\xBC', 14, 2));
  EXPECT_EQ(Text(13, 7, 19), " Date of Record -> ");
  EXPECT_EQ(Text(13, 27, 10), "03-05-2027");
  EXPECT_EQ(Look(CellAt(13, 27)), Look('0', 10, 2));
  EXPECT_EQ(Text(17, 19, 42), " Course Location limited to 34 characters!");
  EXPECT_EQ(Look(CellAt(6, 36)), Look('\xC9', 14, 2));
  EXPECT_EQ(Look(CellAt(9, 74)), Look('\xBC', 14, 2));
  EXPECT_EQ(Text(7, 37, 29), " Please Enter Course Location");
  EXPECT_EQ(Look(CellAt(8, 38)), Look(' ', 10, 2));
}

TEST_F(AddTest, ConfirmationAfterTheBluePatchAndAPause) {
  RunFresh(AddKeys("12", "N", "L", ""));
  // The blue patch over the help box, shown through the pause before the question.
  ASSERT_EQ(Shots().size(), 1u);
  const pc::TextScreen& patch = Shots()[0];
  EXPECT_EQ(Look(patch.At(16, 7)), Look('\xC9', 1, 1));
  EXPECT_EQ(Look(patch.At(18, 40)), Look(' ', 1, 1));
  EXPECT_EQ(Look(patch.At(21, 9)), Look('\xDB', 1, 0));
  EXPECT_EQ(session->machine.clock.Now(), 1000);

  EXPECT_EQ(Look(CellAt(17, 7)), Look('\xC9', 14, 1));
  EXPECT_EQ(Text(17, 9, 13), "\xDD N o t e : \xDE");
  EXPECT_EQ(Text(18, 10, 42), " Is the information you have just entered ");
  EXPECT_EQ(Look(CellAt(18, 11)), Look('I', 10, 1));
  EXPECT_EQ(Text(19, 9, 40), " accurate, and spelled correct (*Y or N)");
  EXPECT_EQ(Look(CellAt(19, 40)), Look('(', 10, 1));
  EXPECT_EQ(Look(CellAt(19, 41)), Look('*', 15, 1));
  EXPECT_EQ(Look(CellAt(19, 42)), Look('Y', 15, 1));
  EXPECT_EQ(Look(CellAt(19, 43)), Look(' ', 10, 1));
  EXPECT_EQ(Screen().row(), 19);
  EXPECT_EQ(Screen().column(), 50);
}

TEST_F(AddTest, TheAnswerIsWrittenAfterTheQuestion) {
  // Y, y and Enter: "Y" in white after the question, seen through the pause that follows.
  for (const std::string answer : {"Y", "y", "{Enter}"}) {
    folder.Write("ITEM.002", "");
    RunFresh(AddKeys("12", "N", "L", answer));
    ASSERT_EQ(Shots().size(), 2u) << answer;
    EXPECT_EQ(Look(Shots()[1].At(19, 50)), Look('Y', 15, 1)) << answer;
    EXPECT_EQ(Look(Shots()[1].At(19, 51)), Look(' ', 14, 1)) << answer;
  }
  // N: no pause, the introduction again.
  folder.Write("ITEM.002", "");
  RunFresh(AddKeys("12", "N", "L", "N"));
  EXPECT_EQ(Shots().size(), 1u);
  EXPECT_TRUE(ShowsIntroduction());
}

TEST_F(AddTest, StoredCourseIsExactAndTakesItsPlaceInTheIndex) {
  // The last record is what the buffer holds when the add starts; nothing of it may
  // reach the new course.
  course::CourseRecord last = Course("40", std::string(34, 'W'), std::string(34, 'X'), true);
  last.TeeCount = 3;
  last.LastCorrection = 55.5f;
  last.Ratings = {61.0f, 62.0f, 63.0f, 64.0f, 65.0f, 66.0f};
  WriteCourses({Course("20"), last});
  const std::string before = FileBytes();

  // The date of record is taken when the date window is drawn, not when the course is
  // stored: the pauses carry the clock past midnight.
  OperationSession& run = Fresh();
  run.machine.clock.SetStart(2027, 3, 5, 23, 59, 59);
  ASSERT_TRUE(run.Run(AddKeys("30", "pine valley", "Clementon, N.J.") + "x"));
  EXPECT_EQ(run.machine.clock.DateText(), "03-06-2027");

  const std::string bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 3u * 113);
  EXPECT_EQ(bytes.substr(0, 226), before);
  EXPECT_EQ(bytes.substr(226), NewRecordBytes("30", "03-05-2027", "PINE VALLEY", "CLEMENTON, N.J."));
  EXPECT_EQ(run.program.CourseCount, 3);
  EXPECT_EQ(IndexedRecords(), (std::vector<int>{1, 3, 2}));
  EXPECT_TRUE(ShowsMainMenu());
}

TEST_F(AddTest, NoteAfterStoringWithTheCourseAlreadyInTheFile) {
  RunFresh(AddKeys("7", "N", "L"));
  EXPECT_EQ(FileBytes(), NewRecordBytes("7", "12-22-2026", "N", "L"));
  EXPECT_EQ(session->machine.clock.Now(), 2000);
  EXPECT_EQ(Look(CellAt(11, 13)), Look('\xC9', 14, 2));
  EXPECT_EQ(Look(CellAt(15, 65)), Look('\xBC', 14, 2));
  EXPECT_EQ(Text(11, 15, 9), "\xDD Note: \xDE");
  EXPECT_EQ(Text(12, 15, 48), " The information you have provided has been put ");
  EXPECT_EQ(Text(13, 15, 48), " into your golf course database for future use. ");
  EXPECT_EQ(Text(14, 25, 28), " Press any key to continue. ");
  EXPECT_EQ(Look(CellAt(14, 26)), Look('P', 10, 2));
  // The confirmation was wiped before the note.
  EXPECT_EQ(Look(CellAt(19, 41)), Look(' ', 0, 1));

  // Once stored, the course stays whatever follows.
  RunFresh(AddKeys("8", "N", "L") + "{F10}");
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(FileBytes(), NewRecordBytes("7", "12-22-2026", "N", "L") + NewRecordBytes("8", "12-22-2026", "N", "L"));
}

TEST_F(AddTest, FirstCourseIntoAnEmptyFileIsRecordOne) {
  ASSERT_FALSE(folder.Exists("ITEM.002"));
  RunFresh(AddKeys("1234", "AUGUSTA NATIONAL", "AUGUSTA, GEORGIA") + "{Enter}C");
  EXPECT_EQ(FileBytes(), NewRecordBytes("1234", "12-22-2026", "AUGUSTA NATIONAL", "AUGUSTA, GEORGIA"));
  EXPECT_EQ(session->program.CourseCount, 1);
  EXPECT_EQ(IndexedRecords(), (std::vector<int>{1}));
  // The manager's menu counts it.
  EXPECT_EQ(Text(20, 32, 4), "***1");
}

TEST_F(AddTest, EmptyIdentifierEndsTheAdd) {
  WriteCourses({Course("5")});
  const std::string before = FileBytes();
  RunFresh(kToIdentifier + "{Enter}");
  EXPECT_TRUE(ShowsError(kit::Message::kProperPasswordRequired));
  EXPECT_EQ(Text(18, 20, 35), " You MUST enter a proper password !");
  RunFresh(kToIdentifier + "{Enter}x");
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(AddTest, EmptyNameOrLocationStartsOver) {
  for (const std::string& keys : {kToIdentifier + "12{Enter}{Enter}", kToIdentifier + "12{Enter}N{Enter}{Enter}"}) {
    RunFresh(keys);
    EXPECT_TRUE(ShowsError(kit::Message::kCorrectInformationRequired)) << keys;
    RunFresh(keys + "x");
    EXPECT_TRUE(ShowsIntroduction()) << keys;
    // And from there a whole add goes through.
    RunFresh(keys + "xA13{Enter}N{Enter}L{Enter}Yx");
    EXPECT_EQ(FileBytes(), NewRecordBytes("13", "12-22-2026", "N", "L")) << keys;
    folder.Write("ITEM.002", "");
  }
}

TEST_F(AddTest, FieldLengthsAreCheckedAndAskedAgain) {
  const std::string name(34, 'N');
  const std::string location(34, 'L');
  struct Case {
    std::string before;              // keys up to the field
    std::string longest;             // the most the field takes
    std::string after;               // keys after the field, up to the stored course
    int row, column;                 // where the field is typed
    std::string help;                // the field's help line, on row 17
    std::string id, name, location;  // the course stored
  };
  const Case cases[] = {
      {kToIdentifier, "1234", "N{Enter}L{Enter}Yx", 8, 10, " Course I.D. # limited to 4 characters!", "1234", "N", "L"},
      {kToIdentifier + "1{Enter}", name, "L{Enter}Yx", 9, 9, " Course Name limited to 34 characters!", "1", name, "L"},
      {kToIdentifier + "1{Enter}N{Enter}", location, "Yx", 8, 39, " Course Location limited to 34 characters!", "1",
       "N", location},
  };
  for (const Case& c : cases) {
    const std::string too_long = c.longest + c.longest.substr(0, 1);
    RunFresh(c.before + too_long + "{Enter}");
    EXPECT_EQ(Text(17, 8, 56), " Characters EXCEED maximum !  Press any key to continue.") << c.help;
    EXPECT_EQ(Look(CellAt(17, 9)), Look('C', 12, 0)) << c.help;

    // The same field again: its help drawn anew over the blanked box, the field empty.
    RunFresh(c.before + too_long + "{Enter}x");
    EXPECT_NE(Row(17).find(c.help), std::string::npos) << c.help;
    EXPECT_EQ(Text(c.row, c.column, static_cast<int>(too_long.size())), std::string(too_long.size(), ' ')) << c.help;
    EXPECT_EQ(FileBytes(), "") << c.help;

    RunFresh(c.before + too_long + "{Enter}x" + c.longest + "{Enter}" + c.after);
    EXPECT_EQ(FileBytes(), NewRecordBytes(c.id, "12-22-2026", c.name, c.location)) << c.help;
    folder.Write("ITEM.002", "");
  }
}

// A name typed past the screen's right edge is echoed to column 80 and no further, and
// all of it is blanked when refused: nothing wraps onto the next row, nothing stays for
// later screens.
TEST_F(AddTest, ANameTypedPastTheRowsEndLeavesNothingBehind) {
  const std::string typed(90, 'N');
  RunFresh(kToIdentifier + "1{Enter}" + typed);
  EXPECT_EQ(Text(9, 9, 72), std::string(72, 'N'));
  EXPECT_EQ(Row(10).find('N'), std::string::npos) << Row(10);

  // Asked again: the prompt's window and its shadow drawn anew up to column 46,
  // blanks beyond it.
  RunFresh(kToIdentifier + "1{Enter}" + typed + "{Enter}x");
  EXPECT_EQ(Text(9, 47, 34), std::string(34, ' '));
  EXPECT_EQ(Look(CellAt(9, 80)), Look(' ', 11, 1));
  EXPECT_EQ(Row(10).find('N'), std::string::npos) << Row(10);

  RunFresh(kToIdentifier + "1{Enter}" + typed + "{Enter}xN{Enter}L{Enter}Yx");
  EXPECT_EQ(FileBytes(), NewRecordBytes("1", "12-22-2026", "N", "L"));
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(Row(row).find("NN"), std::string::npos) << row << ": " << Row(row);
}

TEST_F(AddTest, DuplicateIdentifierStartsOverAndLeavesTheStoredCourse) {
  course::CourseRecord stored = Course("12", "OLD COURSE", "OLD PLACE", true);
  stored.TeeCount = 2;
  stored.LastCorrection = 61.5f;
  stored.Ratings = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
  WriteCourses({stored, Course("99")});
  const std::string before = FileBytes();

  RunFresh(kToIdentifier + "12{Enter}");
  EXPECT_EQ(Text(18, 20, 35), " You MUST enter a proper password !");
  RunFresh(kToIdentifier + "12{Enter}x");
  EXPECT_TRUE(ShowsIntroduction());
  EXPECT_EQ(FileBytes(), before);

  // The lookup loaded the stored course into the buffer; the next course is built
  // afresh all the same.
  RunFresh(kToIdentifier + "12{Enter}xA13{Enter}N{Enter}L{Enter}Yx");
  EXPECT_EQ(FileBytes(), before + NewRecordBytes("13", "12-22-2026", "N", "L"));
}

TEST_F(AddTest, IdentifiersThatDifferOnlyInFormAreDifferentCourses) {
  for (const std::string id : {"012", "12.0", "1", "-12"}) {
    WriteCourses({Course("12")});
    RunFresh(AddKeys(id, "N", "L") + "x");
    const std::string bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 2u * 113) << id;
    EXPECT_EQ(bytes.substr(113), NewRecordBytes(id, "12-22-2026", "N", "L")) << id;
  }
  // "012" sorts before "12": the new record comes first in the index.
  WriteCourses({Course("12")});
  RunFresh(AddKeys("012", "N", "L") + "x");
  EXPECT_EQ(IndexedRecords(), (std::vector<int>{2, 1}));
}

TEST_F(AddTest, NAtTheConfirmationStoresNothingAndStartsOver) {
  RunFresh(AddKeys("12", "FIRST", "L", "N"));
  EXPECT_TRUE(ShowsIntroduction());
  EXPECT_EQ(FileBytes(), "");
  RunFresh(AddKeys("12", "FIRST", "L", "N") + "A12{Enter}SECOND{Enter}L{Enter}{Enter}x");
  EXPECT_EQ(FileBytes(), NewRecordBytes("12", "12-22-2026", "SECOND", "L"));
}

TEST_F(AddTest, TrappedKeysAnywhereInTheAddLeaveTheFileUntouched) {
  WriteCourses({Course("20"), Course("10")});
  const std::string before = FileBytes();
  const std::string keys[] = {
      kToIdentifier + "12{F10}",
      kToIdentifier + "12{Enter}PI{F10}",
      kToIdentifier + "12{Enter}PINE{Enter}LO{S-F10}",
      kToIdentifier + "12{Enter}PINE{Enter}LOC{Enter}{Ahead}{F10}",  // during the pause
      AddKeys("12", "PINE", "LOC", "{C-Break}"),
      kToIdentifier + "123456{Enter}{F10}",  // in the length box
      kToIdentifier + "{Enter}{C-A-Del}",    // in the error box
  };
  for (const std::string& script : keys) {
    RunFresh(script);
    EXPECT_TRUE(ShowsMainMenu()) << script;
    EXPECT_EQ(FileBytes(), before) << script;
    EXPECT_EQ(session->program.CourseCount, 2) << script;
  }
}

TEST_F(AddTest, FullIndexRefusesBeforeTheIntroduction) {
  struct Case {
    int records;
    bool refused;
  };
  for (const Case& c : {Case{998, false}, Case{999, true}, Case{1000, true}}) {
    std::vector<course::CourseRecord> courses;
    for (int i = 1; i <= c.records; ++i) courses.push_back(Course(std::to_string(i)));
    WriteCourses(courses);
    const std::string before = FileBytes();
    // A file of more courses than the index keeps is told of first, over the main menu.
    const std::string told = c.records > course::kIndexRoom ? "x" : "";
    RunFresh(told + "CA");
    EXPECT_EQ(ShowsError(kit::Message::kChangeNotAllowed), c.refused) << c.records;
    EXPECT_EQ(ShowsIntroduction(), !c.refused) << c.records;
    if (c.refused) {
      EXPECT_EQ(Text(18, 18, 39), " Changes to this area are not allowed !");
      RunFresh(told + "CAx");
      EXPECT_TRUE(ShowsMainMenu()) << c.records;
      EXPECT_EQ(FileBytes(), before) << c.records;
    } else {
      RunFresh(AddKeys("0", "N", "L") + "x");
      EXPECT_EQ(FileBytes(), before + NewRecordBytes("0", "12-22-2026", "N", "L"));
      EXPECT_EQ(session->program.CourseCount, 999);
    }
  }
}

}  // namespace
}  // namespace course_test
