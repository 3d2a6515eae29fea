// The purge of marked courses: its screens, the new course file and the archive, and a
// purge stopped anywhere losing no course.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/errors.h"
#include "platform/failure.h"
#include "platform/headless/headless_run.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using course::CourseRecord;
using Courses = std::vector<CourseRecord>;

// The courses most tests purge: two marked, two kept, stored out of identifier order,
// and a course an earlier purge archived.
const CourseRecord kAlpha = Course("1", "ALPHA", "FIRST TOWN", true);
const CourseRecord kBravo = Course("2", "BRAVO", "SECOND TOWN");
const CourseRecord kCharlie = Course("3", "CHARLIE", "THIRD TOWN", true);
const CourseRecord kDelta = Course("4", "DELTA", "FOURTH TOWN");
const CourseRecord kZulu = Course("0", "ZULU", "OLD TOWN", true);
const Courses kStored = {kCharlie, kBravo, kDelta, kAlpha};

class PurgeTest : public CourseTest {
 protected:
  PurgeTest() { WriteSettings(); }
  void Lay(const std::string& name, const Courses& courses) const { folder.Write(name, CourseFileBytes(courses)); }
  std::string Bytes(const std::string& name) const { return folder.Read(name); }
  bool ShowsMainMenu() const { return Text(2, 31, 17) == "M A I N   M E N U"; }
  // Lays out the stored courses and the archive of one, and counts the file operations
  // of a start up to the purge's warning.
  int LayOutAndCountToTheWarning() const {
    Lay("ITEM.002", kStored);
    Lay("ITEM.990", {kZulu});
    CourseStart clean(folder.path());
    EXPECT_TRUE(clean.Run("CD"));
    return clean.machine.files.operations();
  }
};

TEST_F(PurgeTest, WarningScreen) {
  Lay("ITEM.002", kStored);
  ASSERT_FALSE(Run("CD").has_value());
  EXPECT_EQ(Text(2, 24, 31), "D E L E T I N G   R E C O R D S");
  EXPECT_EQ(Text(3, 3, 21), "Delete marked file(s)");
  EXPECT_EQ(CellAt(3, 3).foreground, 15);
  EXPECT_EQ(CellAt(3, 4).foreground, 1);
  EXPECT_EQ(CellAt(9, 14).character, 0xC9);
  EXPECT_EQ(CellAt(9, 14).foreground, 12);
  EXPECT_EQ(CellAt(9, 14).background, 1);
  EXPECT_EQ(CellAt(15, 16).character, 0xDB);  // the shadow
  EXPECT_EQ(Text(9, 16, 29), "\xDD <><>  W A R N I N G  <><> \xDE");
  const char* lines[] = {
      "  This procedure searches the COURSE.DAT file  ", "  removing all records marked for deletion.    ",
      "  These removed records are then added to a    ", "  sequential file named OLDCOURSE.DAT.         "};
  for (int row = 10; row <= 13; ++row) {
    EXPECT_EQ(Text(row, 15, 47), lines[row - 10]) << row;
    EXPECT_EQ(CellAt(row, 17).foreground, 12) << row;
    EXPECT_EQ(CellAt(row, 17).background, 1) << row;
  }
}

TEST_F(PurgeTest, EscAndQLeaveWithNothingChangedAndOtherKeysAreIgnored) {
  struct Case {
    const char* script;
    bool main_menu;
  };
  const Case cases[] = {{"CD{Esc}", true}, {"CDQ", true}, {"CDq", true}, {"CDx{Enter}{PgDn}", false}};
  for (const auto& c : cases) {
    Lay("ITEM.002", kStored);
    Lay("ITEM.990", {kZulu});
    {
      CourseStart start(folder.path());
      ASSERT_TRUE(start.Run(c.script)) << c.script;
      EXPECT_EQ(start.Text(2, 31, 17) == "M A I N   M E N U", c.main_menu) << c.script;
      EXPECT_EQ(start.Text(9, 16, 29) == "\xDD <><>  W A R N I N G  <><> \xDE", !c.main_menu) << c.script;
    }
    EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes(kStored)) << c.script;
    EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes({kZulu})) << c.script;
    EXPECT_FALSE(folder.Exists("ITEM.020")) << c.script;
  }
}

