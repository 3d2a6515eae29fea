/*
 * Pins down the number a caller sees when a system call fails: an errno goes through one table for
 * files or another for printers, and the result is the number a platform::Failure carries and puts
 * into words. The two tables disagree on purpose, so a caller has to pick the one for its device.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/failure.h"
#include "platform/posix/failures.h"

namespace {

using platform::posix::FileFailureFromErrno;
using platform::posix::PrinterFailureFromErrno;

struct FileCase {
  int err;
  // Tells the two meanings of ENOENT apart: 53 when the file is missing, 76 when its folder is.
  // ENOTDIR gives 76 either way.
  bool folder_missing;
  int number;
};

TEST(FailureTableTest, FileErrnosBecomeTheirDosNumbers) {
  // An errno without a closer meaning ends as 57, and so does 0, so a failure that left no errno
  // still gets a number.
  const FileCase cases[] = {
      {ENOENT, false, 53},       {ENOENT, true, 76},   {ENOTDIR, false, 76},   {ENOTDIR, true, 76},
      {EEXIST, false, 58},       {EACCES, false, 70},  {EPERM, false, 70},     {EROFS, false, 70},
      {EWOULDBLOCK, false, 70},  {ENOSPC, false, 61},  {EDQUOT, false, 61},    {EIO, false, 57},
      {ENAMETOOLONG, false, 64}, {EINVAL, false, 64},  {ENOMEDIUM, false, 71}, {EBUSY, false, 75},
      {EISDIR, false, 75},       {ETXTBSY, false, 75}, {ENOMEM, false, 7},     {EFBIG, false, 57},
      {EMFILE, false, 57},       {ELOOP, false, 75},   {EXDEV, false, 57},     {0, false, 57},
      {ENOLCK, false, 68},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.err) + (c.folder_missing ? " of the folder" : ""));
    EXPECT_EQ(FileFailureFromErrno(c.err, c.folder_missing), c.number);
  }
}

TEST(FailureTableTest, PrinterErrnosBecomeTheirDosNumbers) {
  // The same errno reads differently here: a full device is 27 and not the 61 of a file, and
  // EACCES is 57 and not 70.
  const std::pair<int, int> cases[] = {
      {ENOSPC, 27}, {EIO, 25},   {EAGAIN, 24}, {ETIMEDOUT, 24}, {EPIPE, 24},
      {ENODEV, 68}, {ENXIO, 68}, {EACCES, 57}, {EISDIR, 57},    {ENOENT, 57},
  };
  for (auto [err, number] : cases) {
    SCOPED_TRACE(err);
    EXPECT_EQ(PrinterFailureFromErrno(err), number);
  }
}

TEST(FailureTest, CarriesItsNumberAndWording) {
  // The detail goes in brackets after the wording; a failure built from its number alone has no
  // brackets.
  platform::Failure failure(53, "open ITEM.002");
  EXPECT_EQ(failure.number(), 53);
  EXPECT_STREQ(failure.what(), "error 53: file not found (open ITEM.002)");
  EXPECT_STREQ(platform::Failure(70).what(), "error 70: permission denied");
  EXPECT_STREQ(platform::FailureMeaning(24), "device timeout");
  EXPECT_STREQ(platform::FailureMeaning(76), "path not found");
}

}  // namespace
