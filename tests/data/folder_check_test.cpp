// The check over every damaged club folder the robustness tests build, over purge
// leftovers, links and folders that cannot be read: one line a finding, the exit code
// by the worst, and no file changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "course/course_program.h"
#include "course/purge_journal.h"
#include "course/restore_record.h"
#include "platform/failure.h"
#include "tests/data/data_run.h"
#include "tests/robustness/damaged_fixtures.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::Course;
using robustness_test::CourseFileBytes;
using robustness_test::FilesIn;
using robustness_test::SameFiles;

// Lays out club folders, sound, damaged or stopped halfway through a purge or restore, runs the
// check over each and compares its report and exit code: 0 when nothing needs care, 1 when a
// finding does, 2 when the folder or the course file cannot be read. Most tests are parameterized:
// a table names the cases, and one body writes the files, takes a snapshot with FilesIn, runs the
// check and compares the folder with the snapshot. HasLine looks for one whole line in the report,
// while tests that know the full report compare all of it.
bool HasLine(const std::string& report, const std::string& line) {
  // The breaks on both sides keep a longer line from matching: "ITEM.002: 2 courses" is not found
  // in "ITEM.002: 2 courses more". The first line of a report has no break before it, hence the
  // separate test for position 0.
  return report.find(line + "\n") == 0 || report.find("\n" + line + "\n") != std::string::npos;
}

// The lines each damaged course file must bring, at least.
struct CourseFileFindings {
  // Must equal the name of a fixture from DamagedFiles(), since FindingsOf looks the entry up by
  // this text.
  const char* name;
  std::vector<std::string> lines;
};

// Looks up the lines expected for one damaged file. They are a minimum: the report may hold
// further findings without failing the test.
std::vector<std::string> FindingsOf(const std::string& damage) {
  static const std::vector<CourseFileFindings> table = {
      {"RandomBytes",
       {"ITEM.002: 6 courses",
        "ITEM.002: ends in a piece of 50 bytes that is no record: the programs ignore it, and the next purge drops "
        "it"}},
      {"NanAndInfiniteRatings",
       {"ITEM.002: 2 courses", "ITEM.002 record 1: has a RED rating that is not a number (%NaN)",
        "ITEM.002 record 1: has a YEL rating that is not a number (%Inf)",
        "ITEM.002 record 1: has the GLD rating 0.0, outside 64 to 84",
        "ITEM.002 record 2: has the BLU rating %100.0, outside 64 to 84"}},
      {"NegativeAndHugeTeeCounts",
       {"ITEM.002: 5 courses",
        "ITEM.002 record 1: has the tee count -1, outside 0 to 6: the listing prints it as it stands",
        "ITEM.002 record 3: has the tee count 32767, outside 0 to 6: the listing prints it as it stands"}},
      {"ControlBytesAnd255InTheText",
       {"ITEM.002: 4 courses",
        "ITEM.002 record 1: has the identifier \"☺☻\u00A0←\", with characters that cannot be typed",
        "ITEM.002 record 3: has the identifier \"9☺☺☺\", with characters that cannot be typed"}},
      {"OverTheIndexRoom",
       {"ITEM.002: 1000 courses",
        "ITEM.002: holds 1000 courses, more than the 999 MODC keeps: MODC tells so at start, reaches only the first "
        "999 and refuses to purge"}},
      {"OneByte",
       {"ITEM.002: 0 courses",
        "ITEM.002: ends in a piece of 1 byte that is no record: the programs ignore it, and the next purge drops it"}},
      {"AnIdentifierTwice", {"ITEM.002: 4 courses", "ITEM.002 record 3: has the identifier \"12\" of record 1 too"}},
  };
  for (const auto& entry : table) {
    if (damage == entry.name) return entry.lines;
  }
  // An empty list means the table has no entry for this damage. The test asserts against it,
  // because its loop over no lines would otherwise pass without checking any finding.
  return {};
}

class CheckOfDamagedCourseFile : public ::testing::TestWithParam<robustness_test::DamagedFile> {};

