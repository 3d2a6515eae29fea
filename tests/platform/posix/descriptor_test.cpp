// The POSIX descriptor that closes itself and the writes and flushes every POSIX writer
// of the suite shares: what they give back is the errno of the call that failed.

#include "platform/posix/descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "tests/support/temp_folder.h"

namespace {

// F_GETFD changes nothing and fails for a number that is not open, so the state of a number can be
// asked after its owner is gone.
bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

TEST(Descriptor, ClosesWithItsScopeAndOnceAfterAMove) {
  // Kept outside the block, so the bare number can still be probed once both owners have been
  // destroyed.
  int number = -1;
  {
    platform::posix::Descriptor first(open("/dev/null", O_RDONLY | O_CLOEXEC));
    number = first.get();
    ASSERT_TRUE(IsOpen(number));
    platform::posix::Descriptor second(std::move(first));
    EXPECT_FALSE(first.valid());  // NOLINT(bugprone-use-after-move): a moved descriptor holds none
    EXPECT_EQ(second.get(), number);
    EXPECT_TRUE(IsOpen(number));
  }
  EXPECT_FALSE(IsOpen(number));
}

TEST(Descriptor, WritesAndFlushesSayTheErrnoOfTheirFailure) {
  test_support::TempFolder folder;
  const platform::posix::Descriptor file(
      open(folder.PathOf("data").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  ASSERT_TRUE(file.valid());
  const platform::posix::Descriptor reading(open(folder.PathOf("data").c_str(), O_RDONLY | O_CLOEXEC));
  const platform::posix::Descriptor folder_itself(open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const std::uint8_t record[] = {'R', 'E', 'C'};
  struct Case {
    const char* what;
    int result;
    int err;
  };
  // The braces run these calls from top to bottom, so the file's bytes come from their order:
  // "ABCDEF" is written first, then R, E and C go over offsets 2 to 4, which makes "ABRECF". The
  // helpers return the errno itself, with 0 for success, instead of setting it for the caller to
  // read.
  const Case cases[] = {
      {"a write", platform::posix::WriteAll(file.get(), "ABCDEF"), 0},
      {"a write at an offset", platform::posix::WriteAllAt(file.get(), record, sizeof record, 2), 0},
      {"the data's flush", platform::posix::SyncData(file.get()), 0},
      {"the folder's flush", platform::posix::SyncFolder(folder_itself.get()), 0},
      {"a write to a file open for reading", platform::posix::WriteAll(reading.get(), "X"), EBADF},
      {"a write to no descriptor", platform::posix::WriteAll(-1, "X"), EBADF},
      {"a flush of no descriptor", platform::posix::SyncAll(-1), EBADF},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.err) << c.what;
  // One byte more than is read, so the text stays ended by a zero.
  char bytes[7] = {};
  ASSERT_EQ(pread(reading.get(), bytes, 6, 0), 6);
  EXPECT_EQ(std::string(bytes), "ABRECF");
}

}  // namespace
