// Files that a program of the suite was writing under a temporary name when it was
// stopped (an import killed before its rename leaves a whole copy of the course file, a
// backup its half archive): the check names each, the next import, backup or restore
// removes them before it works, and neither a backup nor the restore's archive of what
// it replaces takes one. Names that only look alike are left alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/machine_backups.h"
#include "club_folder/names.h"
#include "course/course_file.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

// Each is a full name followed by ".~", a number, a dot and a number: three of club files, one of
// a backup.
const std::vector<std::string> kLeftovers = {"ITEM.002.~4242.0", "ITEM.003.~17.2", "ITEM.990.~8.1",
                                             BackupNamed("TEEWISE-2026-12-22-101010") + ".~99.0"};
// Each misses one part of the pattern: a letter stands for the second number, there is no tilde,
// the name before it is not the club's, or the tilde has neither dot nor numbers.
const std::vector<std::string> kLookAlikes = {"ITEM.002.~4242.x", "ITEM.002.bak", "notes.txt.~1.0", "ITEM.002~"};

// Every test starts from one stored course, the settings, all the leftovers and all the
// look-alikes, in a club folder of its own.
class FolderWithLeftovers : public ::testing::Test {
 protected:
  FolderWithLeftovers() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, robustness_test::CourseFileBytes({robustness_test::Course("1", "ONE")}));
    for (const auto& name : kLeftovers) club.Write(name, "a copy half written");
    for (const auto& name : kLookAlikes) club.Write(name, "not the suite's");
    club.Write("in.csv", "identifier,name,location\r\n7,SEVEN,PLACE\r\n");
  }

  // Look-alikes are compared by content, so one that was rewritten fails as surely as one that was
  // removed.
  void ExpectLeftoversGone() const {
    for (const auto& name : kLeftovers) EXPECT_FALSE(club.Exists(name)) << name;
    for (const auto& name : kLookAlikes) EXPECT_EQ(club.Read(name), "not the suite's") << name;
  }

  test_support::TempFolder club;
  // Stands outside the club folder, so a backup written here cannot be mistaken for a club file.
  test_support::TempFolder store;
};

TEST_F(FolderWithLeftovers, TheCheckNamesEachAndTouchesNone) {
  DataRun run(club.path());
  // The status is 1 because leftovers count as findings, even though the course file itself is
  // sound.
  EXPECT_EQ(run.Run({"check"}), 1);
  for (const auto& name : kLeftovers) {
    EXPECT_NE(run.out.str().find(name + ": is a copy that a program of the suite was writing when it was stopped: the "
                                        "file it was to become is as it was before, and the next start of MODC, MODD "
                                        "import, backup or restore removes this one\n"),
              std::string::npos)
        << name << "\nin\n"
        << run.out.str();
    EXPECT_TRUE(club.Exists(name));
  }
  // The bare name is searched for, so any mention of a look-alike fails, whatever the wording
  // around it.
  for (const auto& name : kLookAlikes) EXPECT_EQ(run.out.str().find(name), std::string::npos) << name;
}

TEST_F(FolderWithLeftovers, TheImportRemovesThemFirst) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", "in.csv"}), 0) << run.err.str();
  ExpectLeftoversGone();
  // Two records: ONE from the fixture and SEVEN from in.csv. A leftover's text taken for the
  // course file would give another size.
  EXPECT_EQ(club.Read(course::kCourseFileName).size(), 2u * course::kRecordLength);
}

TEST_F(FolderWithLeftovers, TheBackupRemovesThemAndTakesOnlyTheClubsFiles) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  // The time in the name is the test clock's, which makes the whole line predictable. ITEM.990 is
  // absent from the list because the club holds only its leftover, ITEM.990.~8.1.
  EXPECT_EQ(run.out.str(), InFolder(store.path(), BackupNamed("TEEWISE-2026-12-23-180509")) + ": ITEM.002 ITEM.003\n");
  ExpectLeftoversGone();
}

TEST_F(FolderWithLeftovers, TheRestoreRemovesThemFirstAndKeepsNoneOfThem) {
  // Course TWO differs from the fixture's ONE, so equal bytes at the end prove that the file was
  // replaced.
  const std::string courses = robustness_test::CourseFileBytes({robustness_test::Course("2", "TWO")});
  store.Write(BackupNamed("TEEWISE-2026-12-22-101010"),
              archives::PackInMemory(archives::MachineBackups(), {{course::kCourseFileName, courses, 0660}}));
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"restore", store.PathOf(BackupNamed("TEEWISE-2026-12-22-101010"))}), 0) << run.err.str();
  ExpectLeftoversGone();
  EXPECT_EQ(club.Read(course::kCourseFileName), courses);
  // The archive of what the restore replaced holds the club's files alone.
  const auto kept =
      archives::MachineBackups().Unpack(club.Read(BackupNamed("TEEWISE-2026-12-23-180509")), {10, 1 << 20});
  std::vector<std::string> names;
  for (const auto& member : kept) names.push_back(member.member.name);
  // ITEM.003 is here although the restored archive held ITEM.002 alone: what is kept is the club's
  // files as they stood, not just those that the restore brings.
  EXPECT_EQ(names, (std::vector<std::string>{"ITEM.002", "ITEM.003"}));
}

