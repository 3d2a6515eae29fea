// The folder lock between processes: a program that holds it keeps every other out with
// error 70 until it ends, however it ends; a lock on the same byte that Wine's server
// takes for a Windows program (a process-wide fcntl lock) and ours keep each other out
// in both orders, and a lock on any other byte of the file does not count. The lock's
// file stays in the folder, empty.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/posix/files.h"
#include "tests/support/failure_number.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::posix::PosixFileSystem;
using test_support::FailureNumberOf;
using test_support::TempFolder;

// The lock of one byte of the lock file, as `command` (F_SETLK or F_OFD_SETLK) takes it.
int LockByte(int descriptor, int command, off_t byte) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = byte;
  range.l_len = 1;
  return fcntl(descriptor, command, &range);
}

// A process that runs `hold` and then waits, until it is killed.
class Holder {
 public:
  template <class Hold>
  explicit Holder(Hold hold) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      const char held = hold() ? 'y' : 'n';
      if (write(ready[1], &held, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char held = 'n';
    EXPECT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    held_ = held == 'y';
  }
  ~Holder() { Kill(); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  bool held() const { return held_; }
  // Ends the holder as a kill does: nothing of it runs any more.
  void Kill() {
    if (child_ <= 0) return;
    kill(child_, SIGKILL);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  bool held_ = false;
};

TEST(FolderLockBetweenProcessesTest, AHolderKeepsOthersOutWith70UntilItIsKilled) {
  TempFolder folder;
  const std::string& path = folder.path();
  Holder holder([&path] {
    // Kept until the kill, as a program's files are.
    auto* files = new PosixFileSystem(path);
    files->LockFolder();
    return true;
  });
  ASSERT_TRUE(holder.held());
  PosixFileSystem files(folder.path());
  EXPECT_EQ(FailureNumberOf([&] { files.LockFolder(); }), 70);
  bool in_use = false;
  try {
    files.LockFolder();
  } catch (const platform::FolderInUse&) {
    in_use = true;
  }
  EXPECT_TRUE(in_use) << "told apart from a lock file that cannot be opened";

  holder.Kill();
  EXPECT_EQ(FailureNumberOf([&] { files.LockFolder(); }), std::nullopt);
  EXPECT_TRUE(folder.Exists(platform::kFolderLockFileName));
  EXPECT_EQ(folder.Read(platform::kFolderLockFileName), "");
}

TEST(FolderLockBetweenProcessesTest, TheByteWinesServerLocksForAWindowsProgramCountsInBothOrders) {
  struct Case {
    const char* what;
    int command;
    off_t byte;
    bool conflicts;
  };
  const Case cases[] = {
      {"a process-wide lock of the first byte, as Wine's server holds LockFileEx", F_SETLK, 0, true},
      {"an open-file-description lock of the first byte, as another Linux program", F_OFD_SETLK, 0, true},
      {"a lock of the second byte", F_SETLK, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string lock_file = folder.PathOf(platform::kFolderLockFileName);
    {
      // The other program first.
      Holder other([&] {
        const int descriptor = open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        return descriptor >= 0 && LockByte(descriptor, c.command, c.byte) == 0;
      });
      ASSERT_TRUE(other.held());
      PosixFileSystem files(folder.path());
      EXPECT_EQ(FailureNumberOf([&] { files.LockFolder(); }), c.conflicts ? std::optional<int>(70) : std::nullopt);
    }
    // Ours first.
    PosixFileSystem files(folder.path());
    files.LockFolder();
    Holder other([&] {
      const int descriptor = open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
      return descriptor >= 0 && LockByte(descriptor, c.command, c.byte) == 0;
    });
    EXPECT_EQ(other.held(), !c.conflicts);
  }
}

}  // namespace
