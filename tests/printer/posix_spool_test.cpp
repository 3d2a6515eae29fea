// The named pipe of the serving printer on this machine: what it makes of the LPT1 it
// finds, the bytes written into it, a quiet spell, the stop signals, and what it leaves.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// The keeping names go up to LPT1.999: the last free one is taken, and with none free
// the start is refused with LPT1 and its listings left as they were.
TEST(PosixSpoolTest, AFileOfListingsTakesTheLastFreeKeepNameAndIsLeftWhenNoneIsFree) {
  struct Case {
    const char* name;
    int taken;         // LPT1.001 to this number are there already
    const char* kept;  // where the listings go; none: refused
  };
  const Case cases[] = {
      {".001 to .998 taken", 998, "LPT1.999"},
      {".001 to .999 taken", 999, nullptr},
  };
  for (const Case& test : cases) {
    TempFolder folder;
    for (int number = 1; number <= test.taken; ++number) {
      char name[16];
      std::snprintf(name, sizeof name, "LPT1.%03d", number);
      folder.Write(name, "");
    }
    folder.Write("LPT1", "collected listing\r\n");
    if (test.kept != nullptr) {
      {
        auto spool = Open(folder);
        EXPECT_EQ(spool->Collected(), "collected listing\r\n") << test.name;
        EXPECT_TRUE(IsPipe(folder.PathOf("LPT1"))) << test.name;
      }
      EXPECT_EQ(folder.Read(test.kept), "collected listing\r\n") << test.name;
      EXPECT_EQ(folder.Read("LPT1.998"), "") << test.name;
    } else {
      try {
        Open(folder);
        ADD_FAILURE() << test.name << ": served with no name to keep LPT1 under";
      } catch (const std::runtime_error& refusal) {
        EXPECT_EQ(std::string(refusal.what()), "no free name to keep " + folder.PathOf("LPT1") + " under (" +
                                                   folder.PathOf("LPT1") + ".001 to .999 are taken)")
            << test.name;
      }
      EXPECT_EQ(folder.Read("LPT1"), "collected listing\r\n") << test.name;
      EXPECT_FALSE(Exists(folder.PathOf("LPT1.1000"))) << test.name;
      EXPECT_FALSE(Exists(folder.PathOf("marker"))) << test.name;
    }
    EXPECT_EQ(folder.Read("LPT1.999"), test.kept != nullptr ? "collected listing\r\n" : "") << test.name;
  }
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

// With no program sending, the stop ends the reading at once: the grace that waits for
// writers still sending (two seconds) is not waited out. A writer still sending ends
// the reading only after that grace, so the reading's end is timed; a machine that
// holds the test back for the whole grace three times over is the only false alarm.
TEST(PosixSpoolTest, AStopWithNoProgramSendingEndsTheReadingAtOnce) {
  constexpr auto kGrace = std::chrono::milliseconds(2000);
  auto quickest = std::chrono::steady_clock::duration::max();
  for (int attempt = 0; attempt < 3 && quickest >= kGrace; ++attempt) {
    TempFolder folder;
    auto spool = Open(folder);
    WriteInto(folder.PathOf("LPT1"), "LINE\r\n");
    EXPECT_EQ(spool->Read(1000), "LINE\r\n");
    ASSERT_EQ(raise(SIGTERM), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(spool->Read(-1), std::nullopt);
    quickest = std::min(quickest, std::chrono::steady_clock::now() - start);
  }
  EXPECT_LT(quickest, kGrace) << "the reading waited out the grace with no program sending";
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

// A server killed in its start leaves its new pipe or its marker's new file under names
// of their own, never an unmarked pipe as LPT1: the next start replaces them, serves,
// and leaves nothing.
TEST(PosixSpoolTest, WhatAStartKilledMidwayLeftIsReplacedAndNothingIsLeftAtTheEnd) {
  struct Case {
    const char* name;
    bool fresh_pipe, fresh_marker, stale_marker;
  };
  const Case cases[] = {
      {"the pipe made, not yet marked", true, false, false},
      {"the marker half made", true, true, false},
      {"a marker of a pipe long gone", false, false, true},
  };
  for (const Case& test : cases) {
    TempFolder folder;
    if (test.fresh_pipe) {
      ASSERT_EQ(mkfifo(folder.PathOf("marker.fifo").c_str(), 0600), 0);
    }
    if (test.fresh_marker) folder.Write("marker.new", "12");
    if (test.stale_marker) folder.Write("marker", "1 2\n");
    {
      auto spool = Open(folder);
      EXPECT_TRUE(IsPipe(folder.PathOf("LPT1"))) << test.name;
      EXPECT_FALSE(Exists(folder.PathOf("marker.fifo"))) << test.name;
      EXPECT_FALSE(Exists(folder.PathOf("marker.new"))) << test.name;
      struct stat status {};
      ASSERT_EQ(lstat(folder.PathOf("LPT1").c_str(), &status), 0);
      EXPECT_EQ(folder.Read("marker"), std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + "\n")
          << test.name;
      WriteInto(folder.PathOf("LPT1"), "ONE\r\n");
      EXPECT_EQ(spool->Read(1000), "ONE\r\n") << test.name;
    }
    for (const char* name : {"LPT1", "marker", "marker.fifo", "marker.new"}) {
      EXPECT_FALSE(Exists(folder.PathOf(name))) << test.name << ": " << name;
    }
  }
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