// The settings are written by the usual helper and only the course file is damaged, so the lines
// looked for all concern ITEM.002. The snapshot is taken after both files are written and compared
// after the run.
TEST_P(CheckOfDamagedCourseFile, ReportsEachFaultAndNeedsCare) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  club.Write(course::kCourseFileName, GetParam().bytes);
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"check"}), 1) << run.out.str();
  const auto wanted = FindingsOf(GetParam().name);
  // Stops with the fixture's name when a new damaged file is added without its lines in the table
  // above.
  ASSERT_FALSE(wanted.empty()) << "no findings listed for " << GetParam().name;
  for (const auto& line : wanted) EXPECT_TRUE(HasLine(run.out.str(), line)) << line << "\nin\n" << run.out.str();
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each one
// unique, so a fixture's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Damage, CheckOfDamagedCourseFile, ::testing::ValuesIn(robustness_test::DamagedFiles()),
                         [](const auto& named) { return std::string(named.param.name); });

class CheckOfDamagedSettings : public ::testing::TestWithParam<robustness_test::DamagedSettings> {};

// Works out the expected finding from what the fixture says of the file, so a new settings fixture
// needs no table here. The course file is sound, which leaves the settings as the one source of
// findings.
TEST_P(CheckOfDamagedSettings, ToldAsTheProgramsWouldMeetIt) {
  const auto& file = GetParam();
  test_support::TempFolder club;
  club.Write("ITEM.003", file.content);
  club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE")}));
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  const int code = run.Run({"check"});
  const std::string report = run.out.str();
  // Stays empty when no finding is due; the report must then not mention ITEM.003 at all and the
  // exit code must be 0.
  std::string wanted;
  // The order of these branches matters: the values are looked into only after a file without
  // settings and one that fails to load are ruled out.
  if (!file.present) {
    wanted = "ITEM.003: holds no settings: MODS asks for the club's choices anew";
  } else if (file.course_failure) {
    wanted = "ITEM.003: is damaged or unfinished: MODC reports error 62 and runs without settings";
  } else if (file.values->CourseLength != "18") {
    // Only the beginning of the line, as the rest depends on the fixture; that is why the report
    // is searched with find and not with HasLine.
    wanted = "ITEM.003: gives the course length";
  }
  if (wanted.empty()) {
    EXPECT_EQ(code, 0) << report;
    EXPECT_EQ(report.find("ITEM.003"), std::string::npos) << report;
  } else {
    EXPECT_EQ(code, 1) << report;
    EXPECT_NE(report.find(wanted), std::string::npos) << report;
  }
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

INSTANTIATE_TEST_SUITE_P(Damage, CheckOfDamagedSettings, ::testing::ValuesIn(robustness_test::DamagedSettingsFiles()),
                         [](const auto& named) { return std::string(named.param.name); });

// The files a purge leaves where it stopped, and what the check says of them.
struct Leftovers {
  const char* name;
  // These three flags tell which of ITEM.002, ITEM.020 and ITEM.025 lie in the folder when the
  // check runs.
  bool course_file;
  bool work_file;
  bool old_file;
  std::string line;
  // The default lets the cases without a journal leave this last value out of their braces.
  bool journal = false;  // the journal a purge writes before it archives
};

// GoogleTest finds this function by the type of its argument and prints a failing case by name;
// without it the parameter would be shown as raw bytes.
void PrintTo(const Leftovers& leftovers, std::ostream* out) { *out << leftovers.name; }

class CheckOfPurgeLeftovers : public ::testing::TestWithParam<Leftovers> {};

TEST_P(CheckOfPurgeLeftovers, SaysWhatTheNextStartDoes) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  // Every file present gets these same bytes, so the cases differ by which files exist and not by
  // the courses in them.
  const std::string courses = CourseFileBytes({Course("1", "ONE")});
  if (GetParam().course_file) club.Write(course::kCourseFileName, courses);
  if (GetParam().work_file) club.Write(course::kPurgeWorkFileName, courses);
  if (GetParam().old_file) club.Write(course::kPurgeOldFileName, courses);
  if (GetParam().journal) club.Write(course::kPurgeJournalFileName, std::string(16, '\x01'));
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  // Each of these leftovers needs care, even where the line says that the course file is whole.
  EXPECT_EQ(run.Run({"check"}), 1) << run.out.str();
  EXPECT_TRUE(HasLine(run.out.str(), GetParam().line)) << run.out.str();
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

// In the order of a purge, the stops are: while copying, ITEM.002 beside ITEM.020; between the
// renames, ITEM.020 and ITEM.025 with no ITEM.002; after the swap, ITEM.002 beside ITEM.025. The
// two cases with a single file have no course file to go with it, and their lines tell how to keep
// its courses by a rename. The last case has the same files as WhileCopying and adds the journal,
// which brings a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Stops, CheckOfPurgeLeftovers,
    ::testing::Values(
        Leftovers{"BetweenTheRenames", false, true, true,
                  "ITEM.020: holds the kept courses of a purge cut short between its renames: the next start of MODC "
                  "makes it the course file and deletes ITEM.025"},
        Leftovers{"WhileCopying", true, true, false,
                  "ITEM.020: is left by a purge cut short while copying: the course file is whole, and the next purge "
                  "starts this work file afresh"},
        Leftovers{"AfterTheSwap", true, false, true,
                  "ITEM.025: is the old course file of a purge cut short after its swap: the course file is the new "
                  "one, and the next purge deletes this one"},
        Leftovers{"WorkFileAlone", false, true, false,
                  "ITEM.020: is left by a purge with no course file beside it: the next start of MODC makes an empty "
                  "course file, and the next purge deletes this one; rename it to ITEM.002 to keep its courses"},
        Leftovers{"OldFileAlone", false, false, true,
                  "ITEM.025: is the old course file of a purge cut short, with no course file beside it: the next "
                  "start of MODC makes an empty course file; rename it to ITEM.002 to keep its courses"},
        Leftovers{"WhileCopyingWithItsJournal", true, true, false,
                  "ITEM.021: is the journal of a purge cut short: the next start of MODC, MODD import, backup or "
                  "restore takes back what that purge added to ITEM.990 when it stopped before its swap, or completes "
                  "it after, and deletes the journal",
                  true}),
    [](const auto& named) { return std::string(named.param.name); });