// The two questions exclude each other: no row is both a club file and a leftover. A leftover's
// name is judged by what precedes its temporary ending too, so ITEM.02.~4242.0 is none, since
// ITEM.02 has only two digits.
TEST(ClubFileNames, AreItemAndThreeDigitsAndTheirLeftoversAreKnownByTheirTemporaryNames) {
  struct Name {
    std::string name;
    bool club_file;
    bool leftover;
  };
  // The backup rows also cover a numbered name (-2), a .part ending, and a .part with a temporary
  // ending after it. A ".7z" is not among the backup endings, so its .part stays.
  const std::vector<Name> names = {
      {"ITEM.002", true, false},
      {"ITEM.990", true, false},
      {"ITEM.02", false, false},
      {"ITEM.0021", false, false},
      {"ITEM.ABC", false, false},
      {"ITEM.", false, false},
      {"item.002", false, false},
      {"TEEWISE.LCK", false, false},
      {"ITEM.002.~4242.0", false, true},
      {"ITEM.02.~4242.0", false, false},
      {BackupNamed("TEEWISE-2026-12-22-101010"), false, false},
      {BackupNamed("TEEWISE-2026-12-22-101010") + ".~99.0", false, true},
      {BackupNamed("TEEWISE-2026-12-22-101010-2") + ".part", false, true},
      {BackupNamed("TEEWISE-2026-12-22-101010") + ".part.~99.3", false, true},
      {"notes.txt.part", false, false},
      // The other machine's backups, in a club folder that both share.
      {"TEEWISE-2026-12-22-101010.tar.gz.~99.0", false, true},
      {"TEEWISE-2026-12-22-101010.zip.part", false, true},
      {"TEEWISE-2026-12-22-101010.7z.part", false, false},
      // A restore's copies of the club's files, which no replace of a text file clears.
      {"ITEM.003.~restore.0", false, true},
      {"ITEM.990.~restore.12", false, true},
      {"ITEM.003.~restore.", false, false},
      {"ITEM.003.~restore.1x", false, false},
      {"notes.txt.~restore.0", false, false},
  };
  for (const Name& n : names) {
    EXPECT_EQ(club_folder::IsClubFileName(n.name), n.club_file) << n.name;
    EXPECT_EQ(club_folder::IsLeftoverName(n.name), n.leftover) << n.name;
  }
}

TEST_F(FolderWithLeftovers, ABackupsOwnLeftoverInAnotherFolderGoesWithTheNextBackupThere) {
  // This leftover lies in the folder the backup is written to, not in the club, so the clean-up
  // has to cover both.
  store.Write(BackupNamed("TEEWISE-2026-12-22-101010") + ".~99.0", "half an archive");
  // The finished archive has the leftover's name without its ending, so a clean-up that matched by
  // the beginning of the name would delete it.
  store.Write(BackupNamed("TEEWISE-2026-12-22-101010"), "an earlier backup");
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"backup", store.path()}), 0) << run.err.str();
  EXPECT_FALSE(store.Exists(BackupNamed("TEEWISE-2026-12-22-101010") + ".~99.0"));
  EXPECT_EQ(store.Read(BackupNamed("TEEWISE-2026-12-22-101010")), "an earlier backup");
  EXPECT_TRUE(store.Exists(BackupNamed("TEEWISE-2026-12-23-180509")));
}

// Both names of a hard link lead to the same bytes, so writing in place through the club's name
// would change the file outside. Check, import, backup and restore run in turn on the same folder,
// and the outside file is compared once at the end.
TEST(HardLinkedClubFile, IsNamedByTheCheckAndRefusedByTheImport) {
  test_support::TempFolder outside;
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  const std::string outside_bytes = robustness_test::CourseFileBytes({robustness_test::Course("9", "ELSEWHERE")});
  outside.Write("target", outside_bytes);
  // The target must already exist, and both temporary folders must be on one file system, or the
  // link cannot be made.
  std::filesystem::create_hard_link(outside.PathOf("target"), club.PathOf(course::kCourseFileName));
  club.Write("in.csv", "identifier,name,location\r\n7,SEVEN,PLACE\r\n");

  {
    DataRun check(club.path());
    EXPECT_EQ(check.Run({"check"}), 1);
    EXPECT_NE(check.out.str().find("ITEM.002: has another name too (a hard link, perhaps to a file outside the "
                                   "folder): the programs refuse it with error 75 and write nothing through it\n"),
              std::string::npos)
        << check.out.str();
  }
  {
    DataRun import(club.path());
    // 75 is the number of the failure that stopped the import, also told in the message, while the
    // check above ends with 1 for a finding.
    EXPECT_EQ(import.Run({"import", "in.csv"}), 75);
    EXPECT_EQ(import.err.str(), "MODD: ITEM.002 is not a regular file: nothing imported (error 75)\n");
  }
  {
    DataRun backup(club.path());
    // The status is 1 and not 75: the backup reports the linked file as left out instead of
    // failing on it.
    EXPECT_EQ(backup.Run({"backup", club.path()}), 1);
    EXPECT_EQ(backup.err.str(), "MODD: ITEM.002: has another name (a hard link), not in the backup\n");
  }
  {
    // The content differs from the linked file's, so a restore that wrote through the link would
    // show in the last comparison.
    outside.Write("backup.tar.gz", archives::PackInMemory(archives::MachineBackups(),
                                                          {{course::kCourseFileName, std::string(113, 'x'), 0660}}));
    DataRun restore(club.path());
    EXPECT_EQ(restore.Run({"restore", outside.PathOf("backup.tar.gz")}), 75);
    EXPECT_EQ(restore.err.str(), "MODD: ITEM.002 has another name (a hard link): nothing restored (error 75)\n");
  }
  // Covers all four runs: none of them may have reached the file through its other name.
  EXPECT_EQ(outside.Read("target"), outside_bytes);
}

}  // namespace
}  // namespace data_test
