// A real folder without write rights is named at the first-run window. Rights and the
// user nobody are POSIX's, so this runs on POSIX machines alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/startup/startup_fixture.h"
#include "tests/support/posix/child_process.h"

namespace startup_test {
namespace {

// Rights do not stop root, so as root the program runs as the user nobody in a child.
TEST_F(StartupTest, AReadOnlyFolderIsNamedAtTheFirstRunWindow) {
  ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
  const std::string line = startup::NotWritableLine(folder.path());
  const int column = 4 + (73 - static_cast<int>(line.size())) / 2;
  const int result = test_support::RunInChild([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 200;
    StartupSession session(folder.path());
    session.Run("C");
    if (!session.ended_by_script) return 10;
    if (!CellsAre(session.screen(), 18, column, line, 15, 4)) return 11;
    if (!session.ShowsFirstRunWindow()) return 12;
    return 0;
  });
  chmod(folder.path().c_str(), 0755);
  if (result == 200) GTEST_SKIP() << "root cannot become nobody here";
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(folder.Exists("ITEM.003"));
}

}  // namespace
}  // namespace startup_test