// Whole purges: the new course file in identifier order, the marked courses after the
// archive's earlier ones with their marks, the counts on the screen, one second a course
// and one more for each archived.
TEST_F(PurgeTest, PurgeRewritesTheFileAndFillsTheArchive) {
  struct Case {
    const char* name;
    Courses stored;
    Courses kept;
    Courses archived;
  };
  const CourseRecord bravo_marked = Course("2", "BRAVO", "SECOND TOWN", true);
  const CourseRecord delta_marked = Course("4", "DELTA", "FOURTH TOWN", true);
  const Case cases[] = {
      {"some marked", kStored, {kBravo, kDelta}, {kAlpha, kCharlie}},
      {"none marked", {kDelta, kBravo}, {kBravo, kDelta}, {}},
      {"all marked",
       {kCharlie, delta_marked, kAlpha, bravo_marked},
       {},
       {kAlpha, bravo_marked, kCharlie, delta_marked}},
      {"empty file", {}, {}, {}},
  };
  for (const auto& c : cases) {
    Lay("ITEM.002", c.stored);
    Lay("ITEM.990", {kZulu});
    Courses archive = {kZulu};
    archive.insert(archive.end(), c.archived.begin(), c.archived.end());
    {
      CourseStart start(folder.path());
      ASSERT_TRUE(start.Run("CDD")) << c.name;  // stops at the closing note
      const auto elapsed = start.machine.clock.Now();
      EXPECT_EQ(elapsed, 1000 * static_cast<long>(1 + c.stored.size() + c.archived.size())) << c.name;
      EXPECT_EQ(start.program.CourseCount, static_cast<int>(c.kept.size())) << c.name;
      const std::string kept_line = "ITEM.002 now contains  " + std::to_string(c.kept.size()) + " record(s)";
      EXPECT_EQ(start.Text(19, 23, 34), kept_line) << c.name;
      const auto& screen = start.machine.platform.screen;
      EXPECT_EQ(screen.At(19, 23).foreground, 11) << c.name;
      EXPECT_EQ(screen.At(18, 20).character, 0xC9) << c.name;
      EXPECT_EQ(screen.At(18, 20).foreground, 15) << c.name;
      // The archive window's bottom edge stays on row 17 once it has been drawn.
      EXPECT_EQ(screen.At(17, 18).character == 0xC8, !c.archived.empty()) << c.name;
      if (c.kept.empty() && !c.archived.empty()) {
        // No index messages over it: the last archive line is still there.
        const std::string putting = "Putting  " + std::to_string(c.archived.size()) + " record(s) in ITEM.990";
        EXPECT_EQ(start.Text(16, 24, 32), putting) << c.name;
        EXPECT_EQ(screen.At(16, 24).foreground, 1) << c.name;
        EXPECT_EQ(screen.At(16, 24).background, 7) << c.name;
      }
      EXPECT_EQ(start.Text(10, 16, 27), " Press any key to continue.") << c.name;
      EXPECT_EQ(screen.At(10, 16).foreground, 11) << c.name;
      EXPECT_EQ(screen.At(10, 16).background, 3) << c.name;
      EXPECT_EQ(screen.At(9, 14).foreground, 14) << c.name;
    }
    EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes(c.kept)) << c.name;
    EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes(archive)) << c.name;
    EXPECT_FALSE(folder.Exists("ITEM.020")) << c.name;
    EXPECT_FALSE(folder.Exists("ITEM.025")) << c.name;
  }
}

TEST_F(PurgeTest, IndexMessagesAfterThePurgeAndTheMainMenuAfterTheNote) {
  Lay("ITEM.002", kStored);
  ASSERT_FALSE(Run("CDD").has_value());
  EXPECT_EQ(Text(16, 17, 46), " Sorting by Password and building the index...");
  EXPECT_EQ(Text(18, 25, 40), " 2 records have been sorted and indexed.");
  EXPECT_EQ(CellAt(18, 25).foreground, 13);
  EXPECT_FALSE(program.ShowIndexMessages);

  test_support::TempFolder other;
  other.Write("ITEM.002", CourseFileBytes(kStored));
  CourseStart fresh(other.path());  // the key ends the report of the missing settings
  EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd("{Enter}CDDx")), "script ended");
  EXPECT_EQ(platform::headless::TextAt(fresh.machine.platform.screen, 2, 31, 17), "M A I N   M E N U");
}

