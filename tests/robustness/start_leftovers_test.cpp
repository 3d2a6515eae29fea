// The course program's start clears what a program of the suite was writing under a
// temporary name when it was stopped (a whole copy of the course file an import did not
// rename, a half backup): once it holds the folder lock, as every writer of such a file
// does, so that no running writer loses its file. Names that only look alike stay, and
// the club's files are untouched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace robustness_test {
namespace {

TEST(StartLeftovers, GoOnceTheLockIsHeldAndTheClubsFilesStay) {
  const std::vector<std::string> leftovers = {"ITEM.002.~4242.0", "ITEM.990.~8.1",
                                              "TEEWISE-2026-12-22-101010.tar.gz.~99.0"};
  const std::vector<std::string> look_alikes = {"ITEM.002.~4242.x", "ITEM.002.bak", "notes.txt.~1.0"};
  test_support::TempFolder club;
  WriteSettings(club.path());
  club.Write("ITEM.002", CourseFileBytes({Course("1", "ONE"), Course("2", "TWO", true)}));
  club.Write("ITEM.990", CourseFileBytes({Course("9", "OLD", true)}));
  for (const auto& name : look_alikes) club.Write(name, "not the suite's");
  FolderFiles before = FilesIn(club.path());
  for (const auto& name : leftovers) club.Write(name, "a copy half written");

  CourseRun run(club.path());
  ASSERT_EQ(run.Run(""), End::kScriptEnded);
  EXPECT_TRUE(run.ShowsMainMenu()) << run.Row(2);
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

}  // namespace
}  // namespace robustness_test