// A whole purge in the course program leaves nothing of itself but the new course file
// and the archive: no journal, no work file, no old course file, and so the check finds
// nothing to tell but the courses.
TEST(CheckAfterAPurge, FindsNoLeftoverAndExitsZero) {
  test_support::TempFolder club;
  // Courses 3 and 1 carry the flag that makes the purge take them out; 2 and 4 do not, and are the
  // two expected afterwards.
  robustness_test::LayOut(club.path(), robustness_test::ClubFolderOf({Course("3", "THREE", true), Course("2", "TWO"),
                                                                      Course("1", "ONE", true), Course("4", "FOUR")},
                                                                     {Course("0", "ZERO", true)}));
  {
    // The braces end the course program's run before the folder is read, so the snapshot shows
    // what it leaves once it is gone.
    robustness_test::CourseRun purge(club.path());
    ASSERT_EQ(purge.Run("CDDx"), robustness_test::End::kScriptEnded);
    EXPECT_TRUE(purge.ShowsMainMenu()) << purge.Row(2);
  }
  const auto after = FilesIn(club.path());
  // The kept courses must stand in the order they had in the old file, 2 before 4.
  EXPECT_EQ(robustness_test::FileOf(after, course::kCourseFileName),
            CourseFileBytes({Course("2", "TWO"), Course("4", "FOUR")}));
  for (const char* name : {course::kPurgeJournalFileName, course::kPurgeWorkFileName, course::kPurgeOldFileName}) {
    EXPECT_FALSE(robustness_test::FileOf(after, name)) << name;
  }
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"check"}), 0) << run.out.str();
  // Compares the whole report, so any line about a leftover would fail it.
  EXPECT_EQ(run.out.str(), "ITEM.002: 2 courses\n");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), after));
}

// A restore cut short: the record names the backup's copies and the folder's own files
// on their way out; the check tells what the next start does, and nothing of the
// restore's copies as a plain leftover.
struct StoppedRestore {
  const char* name;
  bool copy_there;   // the backup's copy of ITEM.002 under its temporary name, or the
                     // folder's own ITEM.002 stepped aside with the copy gone
  bool whole;        // the record written whole
  const char* line;  // what the check says of the record
};

void PrintTo(const StoppedRestore& stop, std::ostream* out) { *out << stop.name; }

class CheckOfStoppedRestore : public ::testing::TestWithParam<StoppedRestore> {};