TEST_F(PurgeTest, TwoPurgesFillTheArchiveInTheOrderOfRemoval) {
  const CourseRecord echo = Course("5", "ECHO", "FIFTH TOWN", true);
  const CourseRecord foxtrot = Course("6", "FOXTROT", "SIXTH TOWN", true);
  Lay("ITEM.002", kStored);
  {
    CourseStart start(folder.path());
    ASSERT_TRUE(start.Run("CDD"));
  }
  Lay("ITEM.002", {foxtrot, kBravo, echo});
  {
    CourseStart start(folder.path());
    ASSERT_TRUE(start.Run("CDD"));
  }
  EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes({kAlpha, kCharlie, echo, foxtrot}));
  EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes({kBravo}));
}

// Each position's own record is copied, also where a search by identifier would find
// another course: a doubled identifier, or one whose byte below the blank puts the
// index and the search at odds.
TEST_F(PurgeTest, EveryIndexedRecordIsCopiedOnceEvenWhereTheSearchFindsAnother) {
  struct Case {
    const char* name;
    Courses stored;
    Courses kept;
    Courses archived;
  };
  const CourseRecord first = Course("10", "FIRST");
  const CourseRecord second = Course("10", "SECOND", "ELSEWHERE", true);
  const CourseRecord third = Course("20", "THIRD");
  const CourseRecord low_byte = Course("1\x01", "LOW BYTE");
  const CourseRecord one = Course("1", "ONE");
  const CourseRecord two = Course("2", "TWO");
  const Case cases[] = {
      {"doubled identifier", {first, second, third}, {first, third}, {second}},
      {"byte below the blank", {low_byte, one, two}, {low_byte, one, two}, {}},
  };
  for (const auto& c : cases) {
    Lay("ITEM.002", c.stored);
    folder.Write("ITEM.990", "");
    {
      CourseStart start(folder.path());
      ASSERT_TRUE(start.Run("CDD")) << c.name;
    }
    EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes(c.kept)) << c.name;
    EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes(c.archived)) << c.name;
  }
}

TEST_F(PurgeTest, LeftoverWorkFileIsClearedFirst) {
  Lay("ITEM.002", kStored);
  // More records than the purge keeps, so that none of them would be overwritten.
  Lay("ITEM.020", {Course("7", "LEFT OVER"), Course("8", "LEFT OVER"), Course("9", "LEFT OVER")});
  ASSERT_FALSE(Run("CDD").has_value());
  EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes({kBravo, kDelta}));
  EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes({kAlpha, kCharlie}));
  EXPECT_FALSE(folder.Exists("ITEM.020"));
}

TEST_F(PurgeTest, LeftoverOldCourseFileIsDeletedBeforeTheSwap) {
  // A purge stopped after its second rename: its old course file is still there.
  Lay("ITEM.025", {kBravo, kZulu});
  Lay("ITEM.990", {kZulu});
  Lay("ITEM.002", kStored);
  ASSERT_FALSE(Run("CDD").has_value());
  EXPECT_EQ(Text(10, 16, 27), " Press any key to continue.");
  EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes({kBravo, kDelta}));
  EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes({kZulu, kAlpha, kCharlie}));
  EXPECT_FALSE(folder.Exists("ITEM.025"));
}

// The progress line of a two-digit position is wider than its span and is written from
// its first column all the same; that of a one-digit position fills the span exactly.
TEST_F(PurgeTest, ProgressLineOfTwoDigitPositionsStartsAtColumnEighteen) {
  for (int count : {9, 10, 12}) {
    Courses courses;
    for (int i = 1; i <= count; ++i) courses.push_back(Course(std::to_string(100 + i)));
    Lay("ITEM.002", courses);
    CourseStart start(folder.path());
    ASSERT_TRUE(start.Run("CDD"));
    const std::string line = "Checking Record Number:  " + std::to_string(count);
    EXPECT_EQ(start.Text(13, 18, static_cast<int>(line.size()) + 1), line + " ") << count;
    const auto& screen = start.machine.platform.screen;
    for (int column : {18, 17 + static_cast<int>(line.size())}) {
      EXPECT_EQ(screen.At(13, column).foreground, 14) << count << " column " << column;
      EXPECT_EQ(screen.At(13, column).background, 6) << count << " column " << column;
    }
    EXPECT_EQ(screen.At(13, 50).character, 0xBA) << count;  // the window's right edge
    EXPECT_EQ(screen.At(13, 50).foreground, 11) << count;
  }
}

