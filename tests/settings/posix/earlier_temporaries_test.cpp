// A settings write beside temporary files that an earlier process of the same id left
// (a process id comes round again after a reboot, and a stopped write leaves its file):
// the write takes the next free temporary name and leaves those files as they are.

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "platform/replace_temporaries.h"
#include "settings/settings.h"
#include "tests/settings/settings_file_fixture.h"
#include "tests/settings/settings_test_support.h"

namespace settings_test {
namespace {

TEST_F(SettingsFileTest, AWriteTakesTheNextTemporaryNameWhereEarlierOnesOfThisProcessStand) {
  for (const int planted : {1, 2, 5}) {
    SCOPED_TRACE(std::to_string(planted) + " planted");
    test_support::TempFolder club;
    const auto club_files = platform::OpenNativeFiles(club.path());
    club.Write("ITEM.003", "old");
    std::set<std::string> earlier;
    for (int attempt = 0; attempt < planted; ++attempt) {
      const std::string name = platform::TemporaryNameOf("ITEM.003", static_cast<unsigned long>(getpid()), attempt);
      club.Write(name, "an earlier write's");
      earlier.insert(name);
    }
    ASSERT_EQ(FailureOf([&] { settings::WriteSettingsFile(*club_files, KnownSettings()); }), 0);
    EXPECT_TRUE(settings::ReadSettings(*club_files) == KnownSettings());
    for (const std::string& name : earlier) {
      ASSERT_TRUE(club.Exists(name)) << name;
      EXPECT_EQ(club.Read(name), "an earlier write's") << name;
    }
  }
}

}  // namespace
}  // namespace settings_test