// Builds the folder as a restore would leave it: the club's files, the pack of what the folder
// held, the backup's copy or the file set aside, and the record that names them all.
TEST_P(CheckOfStoppedRestore, TellsWhatTheNextStartDoes) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE")}));
  club.Write("ITEM.025", "old");
  // Each entry begins with a club file's name and ends with the name it is set aside under. The
  // files written below must bear the names given here, so that record and folder agree. In the
  // ToComplete case the check tells ITEM.002 as taken from the backup and ITEM.025 as removed.
  const course::RestorePlan plan{
      "TEEWISE-2026-12-23-180509.tar.gz.part",
      "TEEWISE-2026-12-23-180509.tar.gz",
      {{"ITEM.002", "ITEM.002.~restore.0", "ITEM.002.~restore.1"}, {"ITEM.025", "", "ITEM.025.~restore.0"}}};
  // The content is no real archive, and the check is still expected to give the full line.
  club.Write(plan.kept_unfinished, "packed");
  // With the copy there, the folder's own ITEM.002 is still in place too, so the restore can go
  // forward. Without it, ITEM.002 exists only under the name it was set aside with, so the one way
  // left is back.
  if (GetParam().copy_there) {
    club.Write("ITEM.002.~restore.0", CourseFileBytes({Course("2", "TWO")}));
  } else {
    // Gone from both its names: a file of the backup that the restore cannot put in place.
    std::filesystem::rename(club.PathOf(course::kCourseFileName), club.PathOf("ITEM.002.~restore.1"));
  }
  const std::string record = course::RestoreRecordBytes(plan);
  // Cutting the last five bytes gives a record that is not whole. The check can then no longer
  // count the copy as the record's, so the NotWrittenWhole case is the one that must also report
  // ITEM.002.~restore.0 as a leftover.
  club.Write(course::kRestoreRecordFileName, GetParam().whole ? record : record.substr(0, record.size() - 5));
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"check"}), 1) << run.out.str();
  EXPECT_TRUE(HasLine(run.out.str(), GetParam().line)) << run.out.str();
  // The copies are the record's when it is whole, and plain leftovers when it is not.
  EXPECT_EQ(run.out.str().find("ITEM.002.~restore.0: is a copy") == std::string::npos,
            GetParam().whole || !GetParam().copy_there)
      << run.out.str();
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

INSTANTIATE_TEST_SUITE_P(
    Stops, CheckOfStoppedRestore,
    ::testing::Values(
        StoppedRestore{"ToComplete", true, true,
                       "ITEM.022: is the record of a restore cut short: the next start of MODC, MODD import, backup or "
                       "restore completes it, the club's files becoming the backup's (ITEM.002) and ITEM.025 removed, "
                       "what the folder held kept in TEEWISE-2026-12-23-180509.tar.gz"},
        StoppedRestore{"ToTakeBack", false, true,
                       "ITEM.022: is the record of a restore cut short whose copy of a backup's file is gone: the next "
                       "start of MODC, MODD import, backup or restore takes it back, the club's files as they were "
                       "before it"},
        StoppedRestore{
            "NotWrittenWhole", true, false,
            "ITEM.022: is the record of a restore stopped before it changed any of the club's files, not "
            "written whole: the next start of MODC, MODD import, backup or restore removes it and the copies "
            "that restore wrote; the club's files stay as they are"}),
    [](const auto& named) { return std::string(named.param.name); });

// Gives each of its tests a fresh folder with settings and two sound courses; a test that needs
// something else writes over the course file.
class CheckedClub : public ::testing::Test {
 protected:
  CheckedClub() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE"), Course("2", "TWO")}));
  }
  test_support::TempFolder club;
};

TEST_F(CheckedClub, AWellKeptFolderIsOneLineAndExitZero) {
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"check"}), 0);
  EXPECT_EQ(run.out.str(), "ITEM.002: 2 courses\n");
}

// Folders at the edges of what the check takes as well kept: as many courses as MODC's
// index holds, a 9-hole club whose unused tees keep the 70.0 that the add stores, and
// identifiers of the characters MODC lets a user type (digits, a point, a hyphen).
struct WellKeptFolder {
  const char* name;
  std::string course_length;
  std::vector<course::CourseRecord> courses;
};

void PrintTo(const WellKeptFolder& folder, std::ostream* out) { *out << folder.name; }

std::vector<WellKeptFolder> WellKeptFolders() {
  std::vector<course::CourseRecord> full;
  // Runs up to and including kIndexRoom, the most that passes without a finding. The
  // OverTheIndexRoom case above covers 1000 courses, one more than the 999 its line names.
  for (int id = 1; id <= course::kIndexRoom; ++id) full.push_back(Course(std::to_string(id), "C"));
  auto nine_holes = Course("9", "NINE");
  // Two tees are in use, so 26.0 and 44.0 are the ratings that count and the four 70.0 belong to
  // unused tees. Both lie below the 64 named in the findings for damaged files, so the folder
  // passes only if the check takes its range from the club's course length of 9.
  nine_holes.TeeCount = 2;
  nine_holes.Ratings = {26.0f, 44.0f, 70.0f, 70.0f, 70.0f, 70.0f};
  auto nine_holes_new = Course("10", "JUST ADDED");
  // Leaves the helper's tee count alone and sets every rating to 70.0, as a course just added has
  // them; this must give no finding in a 9-hole club either.
  nine_holes_new.Ratings.fill(70.0f);
  return {
      {"AsManyCoursesAsTheIndexHolds", "18", full},
      {"NineHolesWithTheAddsRatingOnUnusedTees", "9", {nine_holes, nine_holes_new}},
      {"IdentifiersOfTypedCharacters",
       "18",
       {Course("12-3", "A"), Course("1.5", "B"), Course("-", "C"), Course("0042", "D")}},
  };
}

