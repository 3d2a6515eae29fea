#pragma once
// The settings file over a temporary folder of this machine's real files, with the
// names and modes of what lies in it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/failure.h"
#include "platform/native_files.h"
#include "tests/support/temp_folder.h"

namespace settings_test {

// Sets the process's umask for one test and puts the old one back.
class UmaskGuard {
 public:
  // Windows C libraries give the old mask as an int.
  explicit UmaskGuard(mode_t mask) : old_(static_cast<mode_t>(umask(mask))) {}
  ~UmaskGuard() { umask(old_); }
  UmaskGuard(const UmaskGuard&) = delete;
  UmaskGuard& operator=(const UmaskGuard&) = delete;

 private:
  mode_t old_;
};

class SettingsFileTest : public ::testing::Test {
 protected:
  unsigned ModeOf(const std::string& name) const {
    struct stat status {};
    EXPECT_EQ(stat(folder.PathOf(name).c_str(), &status), 0);
    return status.st_mode & 07777;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  // The failure number that `action` raises, or 0.
  template <typename Action>
  static int FailureOf(Action action) {
    try {
      action();
      return 0;
    } catch (const platform::Failure& failure) {
      return failure.number();
    }
  }

  test_support::TempFolder folder;
  std::unique_ptr<platform::FileSystem> native_files = platform::OpenNativeFiles(folder.path());
  platform::FileSystem& files = *native_files;
};

}  // namespace settings_test
