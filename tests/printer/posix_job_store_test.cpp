// The spool of the serving printer on this machine: a folder beside the pipe with a file
// a job, written as its bytes come; what a stopped server left; the lock that keeps a
// second server away; and the failed job's PDF kept under the time it was read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lptpdf/posix/job_store.h"
#include "lptpdf/posix/outlets.h"
#include "tests/printer/folder_names.h"
#include "tests/printer/posix_without_unnamed_files.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;

// Follows a job from its .part file to its .job file; the path that Complete returns is the handle
// for Bytes and Remove.
TEST(PosixJobStoreTest, AJobIsAFileOfItsBytesWhileReadAndOnceWhole) {
  TempFolder folder;
  lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
  EXPECT_EQ(store.folder(), folder.PathOf("LPT1.spool"));
  EXPECT_TRUE(store.LeftOver().empty());
  store.Append("\x1b@ONE");
  // Read while the store is still open: the bytes must have reached the file when Append returns,
  // not first at Complete.
  EXPECT_EQ(folder.Read("LPT1.spool/000001.part"), "\x1b@ONE");
  store.Append("\r\n");
  const std::string job = store.Complete();
  EXPECT_EQ(job, folder.PathOf("LPT1.spool/000001.job"));
  EXPECT_FALSE(folder.Exists("LPT1.spool/000001.part"));
  EXPECT_EQ(store.Bytes(job), "\x1b@ONE\r\n");
  store.Append("\x1b@");
  // A discarded job gives its number back, so the next one completed is 000002 and not 000003.
  store.Discard();
  EXPECT_FALSE(folder.Exists("LPT1.spool/000002.part"));
  store.Append("TWO");
  EXPECT_EQ(store.Complete(), folder.PathOf("LPT1.spool/000002.job"));
  store.Remove(job);
  EXPECT_FALSE(folder.Exists("LPT1.spool/000001.job"));
}

// Of the six files in the spool, the four with a six-digit number and a known ending count as
// jobs.
TEST(PosixJobStoreTest, WhatAStoppedServerLeftComesInOrderAndTheNextJobsFollowIt) {
  TempFolder folder;
  {
    // This store has to end before the one below opens, since two cannot hold the same spool. The
    // job it completed keeps the folder in place for the files written next.
    lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
    store.Append("KEPT");
    store.Complete();
  }
  // 12 is written before 3, so that the order expected below cannot come from the order of
  // writing.
  folder.Write("LPT1.spool/000012.job", "TWELVE");
  folder.Write("LPT1.spool/000003.job", "THREE");
  folder.Write("LPT1.spool/000013.part", "THIRTEEN, CUT SHORT");
  folder.Write("LPT1.spool/notes.txt", "not a job");
  folder.Write("LPT1.spool/00001.job", "not a job either");
  lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
  const auto left = store.LeftOver();
  ASSERT_EQ(left.size(), 4u);
  const std::string spool = folder.PathOf("LPT1.spool/");
  EXPECT_EQ(left[0].job, spool + "000001.job");
  EXPECT_EQ(left[1].job, spool + "000003.job");
  EXPECT_EQ(left[2].job, spool + "000012.job");
  EXPECT_EQ(left[3].job, spool + "000013.part");
  EXPECT_TRUE(left[0].whole && left[1].whole && left[2].whole);
  // A .part file is handed back too, but marked as not whole: its job was still being read.
  EXPECT_FALSE(left[3].whole);
  EXPECT_EQ(store.Bytes(left[3].job), "THIRTEEN, CUT SHORT");
  store.Append("NEXT");
  // Numbering goes on after the highest number found, and the unfinished 13 counts, so no file
  // left behind is overwritten.
  EXPECT_EQ(store.Complete(), spool + "000014.job");
}

TEST(PosixJobStoreTest, ASecondServerOfTheSamePipeIsRefusedUntilTheFirstEnds) {
  TempFolder folder;
  {
    lptpdf::PosixJobStore first(folder.PathOf("LPT1"));
    // Caught by hand rather than with EXPECT_THROW, because the message is checked as well.
    // `first` must still be alive here, as the refusal depends on it.
    try {
      lptpdf::PosixJobStore second(folder.PathOf("LPT1"));
      ADD_FAILURE() << "a second server was let in";
    } catch (const std::runtime_error& refusal) {
      EXPECT_EQ(std::string(refusal.what()),
                folder.PathOf("LPT1") + " is served already: another LPTPDF --serve reads it");
    }
    // Another pipe is another spool.
    lptpdf::PosixJobStore other(folder.PathOf("LPT2"));
  }
  // The end of `first` has released the spool, so the same pipe can be served again in the same
  // process.
  lptpdf::PosixJobStore again(folder.PathOf("LPT1"));
  EXPECT_TRUE(again.LeftOver().empty());
}

