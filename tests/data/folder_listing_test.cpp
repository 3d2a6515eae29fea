// The data command looks at the club folder through its files: a listing of the folder
// that fails, as on a share that went away, makes every command that needs it refuse
// on one line with the failure's number and write nothing, in the club folder or in
// the folder of the backups.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "pc/dos_errors.h"
#include "tests/data/data_run.h"
#include "tests/data/restored_club.h"
#include "tests/robustness/robustness_fixture.h"

namespace data_test {
namespace {

using robustness_test::FilesIn;
using robustness_test::SameFiles;

TEST_F(RestoredClub, AFolderThatCannotBeListedIsRefusedWithNothingWritten) {
  // No purge's journal is left: backup and restore would settle it before they list.
  DamageClubFiles();
  struct Case {
    std::vector<std::string> command;
    int exit_code;
    const char* err_begins;  // the one line of standard error; nothing on it for none
  };
  const Case cases[] = {
      {{"backup", store.path()}, pc::error::kDeviceIoError, "MODD: error 57: "},
      {{"restore", store.PathOf(kBackup)}, pc::error::kDeviceIoError, "MODD: error 57: "},
      {{"check", "--json"}, 2, nullptr},
  };
  for (const Case& c : cases) {
    const auto club_before = FilesIn(club.path());
    const auto store_before = FilesIn(store.path());
    DataRun run(club.path());
    run.files.listing_fails_with = pc::error::kDeviceIoError;
    EXPECT_EQ(run.Run(c.command), c.exit_code) << c.command[0];
    const std::string err = run.err.str();
    if (c.err_begins != nullptr) {
      EXPECT_EQ(err.rfind(c.err_begins, 0), 0u) << err;
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
      EXPECT_EQ(run.out.str(), "") << c.command[0];
    } else {
      EXPECT_EQ(err, "") << c.command[0];
      const auto report = nlohmann::json::parse(run.out.str());
      EXPECT_EQ(report.at("status"), "unreadable");
      EXPECT_EQ(report.at("findings").at(0).at("text"), "cannot be read (device input/output error)");
    }
    EXPECT_TRUE(SameFiles(FilesIn(club.path()), club_before)) << c.command[0];
    EXPECT_TRUE(SameFiles(FilesIn(store.path()), store_before)) << c.command[0];
  }
}

}  // namespace
}  // namespace data_test