class CheckOfAWellKeptFolder : public ::testing::TestWithParam<WellKeptFolder> {};

TEST_P(CheckOfAWellKeptFolder, GivesNoFindingAndExitZero) {
  test_support::TempFolder club;
  auto values = robustness_test::ClubSettings();
  // Changes only the course length, so a failing case points to the length or to its courses.
  values.CourseLength = GetParam().course_length;
  robustness_test::WriteSettings(club.path(), values);
  club.Write(course::kCourseFileName, CourseFileBytes(GetParam().courses));
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"check"}), 0) << run.out.str();
  // The plural is right for every case here, with 999, 2 and 4 courses; a folder with a single
  // course would be reported as "1 course".
  EXPECT_EQ(run.out.str(), "ITEM.002: " + std::to_string(GetParam().courses.size()) + " courses\n");
}

INSTANTIATE_TEST_SUITE_P(Edges, CheckOfAWellKeptFolder, ::testing::ValuesIn(WellKeptFolders()),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(CheckedClub, JsonCarriesTheSameFindings) {
  // Writes over the fixture's file with one identifier used twice and two stray bytes at the end.
  // That makes three findings: the count, the piece that is no record, and the repeated
  // identifier.
  club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE"), Course("1", "AGAIN")}) + "xy");
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"check", "--json"}), 1);
  const auto report = nlohmann::json::parse(run.out.str());
  EXPECT_EQ(report.at("status"), "needs care");
  // Only whole records count, so the two stray bytes add nothing to this number.
  EXPECT_EQ(report.at("courses"), 2);
  const auto& findings = report.at("findings");
  // Must be an ASSERT: indexing a constant JSON array past its end is undefined, so the test has
  // to stop here when there are fewer findings.
  ASSERT_EQ(findings.size(), 3u) << run.out.str();
  EXPECT_EQ(findings[0].at("text"), "2 courses");
  EXPECT_EQ(findings[0].at("needs care"), false);
  // A finding about the file as a whole has no record number; one about a record counts from 1, as
  // in the text report.
  EXPECT_TRUE(findings[0].at("record").is_null());
  EXPECT_EQ(findings[2].at("file"), "ITEM.002");
  EXPECT_EQ(findings[2].at("record"), 2);
  EXPECT_EQ(findings[2].at("text"), "has the identifier \"1\" of record 1 too");
  EXPECT_EQ(findings[2].at("needs care"), true);
}

TEST_F(CheckedClub, ACourseFileThatCannotBeReadIsExitTwo) {
  DataRun run(club.path());
  // The number depends on the order in which the check reads the folder: an added read before the
  // course file would make another operation fail and this count would have to change.
  run.files.FailOperation(3, pc::error::kDiskMediaError);  // the settings' two reads, then the course file
  // A file that cannot be read outranks findings that merely need care, hence 2 and not 1.
  EXPECT_EQ(run.Run({"check"}), 2);
  EXPECT_TRUE(HasLine(run.out.str(), "ITEM.002: cannot be read (disk media error, error 72)")) << run.out.str();
}

TEST(CheckOfAMissingFolder, IsExitTwo) {
  test_support::TempFolder parent;
  const std::string gone = parent.PathOf("club");
  std::filesystem::create_directory(gone);
  DataRun run(gone);
  // Removed between making the DataRun and running it, so the command meets a folder that has just
  // vanished. This call deletes a directory only when it is empty and throws otherwise, so it also
  // relies on DataRun having written nothing there yet.
  std::filesystem::remove(gone);
  EXPECT_EQ(run.Run({"check", "--json"}), 2);
  // Even with no folder to look at, the output must be complete JSON that a script can parse.
  EXPECT_EQ(nlohmann::json::parse(run.out.str()).at("status"), "unreadable");
}

}  // namespace
}  // namespace data_test
