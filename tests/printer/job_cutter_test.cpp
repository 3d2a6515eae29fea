// The stream cut into jobs: at a reset after text, whole codes only, however the bytes
// arrive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printer/core/job_cutter.h"

namespace {

// Joining at run time keeps a following letter such as E from being read as part of the escape.
std::string Esc(std::string_view rest) { return "\x1b" + std::string(rest); }

// A reset, a pitch and a line end, with nothing printable. The cutter must keep these with the
// listing after them.
const std::string kElite = Esc("@") + Esc("M") + "\r\n";
const std::string kCondensed = Esc("@") + Esc("\x0f") + "\r\n";

struct Case {
  const char* name;
  std::string stream;
  std::vector<std::string> jobs;
};

// A job ends just before a reset, and only if text has come since the job began; the reset opens
// the next job. Bytes taken as data or a parameter do not count as a reset: ESC K with a count of
// 2 consumes ESC and @, and ESC 3 consumes the ESC, which leaves @ as plain text.
std::vector<Case> Cases() {
  return {
      {"one listing", kElite + "TITLE\r\n", {kElite + "TITLE\r\n"}},
      {"two listings", kElite + "ONE\r\n" + kCondensed + "TWO\r\n", {kElite + "ONE\r\n", kCondensed + "TWO\r\n"}},
      {"a reset before any text cuts nothing", Esc("@") + Esc("@") + "\r\nONE", {Esc("@") + Esc("@") + "\r\nONE"}},
      {"line ends and codes are no text",
       Esc("@") + "\r\n\x0c" + Esc("E") + Esc("@") + "ONE",
       {Esc("@") + "\r\n\x0c" + Esc("E") + Esc("@") + "ONE"}},
      {"a reset inside graphics data cuts nothing",
       "ONE" + Esc("K") + std::string("\x02\x00", 2) + Esc("@") + "TWO",
       {"ONE" + Esc("K") + std::string("\x02\x00", 2) + Esc("@") + "TWO"}},
      {"a reset as a code's parameter cuts nothing",
       "ONE" + Esc("3") + Esc("@") + "TWO",
       {"ONE" + Esc("3") + Esc("@") + "TWO"}},
      {"only codes: no job", kElite + Esc("@"), {}},
  };
}

TEST(JobCutterTest, AStreamCutIntoItsJobs) {
  for (const Case& test : Cases()) EXPECT_EQ(printer::CutJobs(test.stream), test.jobs) << test.name;
}

TEST(JobCutterTest, TheSameJobsWhenTheBytesComeOneByOne) {
  for (const Case& test : Cases()) {
    printer::JobCutter cutter;
    std::vector<std::string> jobs;
    for (char byte : test.stream) {
      // A lone ESC tells nothing yet, so the cutter has to remember unfinished codes from one call
      // to the next.
      for (auto& job : cutter.Feed(std::string(1, byte))) jobs.push_back(job);
    }
    // No reset follows the last job, so only a flush brings it out.
    if (auto last = cutter.Flush()) jobs.push_back(*last);
    EXPECT_EQ(jobs, test.jobs) << test.name;
  }
}

TEST(JobCutterTest, AFlushTakesTheTextAndLeavesCodesWaitingForTheirListing) {
  printer::JobCutter cutter;
  EXPECT_TRUE(cutter.Feed(kElite).empty());
  EXPECT_FALSE(cutter.HoldsText());
  // Without text nothing is returned, but the codes are not dropped: the next flush with text
  // begins with them.
  EXPECT_EQ(cutter.Flush(), std::nullopt);
  EXPECT_TRUE(cutter.Feed("TITLE\r\n").empty());
  EXPECT_TRUE(cutter.HoldsText());
  EXPECT_EQ(cutter.Flush(), kElite + "TITLE\r\n");
  EXPECT_FALSE(cutter.HoldsText());
  EXPECT_EQ(cutter.Flush(), std::nullopt);
  // The next listing after the flush is a job of its own, from its reset on.
  EXPECT_TRUE(cutter.Feed(kCondensed + "NEXT").empty());
  // The reset in these bytes completes the waiting job, and the bytes themselves stay behind for
  // the listing to come.
  EXPECT_EQ(cutter.Feed(kElite), std::vector<std::string>{kCondensed + "NEXT"});
}

}  // namespace
