// The main menu and the manager's menu: screens, refusals, hand-overs.

#include <gtest/gtest.h>

#include "course/main_menu.h"
#include "kit/errors.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

// Adds checks that read the menus at fixed screen places. They look at the screen as the run left
// it, so a script must stop on the screen in question.
class MenuTest : public CourseTest {
 protected:
  // Identifiers run from "1" to `count`; a count of 0 writes a course file with no records.
  void WriteCourseCount(int count) {
    std::vector<course::CourseRecord> courses;
    for (int i = 1; i <= count; ++i) courses.push_back(Course(std::to_string(i)));
    WriteCourses(courses);
  }
  bool ShowsMainMenu() const { return Text(2, 31, 17) == "M A I N   M E N U"; }
  bool ShowsManagersMenu() const { return Text(2, 30, 20) == "M G R ' S    M E N U"; }
  // The message line of the error box, when one is on the screen.
  bool ShowsError(kit::Message number) const { return Row(18).find(kit::ErrorMessage(number)) != std::string::npos; }
};

// The empty script stops the program at its first key wait, so this is the menu before any key.
// Foregrounds of 16 and above are the blinking forms: 31 is 15 blinking, 30 is 14 blinking.
TEST_F(MenuTest, MainMenuScreen) {
  WriteSettings();
  Run("");
  ASSERT_TRUE(ShowsMainMenu());
  EXPECT_EQ(Text(3, 3, 39), "Continue  Player Module  Manager Module");
  EXPECT_EQ(Text(8, 12, 15), "\xDD Welcome To: \xDE");
  EXPECT_EQ(CellAt(8, 10).foreground, 15);
  EXPECT_EQ(CellAt(8, 10).background, 7);
  EXPECT_EQ(Text(9, 14, 14), " The  TEEWISE ");
  EXPECT_EQ(CellAt(9, 15).foreground, 10);
  EXPECT_EQ(Text(10, 12, 18), " Course Generator ");
  EXPECT_EQ(CellAt(10, 13).foreground, 14);
  EXPECT_EQ(Text(7, 42, 19), "\xDD Program Design: \xDE");
  EXPECT_EQ(CellAt(7, 40).foreground, 11);
  for (int row : {8, 9, 10}) {
    std::string credits = Text(row, 41, 26);
    // Only checked for not being blank, so the wording of the credits can change without touching
    // this test.
    EXPECT_NE(credits, std::string(26, ' ')) << "credits line on row " << row;
  }
  EXPECT_EQ(Text(18, 24, 12), "\xDD CAUTION: \xDE");
  EXPECT_EQ(CellAt(18, 22).foreground, 31);
  EXPECT_EQ(CellAt(18, 22).background, 4);
  EXPECT_EQ(Text(19, 24, 32), " For  EMERGENCY  SHUTDOWN  . . .");
  EXPECT_EQ(CellAt(19, 25).foreground, 13);
  EXPECT_EQ(Text(20, 24, 31), " Press the  <F2>  Function Key.");
  // Only the key name blinks.
  EXPECT_EQ(CellAt(20, 37).foreground, 30);
  // The text starts in column 24, which puts F and 2 in columns 37 and 38 and the angle brackets,
  // which stay steady, in 36 and 39.
  EXPECT_EQ(CellAt(20, 38).foreground, 30);
  EXPECT_EQ(CellAt(20, 36).foreground, 13);
  EXPECT_EQ(CellAt(20, 39).foreground, 13);
}

// The line is centred, so its start moves with its length: the plural form has 57 characters and
// fills columns 11 to 67, the singular has 55 and fills 12 to 66.
TEST_F(MenuTest, CountLineWithItsSingularAndPluralAndAsterisks) {
  WriteSettings();
  struct Case {
    int count;
    int text_column;
    const char* line;
  };
  const Case cases[] = {
      {0, 11, " There are currently ***0 records in the COURSE.DAT file."},
      {1, 12, " There is currently ***1 record in the COURSE.DAT file."},
      {12, 11, " There are currently **12 records in the COURSE.DAT file."},
  };
  for (const auto& c : cases) {
    // Each count gets a session of its own, with a new folder and program, so no case sees the
    // records or the screen of the one before.
    CourseSession session;
    session.WriteSettings();
    std::vector<course::CourseRecord> courses;
    for (int i = 1; i <= c.count; ++i) courses.push_back(Course(std::to_string(i)));
    session.WriteCourses(courses);
    session.Run("C");
    ASSERT_TRUE(session.ended_by_script);
    std::string line = c.line;
    EXPECT_EQ(session.Text(20, c.text_column, static_cast<int>(line.size())), line) << c.count;
    // Column 32 holds the first asterisk in all three cases: 21 characters stand before it from
    // column 11, 20 from column 12.
    EXPECT_EQ(session.CellAt(20, 32).foreground, 10);
    EXPECT_EQ(session.CellAt(20, 32).background, 5);
    EXPECT_EQ(session.CellAt(19, 9).foreground, 14);
  }
}