TEST_F(PurgeTest, FileOverTheIndexRoomIsRefusedWithNothingChanged) {
  Courses courses;
  for (int i = 1; i <= course::kIndexRoom + 1; ++i) courses.push_back(Course(std::to_string(i), "C", "L", i % 2 == 0));
  Lay("ITEM.002", courses);
  // The key after "x" leaves the box that tells of the courses past the index's room.
  ASSERT_FALSE(Run("xCDD").has_value());
  EXPECT_NE(Row(18).find(kit::ErrorMessage(kit::Message::kChangeNotAllowed)), std::string::npos);
  EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes(courses));
  EXPECT_FALSE(folder.Exists("ITEM.020"));
  EXPECT_FALSE(folder.Exists("ITEM.990"));
}

// F10 in the middle of the copying: the first course is archived and the second kept
// when the key comes, during the third's pause. Nothing of it stays, so the purge run
// again archives each course once.
TEST_F(PurgeTest, PurgeStoppedByAHotKeyTakesBackWhatItAdded) {
  Lay("ITEM.002", kStored);
  Lay("ITEM.990", {kZulu});
  {
    CourseStart start(folder.path());
    // The pauses of the data window, of position 1, of its archive line and of position
    // 2 take four seconds; F10 comes half-way through the next.
    ASSERT_TRUE(start.Run("CDD{Wait 4.5}{During}{F10}"));
    EXPECT_EQ(start.machine.clock.Now(), 4500);
    EXPECT_EQ(start.Text(2, 31, 17), "M A I N   M E N U");
  }
  EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes(kStored));
  EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes({kZulu}));
  EXPECT_FALSE(folder.Exists("ITEM.020"));
  {
    CourseStart start(folder.path());
    ASSERT_TRUE(start.Run("CDD"));
  }
  EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes({kBravo, kDelta}));
  EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes({kZulu, kAlpha, kCharlie}));
}

// A disk failure at every file operation of a purge in turn. Wherever it strikes, a
// course file that is still the old one has the archive as it was and no work file
// beside it, and a purge run afterwards leaves every course once where it belongs.
TEST_F(PurgeTest, FailureAtAnyFileStepLosesAndDoublesNothing) {
  int operations = 0;
  {
    Lay("ITEM.002", kStored);
    Lay("ITEM.990", {kZulu});
    CourseStart clean(folder.path());
    ASSERT_TRUE(clean.Run("CDDx"));
    operations = clean.machine.files.operations();
  }
  ASSERT_GT(operations, 20);
  for (int nth = 1; nth <= operations; ++nth) {
    test_support::TempFolder place;
    place.Write("ITEM.003", folder.Read("ITEM.003"));
    place.Write("ITEM.002", CourseFileBytes(kStored));
    place.Write("ITEM.990", CourseFileBytes({kZulu}));
    {
      CourseStart start(place.path());
      start.machine.files.FailOperation(nth, pc::error::kDiskFull);
      start.Run("CDDx");
    }
    if (place.Exists("ITEM.002") && place.Read("ITEM.002") == CourseFileBytes(kStored)) {
      EXPECT_EQ(place.Read("ITEM.990"), CourseFileBytes({kZulu})) << "failure at operation " << nth;
      EXPECT_FALSE(place.Exists("ITEM.020")) << "failure at operation " << nth;
    }
    {
      CourseStart start(place.path());
      ASSERT_TRUE(start.Run("CDDx")) << "failure at operation " << nth;
    }
    EXPECT_EQ(place.Read("ITEM.002"), CourseFileBytes({kBravo, kDelta})) << "failure at operation " << nth;
    EXPECT_EQ(place.Read("ITEM.990"), CourseFileBytes({kZulu, kAlpha, kCharlie})) << "failure at operation " << nth;
    EXPECT_FALSE(place.Exists("ITEM.020")) << "failure at operation " << nth;
    EXPECT_FALSE(place.Exists("ITEM.025")) << "failure at operation " << nth;
  }
}

