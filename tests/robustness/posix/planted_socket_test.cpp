// A socket planted in a shared club folder under the name of a data file: opening it
// fails as no plain file does, and the program refuses it through its error trap with
// error 75 (path/file access error), not 68 (device unavailable), as it refuses a link
// or a folder there; the socket and the program's other files stay as they were.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace robustness_test {
namespace {

const std::vector<course::CourseRecord> kStored = {Course("2", "BRAVO"), Course("1", "ALPHA", true)};

// A listening socket bound to `path`, closed when it goes; the name stays until unlinked.
class BoundSocket {
 public:
  explicit BoundSocket(const std::string& path) : descriptor_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    EXPECT_LT(path.size(), sizeof address.sun_path) << path;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ = descriptor_ >= 0 && bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
             listen(descriptor_, 1) == 0;
  }
  ~BoundSocket() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;
  bool bound() const { return bound_; }

 private:
  int descriptor_;
  bool bound_ = false;
};

bool IsSocket(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

enum class Program { kCourse, kStartup };

struct PlantedSocket {
  const char* name;
  Program program;
};

void PrintTo(const PlantedSocket& planted, std::ostream* out) { *out << planted.name; }

const PlantedSocket kSockets[] = {
    {"ITEM.002", Program::kCourse},   // the course file, opened at the main menu
    {"ITEM.003", Program::kCourse},   // the settings, read at the start
    {"ITEM.003", Program::kStartup},  // the settings, looked for at the start
    {"ITEM.021", Program::kCourse},   // the purge's journal, read when it stands
};

class PlantedSockets : public ::testing::TestWithParam<PlantedSocket> {};

TEST_P(PlantedSockets, AreRefusedWithError75) {
  const PlantedSocket& planted = GetParam();
  test_support::TempFolder club;
  WriteSettings(club.path());
  club.Write("ITEM.002", CourseFileBytes(kStored));
  FolderFiles before = FilesIn(club.path());
  std::erase_if(before, [&](const auto& file) { return file.first == planted.name; });
  std::remove(club.PathOf(planted.name).c_str());
  BoundSocket socket(club.PathOf(planted.name));
  ASSERT_TRUE(socket.bound()) << std::strerror(errno);

  if (planted.program == Program::kCourse) {
    CourseRun run(club.path());
    ASSERT_EQ(run.Run(""), End::kScriptEnded);
    EXPECT_EQ(run.FlashNumber(), 75) << run.Row(10);
  } else {
    StartupRun run(club.path());
    EXPECT_EQ(run.Run(""), End::kFailure);
    EXPECT_EQ(run.fatal, 75);
  }

  EXPECT_TRUE(IsSocket(club.PathOf(planted.name)));
  ASSERT_EQ(unlink(club.PathOf(planted.name).c_str()), 0);
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

INSTANTIATE_TEST_SUITE_P(DataFiles, PlantedSockets, ::testing::ValuesIn(kSockets), [](const auto& test) {
  std::string name = std::string(test.param.program == Program::kCourse ? "MODC_" : "MODS_") + test.param.name;
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name;
});

}  // namespace
}  // namespace robustness_test
