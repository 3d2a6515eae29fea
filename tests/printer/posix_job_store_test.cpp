// The spool of the serving printer on this machine: a folder beside the pipe with a file
// a job, written as its bytes come; what a stopped server left; the lock that keeps a
// second server away; and the failed job's PDF kept under the time it was read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "lptpdf/posix/job_store.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;

TEST(PosixJobStoreTest, AJobIsAFileOfItsBytesWhileReadAndOnceWhole) {
  TempFolder folder;
  lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
  EXPECT_EQ(store.folder(), folder.PathOf("LPT1.spool"));
  EXPECT_TRUE(store.LeftOver().empty());
  store.Append("\x1b@ONE");
  EXPECT_EQ(folder.Read("LPT1.spool/000001.part"), "\x1b@ONE");
  store.Append("\r\n");
  const std::string job = store.Complete();
  EXPECT_EQ(job, folder.PathOf("LPT1.spool/000001.job"));
  EXPECT_FALSE(folder.Exists("LPT1.spool/000001.part"));
  EXPECT_EQ(store.Bytes(job), "\x1b@ONE\r\n");
  store.Append("\x1b@");
  store.Discard();
  EXPECT_FALSE(folder.Exists("LPT1.spool/000002.part"));
  store.Append("TWO");
  EXPECT_EQ(store.Complete(), folder.PathOf("LPT1.spool/000002.job"));
  store.Remove(job);
  EXPECT_FALSE(folder.Exists("LPT1.spool/000001.job"));
}

TEST(PosixJobStoreTest, WhatAStoppedServerLeftComesInOrderAndTheNextJobsFollowIt) {
  TempFolder folder;
  {
    lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
    store.Append("KEPT");
    store.Complete();
  }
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
  EXPECT_FALSE(left[3].whole);
  EXPECT_EQ(store.Bytes(left[3].job), "THIRTEEN, CUT SHORT");
  store.Append("NEXT");
  EXPECT_EQ(store.Complete(), spool + "000014.job");
}

TEST(PosixJobStoreTest, ASecondServerOfTheSamePipeIsRefusedUntilTheFirstEnds) {
  TempFolder folder;
  {
    lptpdf::PosixJobStore first(folder.PathOf("LPT1"));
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
  lptpdf::PosixJobStore again(folder.PathOf("LPT1"));
  EXPECT_TRUE(again.LeftOver().empty());
}

TEST(PosixJobStoreTest, AnEmptySpoolGoesAtTheEndAndOneWithJobsStays) {
  TempFolder folder;
  { lptpdf::PosixJobStore store(folder.PathOf("LPT1")); }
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
  EXPECT_EQ(folder.Read("LPT1.spool"), "mine");
}

TEST(PosixJobStoreTest, AFailedJobIsKeptBesideThePipeUnderTheMinuteItWasRead) {
  ASSERT_EQ(setenv("TZ", "UTC", 1), 0);
  tzset();
  TempFolder folder;
  lptpdf::PosixJobStore store(folder.PathOf("LPT1"));
  store.Append("LISTING");
  const std::string job = store.Complete();
  // 12-25-2026 09:30:59 in UTC.
  const timespec read_at[2] = {{1798191059, 0}, {1798191059, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, job.c_str(), read_at, 0), 0);
  EXPECT_EQ(store.Keep(job, "%PDF-1"), folder.PathOf("LISTING-2026-12-25-0930.pdf"));
  EXPECT_EQ(store.Keep(job, "%PDF-2"), folder.PathOf("LISTING-2026-12-25-0930-2.pdf"));
  EXPECT_EQ(folder.Read("LISTING-2026-12-25-0930.pdf"), "%PDF-1");
  EXPECT_EQ(folder.Read("LISTING-2026-12-25-0930-2.pdf"), "%PDF-2");
}

}  // namespace
