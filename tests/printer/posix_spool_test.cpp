// The named pipe of the serving printer on this machine: what it makes of the LPT1 it
// finds, the bytes written into it, a quiet spell, the stop signals, and what it leaves.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "lptpdf/posix/spool.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;

bool IsPipe(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

bool Exists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

// The spool's pipe as the printer opens it, with its marker in the folder.
std::unique_ptr<lptpdf::SpoolPort> Open(const TempFolder& folder) {
  return lptpdf::OpenPosixSpool(folder.PathOf("LPT1"), folder.PathOf("marker"));
}

void WriteInto(const std::string& path, const std::string& bytes) {
  const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(writer);
}

TEST(PosixSpoolTest, WithoutLpt1ItMakesThePipeReadsItAndRemovesItAtTheEnd) {
  TempFolder folder;
  const std::string lpt1 = folder.PathOf("LPT1");
  {
    auto spool = Open(folder);
    EXPECT_TRUE(IsPipe(lpt1));
    EXPECT_EQ(spool->Collected(), "");
    EXPECT_EQ(spool->Read(0), std::string());  // nothing yet: a quiet spell
    // Two programs' writes, each opening and closing the pipe, read as one stream.
    WriteInto(lpt1, "\x1b@ONE\r\n");
    WriteInto(lpt1, "TWO\r\n");
    EXPECT_EQ(spool->Read(1000), "\x1b@ONE\r\nTWO\r\n");
    EXPECT_EQ(spool->Read(0), std::string());
  }
  EXPECT_FALSE(Exists(lpt1));
}

TEST(PosixSpoolTest, AFileOfListingsIsCollectedAndKeptBesideThePipe) {
  TempFolder folder;
  folder.Write("LPT1", "collected listing\r\n");
  folder.Write("LPT1.001", "kept before");
  {
    auto spool = Open(folder);
    EXPECT_EQ(spool->Collected(), "collected listing\r\n");
    EXPECT_TRUE(IsPipe(folder.PathOf("LPT1")));
  }
  EXPECT_EQ(folder.Read("LPT1.001"), "kept before");
  EXPECT_EQ(folder.Read("LPT1.002"), "collected listing\r\n");
  EXPECT_FALSE(Exists(folder.PathOf("LPT1")));
}

TEST(PosixSpoolTest, AnEmptyFileIsReplacedAndAPipeThereAlreadyIsLeft) {
  TempFolder folder;
  folder.Write("LPT1", "");
  { auto spool = Open(folder); }
  EXPECT_FALSE(Exists(folder.PathOf("LPT1")));
  EXPECT_FALSE(Exists(folder.PathOf("LPT1.001")));

  ASSERT_EQ(mkfifo(folder.PathOf("LPT1").c_str(), 0600), 0);
  { auto spool = Open(folder); }
  EXPECT_TRUE(IsPipe(folder.PathOf("LPT1")));
}

TEST(PosixSpoolTest, ALinkToAPrinterIsLeftAsItIs) {
  TempFolder folder;
  ASSERT_EQ(symlink("/dev/null", folder.PathOf("LPT1").c_str()), 0);
  EXPECT_THROW(Open(folder), std::runtime_error);
  char target[64] = {};
  ASSERT_GT(readlink(folder.PathOf("LPT1").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "/dev/null");
}

TEST(PosixSpoolTest, AStopSignalRemovesThePipeAtOnceAndWhatWasSentIsStillRead) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    TempFolder folder;
    auto spool = Open(folder);
    EXPECT_TRUE(Exists(folder.PathOf("marker")));
    WriteInto(folder.PathOf("LPT1"), "LINE\r\n");
    // Held back while the printer is busy, taken at its next wait.
    ASSERT_EQ(raise(signal_number), 0);
    EXPECT_EQ(spool->Read(-1), "LINE\r\n") << signal_number;
    EXPECT_FALSE(Exists(folder.PathOf("LPT1"))) << signal_number;
    EXPECT_FALSE(Exists(folder.PathOf("marker"))) << signal_number;
    EXPECT_EQ(spool->Read(-1), std::nullopt) << signal_number;
  }
  TempFolder folder;
  auto spool = Open(folder);
  EXPECT_EQ(spool->Read(0), std::string());
}

TEST(PosixSpoolTest, AProgramStillSendingWhenTheStopComesIsReadToItsEnd) {
  TempFolder folder;
  auto spool = Open(folder);
  const int writer = open(folder.PathOf("LPT1").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "ONE", 3), 3);
  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_EQ(spool->Read(-1), "ONE");
  EXPECT_FALSE(Exists(folder.PathOf("LPT1")));
  ASSERT_EQ(write(writer, "TWO", 3), 3);
  EXPECT_EQ(spool->Read(-1), "TWO");
  close(writer);
  EXPECT_EQ(spool->Read(-1), std::nullopt);
}

TEST(PosixSpoolTest, APipeLeftByAKilledServerIsTakenOverAndRemovedAtTheEnd) {
  TempFolder folder;
  // A server ended at once, its pipe and marker left behind.
  ASSERT_EQ(test_support::RunInChild([&] {
              auto spool = Open(folder);
              _exit(0);
              return 1;
            }),
            0);
  ASSERT_TRUE(IsPipe(folder.PathOf("LPT1")));
  // With no reader, a program that prints is refused at once (the course program's 68).
  EXPECT_LT(open(folder.PathOf("LPT1").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC), 0);
  EXPECT_EQ(errno, ENXIO);
  {
    auto spool = Open(folder);
    WriteInto(folder.PathOf("LPT1"), "AGAIN\r\n");
    EXPECT_EQ(spool->Read(1000), "AGAIN\r\n");
  }
  EXPECT_FALSE(Exists(folder.PathOf("LPT1")));
  EXPECT_FALSE(Exists(folder.PathOf("marker")));
}

TEST(PosixSpoolTest, APipeThatAnotherProgramReadsIsLeftToIt) {
  TempFolder folder;
  ASSERT_EQ(mkfifo(folder.PathOf("LPT1").c_str(), 0600), 0);
  const int reader = open(folder.PathOf("LPT1").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_THROW(Open(folder), std::runtime_error);
  close(reader);
  EXPECT_TRUE(IsPipe(folder.PathOf("LPT1")));
}

}  // namespace