TEST(PosixJobStoreTest, AnEmptySpoolGoesAtTheEndAndOneWithJobsStays) {
  TempFolder folder;
  { lptpdf::PosixJobStore store(folder.PathOf("LPT1")); }
  // The folder goes with the store when it holds no job, so a server that has handed over its work
  // leaves nothing behind.
  EXPECT_FALSE(folder.Exists("LPT1.spool"));
  {
    lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
    store.Append("WAITING");
    store.Complete();
  }
  EXPECT_EQ(folder.Read("LPT1.spool/000001.job"), "WAITING");
}

TEST(PosixJobStoreTest, AFileWhereTheSpoolGoesIsRefusedAndLeft) {
  TempFolder folder;
  folder.Write("LPT1.spool", "mine");
  EXPECT_THROW(lptpdf::PosixJobStore{folder.PathOf("LPT1")}, std::runtime_error);
  // The refusal must not cost the user the file: its contents are unchanged.
  EXPECT_EQ(folder.Read("LPT1.spool"), "mine");
}

TEST(PosixJobStoreTest, AFailedJobIsKeptBesideThePipeUnderTheMinuteItWasRead) {
  // The kept name carries local time, so the zone is fixed before the store works it out; tzset
  // makes the C library take up the change.
  ASSERT_EQ(setenv("TZ", "UTC", 1), 0);
  tzset();
  TempFolder folder;
  lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
  store.Append("LISTING");
  const std::string job = store.Complete();
  // 12-25-2026 09:30:59 in UTC.
  const timespec read_at[2] = {{1798191059, 0}, {1798191059, 0}};
  // Sets the job file's times, from which the name is made. The 59 seconds are dropped, not
  // rounded up: 09:30:59 gives 0930.
  ASSERT_EQ(utimensat(AT_FDCWD, job.c_str(), read_at, 0), 0);
  EXPECT_EQ(store.Keep(job, "%PDF-1"), folder.PathOf("LISTING-2026-12-25-0930.pdf"));
  // A second PDF for the same minute gets -2 at the end of its name instead of replacing the
  // first, as the two reads below confirm.
  EXPECT_EQ(store.Keep(job, "%PDF-2"), folder.PathOf("LISTING-2026-12-25-0930-2.pdf"));
  EXPECT_EQ(folder.Read("LISTING-2026-12-25-0930.pdf"), "%PDF-1");
  EXPECT_EQ(folder.Read("LISTING-2026-12-25-0930-2.pdf"), "%PDF-2");
}

// The folder's PDF is named beside its job before it is made: a server stopped after it
// was made, the job still in the spool, does not make it twice.
TEST(PosixJobStoreTest, AJobWrittenIntoTheFolderIsKnownAsDeliveredUntilItLeavesTheSpool) {
  TempFolder folder;
  ASSERT_EQ(mkdir(folder.PathOf("pdfs").c_str(), 0755), 0);
  lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
  const auto outlet = lptpdf::FolderOutlet(folder.PathOf("pdfs"));
  store.Append("LISTING");
  const std::string job = store.Complete();
  EXPECT_EQ(outlet->DeliveredBefore(job), std::nullopt);
  const std::string said = outlet->Deliver("%PDF-1", job);
  ASSERT_EQ(said.rfind("written to " + folder.PathOf("pdfs/"), 0), 0u) << said;
  const std::string pdf = said.substr(11);
  EXPECT_EQ(folder.Read(pdf.substr(folder.path().size() + 1)), "%PDF-1");
  EXPECT_EQ(outlet->DeliveredBefore(job), said);
  // A second job of the same second takes the next name, and is a delivery of its own.
  store.Append("NEXT");
  const std::string next = store.Complete();
  EXPECT_EQ(outlet->DeliveredBefore(next), std::nullopt);
  EXPECT_NE(outlet->Deliver("%PDF-2", next), said);
  store.Remove(job);
  store.Remove(next);
  EXPECT_EQ(outlet->DeliveredBefore(job), std::nullopt);
  struct stat status {};
  EXPECT_NE(lstat((job + ".to").c_str(), &status), 0);
}