TEST_F(MenuTest, ManagersMenuScreen) {
  WriteSettings();
  Run("c");  // a lower-case key counts as its capital
  ASSERT_TRUE(ShowsManagersMenu());
  EXPECT_EQ(Text(3, 3, 43), "Add  Browse  Change  Correct  Print  Delete");
  EXPECT_EQ(Text(11, 12, 16), "\xDD Choice Help: \xDE");
  EXPECT_EQ(Text(12, 12, 57), " A - Add courses             B - Browse records          ");
  EXPECT_EQ(Text(13, 12, 57), " C - Change records          D - Delete marked records   ");
  EXPECT_EQ(Text(14, 12, 57), " P - Print records           R - Correct scores/ratings  ");
  EXPECT_EQ(CellAt(12, 12).foreground, 10);
  EXPECT_EQ(CellAt(12, 12).background, 7);
}

// No course file is written here, only settings, so the refusals come from a folder without any
// courses. The lower-case "b" checks that small letters are refused alike.
TEST_F(MenuTest, EmptyFileRefusesBrowseChangeCorrectAndPrint) {
  WriteSettings();
  for (const std::string key : {"B", "C", "R", "P", "b"}) {
    // Each start ends with its loop pass and frees the folder for the next. The fixture's own run
    // comes after the loop, since its machine would keep the folder locked until the test is over.
    CourseStart fresh(folder.path());
    EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd("C" + key)), "script ended");
    EXPECT_NE(platform::headless::RowText(fresh.machine.platform.screen, 18)
                  .find(kit::ErrorMessage(kit::Message::kNoRecords)),
              std::string::npos)
        << key;
  }
  // After the box, the manager's menu again.
  Run("CBx");
  EXPECT_TRUE(ShowsManagersMenu());
}

// Courses are written in both halves because without them P would be refused for having no
// records, and the printer check would not be seen.
TEST_F(MenuTest, PrintIsRefusedWithoutAPrinterButNotWithEmptySettings) {
  WriteCourseCount(2);
  WriteSettings("18", "N");
  Run("CP");
  EXPECT_TRUE(ShowsError(kit::Message::kNoPrinter));

  // A second folder is needed, as the fixture's machine still holds the first, and this one must
  // have no settings file.
  test_support::TempFolder other;
  other.Write("ITEM.002", CourseFileBytes({Course("1")}));
  CourseStart fresh(other.path());  // the key ends the report of the missing settings
  EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd("{Enter}CP")), "script ended");
  EXPECT_EQ(
      platform::headless::RowText(fresh.machine.platform.screen, 18).find(kit::ErrorMessage(kit::Message::kNoPrinter)),
      std::string::npos);
}

// The two menus answer a wrong key with different messages: the main menu asks for correct
// information, the manager's menu speaks of an improper selection.
TEST_F(MenuTest, WrongKeysGiveTheirMessagesAndTheMenuAgain) {
  WriteSettings();
  Run("X");
  EXPECT_TRUE(ShowsError(kit::Message::kCorrectInformationRequired));

  CourseSession extended;
  extended.WriteSettings();
  // Q merely redraws the main menu, so the extended key is still judged there.
  extended.Run("Q{PgUp}");
  EXPECT_NE(extended.Row(18).find(kit::ErrorMessage(kit::Message::kCorrectInformationRequired)), std::string::npos)
      << "an extended key is a wrong key";

  CourseSession managers;
  managers.WriteSettings();
  managers.Run("C{Up}");
  EXPECT_NE(managers.Row(18).find(kit::ErrorMessage(kit::Message::kImproperSelection)), std::string::npos);
}

TEST_F(MenuTest, QAndEscOnTheMainMenuOnlyRedrawIt) {
  WriteSettings();
  Run("Q{Esc}q");
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_FALSE(ShowsError(kit::Message::kCorrectInformationRequired));
  // The launcher's list covers the whole run, so it shows that none of the three keys tried to
  // start a program.
  EXPECT_TRUE(machine.launcher.started.empty());
}

TEST_F(MenuTest, PAndMStartTheOtherProgramsByName) {
  WriteSettings();
  Run("p");
  EXPECT_EQ(started_program, "MODP");
  CourseSession manager;
  manager.WriteSettings();
  manager.Run("M");
  EXPECT_EQ(manager.started_program, "MODM");
}