// A disk failure while the third course is read: the first is archived by then (its
// line is still on the screen beside the error window), and it is taken back.
TEST_F(PurgeTest, FailureDuringTheCopyingReachesTheErrorTrapAndIsTakenBack) {
  const int to_warning = LayOutAndCountToTheWarning();
  {
    CourseStart start(folder.path());
    // After D: the room check, the work file cleared, the archive opened and measured,
    // the journal created, written and flushed with the folder, the work file created,
    // then a read and a write for each of the first two courses.
    start.machine.files.FailOperation(to_warning + 13, pc::error::kDiskFull);
    ASSERT_TRUE(start.Run("CDD"));
    EXPECT_EQ(start.Text(10, 19, 41), " System/program has detected error #:  61");
    EXPECT_EQ(start.Text(16, 24, 32), "Putting  1 record(s) in ITEM.990");
  }
  EXPECT_EQ(Bytes("ITEM.002"), CourseFileBytes(kStored));
  EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes({kZulu}));
  EXPECT_FALSE(folder.Exists("ITEM.020"));
  {
    CourseStart start(folder.path());
    ASSERT_TRUE(start.Run("CDD"));
  }
  EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes({kZulu, kAlpha, kCharlie}));
}

// The files as a purge leaves them when the machine stops at each of its stages; the
// program started afterwards and a purge run put every course once in the course file
// or in the archive. Only a stop during the copying of a purge that wrote no journal
// (a folder left so by an older release) leaves an archived course in the archive twice.
TEST_F(PurgeTest, StopAtEveryStageLosesNoCourse) {
  struct Stage {
    const char* name;
    std::optional<Courses> course_file, work_file, archive, old_file;
    Courses archive_after;
    bool journal = false;  // the archive's length before the purge, one course
  };
  const Courses kept = {kBravo, kDelta};
  const Courses complete = {kZulu, kAlpha, kCharlie};
  const Stage stages[] = {
      {"before the copying", kStored, std::nullopt, Courses{kZulu}, std::nullopt, complete},
      {"during the copying",
       kStored,
       Courses{kBravo},
       Courses{kZulu, kAlpha},
       std::nullopt,
       {kZulu, kAlpha, kAlpha, kCharlie}},
      {"during the copying, its journal written", kStored, Courses{kBravo}, Courses{kZulu, kAlpha}, std::nullopt,
       complete, true},
      {"after the first rename", std::nullopt, kept, complete, kStored, complete},
      {"after the second rename", kept, std::nullopt, complete, kStored, complete},
      {"after the deletion", kept, std::nullopt, complete, std::nullopt, complete},
  };
  for (const auto& stage : stages) {
    test_support::TempFolder place;
    place.Write("ITEM.003", folder.Read("ITEM.003"));
    const std::pair<const char*, const std::optional<Courses>*> files[] = {{"ITEM.002", &stage.course_file},
                                                                           {"ITEM.020", &stage.work_file},
                                                                           {"ITEM.990", &stage.archive},
                                                                           {"ITEM.025", &stage.old_file}};
    for (const auto& [name, courses] : files) {
      if (*courses) place.Write(name, CourseFileBytes(**courses));
    }
    if (stage.journal) place.Write("ITEM.021", Journal(course::kRecordLength));
    {
      CourseStart start(place.path());
      ASSERT_TRUE(start.Run("CDD")) << stage.name;
      EXPECT_EQ(start.Text(10, 16, 27), " Press any key to continue.") << stage.name;
    }
    EXPECT_EQ(place.Read("ITEM.002"), CourseFileBytes(kept)) << stage.name;
    EXPECT_EQ(place.Read("ITEM.990"), CourseFileBytes(stage.archive_after)) << stage.name;
    EXPECT_FALSE(place.Exists("ITEM.020")) << stage.name;
    EXPECT_FALSE(place.Exists("ITEM.025")) << stage.name;
  }
}

// The journal is on the disk before the first course goes to the archive: a process
// ended at the first read of the copying leaves it holding the archive's length.
TEST_F(PurgeTest, JournalHoldsTheArchivesLengthBeforeTheCopying) {
  const int to_warning = LayOutAndCountToTheWarning();
  {
    CourseStart start(folder.path());
    // After D: the room check, the work file looked for, the archive opened and
    // measured, the journal created and written, the work file created, the folder
    // flushed.
    start.machine.files.EndProcessAt(to_warning + 9);
    EXPECT_EQ(start.RunToEnd("CDD").how, platform::headless::Ending::kProcessEnded);
  }
  EXPECT_EQ(Bytes("ITEM.021"), Journal(course::kRecordLength));
  EXPECT_EQ(Bytes("ITEM.020"), "");
  EXPECT_EQ(Bytes("ITEM.990"), CourseFileBytes({kZulu}));
}