// What a server stopped in the midst of a delivery left beside its jobs.
TEST(PosixJobStoreTest, ANoteLeftWithoutItsJobOrHalfWrittenIsDropped) {
  TempFolder folder;
  {
    lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
    store.Append("KEPT");
    store.Complete();
  }
  folder.Write("LPT1.spool/000001.job.to", "pdfs/a.pdf");
  folder.Write("LPT1.spool/000009.job.to", "pdfs/b.pdf");
  folder.Write("LPT1.spool/000001.job.to.new", "pdfs/c");
  lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
  ASSERT_EQ(store.LeftOver().size(), 1u);
  struct stat status {};
  EXPECT_EQ(lstat(folder.PathOf("LPT1.spool/000001.job.to").c_str(), &status), 0);
  EXPECT_NE(lstat(folder.PathOf("LPT1.spool/000009.job.to").c_str(), &status), 0);
  EXPECT_NE(lstat(folder.PathOf("LPT1.spool/000001.job.to.new").c_str(), &status), 0);
}

// A write that meets the limit on a file's size (ulimit -f) fails as any other, and
// leaves nothing of what it wrote: no partial file under any name, and a job being read
// holds only the bytes it held before; on a file system that makes unnamed files, and on
// one that makes none, where a file is written under a hidden name first. Each write
// runs in a child that has the limit, with SIGXFSZ ignored so that the write fails
// rather than ending the process.
TEST(PosixJobStoreTest, AWriteFailedByTheFileSizeLimitLeavesNoPartialFile) {
  const std::string kilobytes(3000, 'A');
  const std::string pdf = "%PDF-1.5\n" + std::string(20000, 'P');
  using Write = std::function<void(lptpdf::PosixJobStore&, const std::string& club)>;
  const Write deliver = [&](lptpdf::PosixJobStore& store, const std::string& club) {
    lptpdf::FolderOutlet(club + "/pdfs")->Deliver(pdf, store.folder() + "/000001.job");
  };
  struct Case {
    const char* name;
    rlim_t limit;
    bool whole;  // the job of kilobytes read whole before the limit is set
    Write write;
    std::vector<std::string> spool;  // what the spool holds after it
  };
  const Case cases[] = {
      {"a job's bytes past the limit",
       4096,
       false,
       [&](lptpdf::PosixJobStore& store, const std::string&) { store.Append(std::string(3000, 'B')); },
       {"000001.part", "lock"}},
      {"a failed job's PDF kept beside the pipe",
       4096,
       true,
       [&](lptpdf::PosixJobStore& store, const std::string&) { store.Keep(store.folder() + "/000001.job", pdf); },
       {"000001.job", "lock"}},
      {"a PDF written into the folder of --to", 4096, true, deliver, {"000001.job", "000001.job.to", "lock"}},
      {"the name a PDF takes, noted beside its job", 8, true, deliver, {"000001.job", "lock"}},
  };
  for (const bool unnamed_files : {true, false}) {
    for (const Case& test : cases) {
      SCOPED_TRACE(unnamed_files ? "unnamed files" : "no unnamed files");
      TempFolder folder;
      ASSERT_EQ(mkdir(folder.PathOf("pdfs").c_str(), 0755), 0);
      const int result = test_support::RunInChild([&] {
        if (!unnamed_files && !printer_test::RefuseUnnamedFiles()) return 201;
        lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
        store.Append(kilobytes);
        if (test.whole) store.Complete();
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{test.limit, test.limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 200;
        try {
          test.write(store, folder.path());
        } catch (const lptpdf::NotNow&) {
          return 2;  // a full disk, which it is not
        } catch (const std::runtime_error&) {
          return 0;
        }
        return 1;
      });
      ASSERT_NE(result, 200) << test.name << ": the limit cannot be set";
      ASSERT_NE(result, 201) << test.name << ": the file system without unnamed files cannot be played";
      EXPECT_EQ(result, 0) << test.name << ": 1 is a write that did not fail, 2 one taken for a full disk";
      EXPECT_EQ(printer_test::NamesIn(folder.path()), (std::vector<std::string>{"LPT1.spool", "pdfs"})) << test.name;
      EXPECT_EQ(printer_test::NamesIn(folder.PathOf("LPT1.spool")), test.spool) << test.name;
      EXPECT_EQ(printer_test::NamesIn(folder.PathOf("pdfs")), std::vector<std::string>{}) << test.name;
      if (!test.whole) {
        const std::string part = folder.Read("LPT1.spool/000001.part");
        EXPECT_EQ(part.size(), kilobytes.size()) << test.name;
        EXPECT_TRUE(part == kilobytes) << test.name;
      }
    }
  }
}

}  // namespace