// The run is done twice: the script "P" stops with the error box still up, while the added x in
// "Px" dismisses it and shows what follows.
TEST_F(MenuTest, MissingProgramIsErrorFiftyThreeThenAFreshMainMenu) {
  WriteSettings();
  machine.launcher.missing = {"MODP"};
  Run("P");
  EXPECT_EQ(Text(10, 19, 41), " System/program has detected error #:  53");
  // The launcher records the name even when the program is missing, so this proves the start was
  // tried once.
  EXPECT_EQ(machine.launcher.started, (std::vector<std::string>{"MODP"}));

  CourseSession after_key;
  after_key.WriteSettings();
  after_key.machine.launcher.missing = {"MODP"};
  after_key.Run("Px");
  EXPECT_TRUE(after_key.ended_by_script);
  EXPECT_EQ(after_key.Text(2, 31, 17), "M A I N   M E N U");
  // The welcome box is checked along with the title to show that the menu's body was drawn again
  // too.
  EXPECT_EQ(after_key.Text(8, 12, 15), "\xDD Welcome To: \xDE");
}

// A course file of more records than the index keeps is told of once a run, over the
// first main menu, in the error box widened for its number; the index keeps its room.
TEST_F(MenuTest, AFileBeyondTheIndexRoomIsToldOnceOverTheFirstMainMenu) {
  WriteSettings();
  const struct {
    int records;
    bool told;
  } cases[] = {{999, false}, {1000, true}, {1234, true}};
  // 999 records just fit and must stay silent, 1000 is the first count that is told, and 1234
  // shows that the message gives the file's real count.
  for (const auto& c : cases) {
    CourseSession session;
    session.WriteSettings();
    std::vector<course::CourseRecord> courses;
    for (int i = 1; i <= c.records; ++i) courses.push_back(Course(std::to_string(i)));
    session.WriteCourses(courses);
    session.Run("");
    EXPECT_EQ(session.Text(2, 31, 17), "M A I N   M E N U") << c.records;
    if (!c.told) {
      EXPECT_EQ(session.Row(18).find("COURSE.DAT holds"), std::string::npos) << session.Row(18);
      continue;
    }
    const std::string text =
        " COURSE.DAT holds " + std::to_string(c.records) + " courses: only the first 999 can be reached !";
    // Both told counts have four digits, so one length serves: 18 characters before the number, 4
    // for it and 45 after. Centring 67 in 72 columns leaves 2 free on the left, hence column 7
    // below.
    ASSERT_EQ(text.size(), 67u);
    // Centred in columns 5 to 76, inside a box from column 4 to 76 of the error box's
    // rows, colours, title and shadow.
    EXPECT_EQ(session.Text(18, 7, 67), text);
    EXPECT_EQ(session.CellAt(17, 4), (pc::Cell{0xC9, 12, 0}));
    EXPECT_EQ(session.CellAt(20, 76), (pc::Cell{0xBC, 12, 0}));
    // The shadow reaches one row below and two columns right of the box's lower right corner at
    // row 20, column 76.
    EXPECT_EQ(session.CellAt(21, 78), (pc::Cell{0xDB, 6, 0}));  // the shadow
    EXPECT_NE(session.Text(17, 5, 72).find(" E R R O R : "), std::string::npos);
    EXPECT_NE(session.Row(19).find(" Press any key to continue. "), std::string::npos);
    EXPECT_FALSE(session.machine.tones.strings.empty());

    // After a key the main menu; the manager's menu counts the room's 999; back on the
    // main menu, and after F10 with the index built anew, nothing is told again.
    for (const std::string script : {"x", "xQ{F10}", "xC"}) {
      // The message comes once a run, so each script needs a new session to meet it; the leading x
      // in each dismisses it.
      CourseSession again;
      again.WriteSettings();
      again.WriteCourses(courses);
      again.Run(script);
      EXPECT_EQ(again.Row(18).find("COURSE.DAT holds"), std::string::npos) << script << ": " << again.Row(18);
      if (script == "xC") {
        // The menu shows 999 for 1000 and 1234 records alike, since it counts what the index keeps
        // and not what the file holds.
        EXPECT_EQ(again.Text(20, 32, 4), "*999");
      } else {
        EXPECT_EQ(again.Text(2, 31, 17), "M A I N   M E N U") << script;
      }
    }
  }
}

// Zero still prints its digit, and 999, the most the index keeps, leaves one asterisk in the four
// columns.
TEST(AsteriskFilledTest, FourColumnsWithAsterisksBeforeTheDigits) {
  EXPECT_EQ(course::AsteriskFilled(0), "***0");
  EXPECT_EQ(course::AsteriskFilled(7), "***7");
  EXPECT_EQ(course::AsteriskFilled(12), "**12");
  EXPECT_EQ(course::AsteriskFilled(999), "*999");
}

}  // namespace
}  // namespace course_test
