// A settings write stopped by a signal before its rename, in a child process: file
// size limits, signals and modes are POSIX's, so this runs on POSIX machines alone.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <set>
#include <string>

#include "settings/settings.h"
#include "tests/settings/settings_file_fixture.h"
#include "tests/settings/settings_test_support.h"
#include "tests/support/posix/child_process.h"

namespace settings_test {
namespace {

// A write killed between its temporary file and the rename (here by the file size
// limit's signal) leaves the temporary file, which holds the manager access key: it
// is never readable by others.
TEST_F(SettingsFileTest, AWriteStoppedBeforeItsRenameLeavesAPrivateFileThatIsRemovedLater) {
  folder.Write("ITEM.003", "old");
  const int ended = test_support::RunInChild([&] {
    umask(0);
    const rlimit limit{1, 1};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 200;
    settings::WriteSettingsFile(files, KnownSettings());
    return 201;
  });
  ASSERT_EQ(ended, 1000 + SIGXFSZ);
  EXPECT_EQ(folder.Read("ITEM.003"), "old");
  std::set<std::string> leftovers = Names();
  leftovers.erase("ITEM.003");
  ASSERT_EQ(leftovers.size(), 1u);
  const std::string leftover = *leftovers.begin();
  EXPECT_EQ(leftover.rfind("ITEM.003.~", 0), 0u) << leftover;
  EXPECT_EQ(ModeOf(leftover) & 0007, 0u) << std::oct << ModeOf(leftover);
}

}  // namespace
}  // namespace settings_test