std::string DamagedComplement(std::string journal) {
  journal.back() = static_cast<char>(journal.back() ^ 0x01);
  return journal;
}

// A start that finds a journal beside the untouched course file and a work file cuts
// the archive back to the length the journal holds, and only to a length it holds
// whole: a journal torn or zero-filled by a power cut, or one past the archive's end,
// cuts nothing. Either way the work file and the journal go.
TEST_F(PurgeTest, NextStartTakesBackAPurgeStoppedBeforeItsSwap) {
  struct Case {
    const char* name;
    std::string journal;
    Courses archive_after;
  };
  const Case cases[] = {
      {"whole", Journal(course::kRecordLength), {kZulu}},
      {"of the archive's whole length", Journal(std::uint64_t{2} * course::kRecordLength), {kZulu, kAlpha}},
      {"torn", Journal(course::kRecordLength).substr(0, 5), {kZulu, kAlpha}},
      {"zero-filled", std::string(16, '\0'), {kZulu, kAlpha}},
      {"past the archive's end", Journal(std::uint64_t{5} * course::kRecordLength), {kZulu, kAlpha}},
      // No purge writes a length below 0, whatever its complement says.
      {"of -1, its complement whole", Journal(~std::uint64_t{0}), {kZulu, kAlpha}},
      {"of an archive that was empty", Journal(0), {}},
      {"whose complement is not its length's", DamagedComplement(Journal(course::kRecordLength)), {kZulu, kAlpha}},
  };
  for (const Case& c : cases) {
    test_support::TempFolder place;
    place.Write("ITEM.003", folder.Read("ITEM.003"));
    place.Write("ITEM.002", CourseFileBytes(kStored));
    place.Write("ITEM.020", CourseFileBytes({kBravo}));
    place.Write("ITEM.990", CourseFileBytes({kZulu, kAlpha}));
    place.Write("ITEM.021", c.journal);
    {
      CourseStart start(place.path());
      ASSERT_TRUE(start.Run("")) << c.name;
      EXPECT_EQ(start.Text(2, 31, 17), "M A I N   M E N U") << c.name;
    }
    EXPECT_EQ(place.Read("ITEM.002"), CourseFileBytes(kStored)) << c.name;
    EXPECT_EQ(place.Read("ITEM.990"), CourseFileBytes(c.archive_after)) << c.name;
    EXPECT_FALSE(place.Exists("ITEM.020")) << c.name;
    EXPECT_FALSE(place.Exists("ITEM.021")) << c.name;
  }
}

// A start that completes a purge stopped between its renames has the new course file
// under its name on the disk before it goes on: a power cut once it shows the menu
// leaves the purge done. With the journal, and without (as an older release left it).
TEST_F(PurgeTest, APurgeCompletedAtStartSurvivesAPowerCutAfterIt) {
  for (const bool journal : {true, false}) {
    SCOPED_TRACE(journal ? "with its journal" : "without a journal");
    test_support::TempFolder place;
    place.Write("ITEM.003", folder.Read("ITEM.003"));
    place.Write("ITEM.020", CourseFileBytes({kBravo, kDelta}));
    place.Write("ITEM.025", CourseFileBytes(kStored));
    place.Write("ITEM.990", CourseFileBytes({kZulu, kAlpha, kCharlie}));
    if (journal) place.Write("ITEM.021", Journal(course::kRecordLength));
    {
      CourseStart start(place.path());
      ASSERT_TRUE(start.Run(""));
      EXPECT_EQ(start.Text(2, 31, 17), "M A I N   M E N U");
      start.machine.files.CutPowerNow();
    }
    EXPECT_EQ(place.Read("ITEM.002"), CourseFileBytes({kBravo, kDelta}));
    EXPECT_EQ(place.Read("ITEM.990"), CourseFileBytes({kZulu, kAlpha, kCharlie}));
    EXPECT_FALSE(place.Exists("ITEM.020"));
    EXPECT_FALSE(place.Exists("ITEM.025"));
    EXPECT_FALSE(place.Exists("ITEM.021"));
  }
}

}  // namespace
}  // namespace course_test
