// The serving printer over its real spool in a temporary folder: what it takes from the
// spool and what it leaves there, a job that cannot be printed, and one gone meanwhile.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lptpdf/posix/job_store.h"
#include "lptpdf/posix/outlets.h"
#include "lptpdf/serve.h"
#include "tests/printer/typesetting.h"
#include "tests/support/listing_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::ListingBytes;
using test_support::TempFolder;

constexpr int kQuietMs = 5000;

// A pipe whose bytes come as scripted, then the stop; one that is told to stop at once
// where the hand-over would rest.
class ScriptedPort : public lptpdf::SpoolPort {
 public:
  std::deque<std::string> script;

  std::string Collected() override { return ""; }
  std::optional<std::string> Read(int /*wait_ms*/) override {
    if (script.empty()) return std::nullopt;
    std::string next = std::move(script.front());
    script.pop_front();
    return next;
  }
  std::string Now() override { return "12-23-2026 10:00:00"; }
  void Log(std::string_view line) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    log_.emplace_back(line);
  }
  bool RestBeforeRetry(int /*wait_ms*/) override { return false; }
  bool RestForRoom(int /*wait_ms*/) override { return false; }
  std::vector<std::string> log() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> log_;
};

// Takes every PDF and says which spool job it came from; refuses the first `refuse`.
class RecordingOutlet : public lptpdf::JobOutlet {
 public:
  int refuse = 0;
  std::vector<std::string> jobs;
  std::string Deliver(const std::string& pdf, const std::string& job) override {
    if (pdf.rfind("%PDF-", 0) != 0) throw std::logic_error("no PDF for " + job);
    jobs.push_back(job);
    if (static_cast<int>(jobs.size()) <= refuse) throw std::runtime_error("lp: The printer or class does not exist");
    return "delivered";
  }
};

struct Served {
  TempFolder folder;
  ScriptedPort port;
  printer_test::TestTypesetting typesetting{printer::AsPrinted(printer::kLetter)};
  int Serve(lptpdf::JobStore& store, lptpdf::JobOutlet& outlet) {
    return lptpdf::Serve(port, store, outlet, typesetting.get(), kQuietMs);
  }
  std::string Spool(const std::string& name) const { return folder.PathOf("LPT1.spool/" + name); }
};

// Names a person or another program may give files in the spool: none is a job, each is
// left as it is, and the jobs are numbered on from the spool's own.
TEST(ServeSpoolTest, StrayFilesInTheSpoolAreLeftAloneAndNeverPrinted) {
  for (const char* stray : {"notes1.job", "12ab56.part", "000001x.job", "0000001.job", "000009.jobs", "00001.part"}) {
    Served served;
    ASSERT_EQ(mkdir(served.folder.PathOf("LPT1.spool").c_str(), 0750), 0);
    const std::string stray_bytes = ListingBytes('C', 1);
    served.folder.Write(std::string("LPT1.spool/") + stray, stray_bytes);
    served.folder.Write("LPT1.spool/000002.job", ListingBytes('E', 1));
    served.port.script = {ListingBytes('E', 2)};
    RecordingOutlet outlet;
    {
      lptpdf::PosixJobStore store(served.folder.PathOf("LPT1"));
      int failed = -1;
      EXPECT_NO_THROW(failed = served.Serve(store, outlet)) << stray;
      EXPECT_EQ(failed, 0) << stray;
    }
    EXPECT_EQ(outlet.jobs, (std::vector<std::string>{served.Spool("000002.job"), served.Spool("000003.job")})) << stray;
    EXPECT_EQ(served.port.log(),
              (std::vector<std::string>{
                  "12-23-2026 10:00:00 1 job left by a server that was stopped: handed over first",
                  "12-23-2026 10:00:00 job 1: 1 page, delivered", "12-23-2026 10:00:00 job 2: 1 page, delivered"}))
        << stray;
    EXPECT_EQ(served.folder.Read(std::string("LPT1.spool/") + stray), stray_bytes) << stray;
    EXPECT_FALSE(served.folder.Exists("LPT1.spool/000002.job")) << stray;
  }
}

// A job that cannot be read from the spool (here a folder under a job's name) fails and
// stays; each such job counts among the server's failures, as a refused one does.
TEST(ServeSpoolTest, AJobThatCannotBePrintedCountsAsAFailure) {
  struct Case {
    const char* name;
    std::vector<const char*> unreadable, listings;
    int refused;  // of the jobs that were read, refused by the queue
    int failed;
  };
  const Case cases[] = {
      {"one unreadable job among good ones", {"000001.job"}, {"000002.job", "000003.job"}, 0, 1},
      {"two unreadable jobs", {"000001.job", "000003.job"}, {"000002.job"}, 0, 2},
      {"an unreadable job and one refused", {"000002.job"}, {"000001.job"}, 1, 2},
  };
  for (const Case& test : cases) {
    Served served;
    ASSERT_EQ(mkdir(served.folder.PathOf("LPT1.spool").c_str(), 0750), 0);
    for (const char* job : test.unreadable) ASSERT_EQ(mkdir(served.Spool(job).c_str(), 0750), 0);
    for (const char* job : test.listings) served.folder.Write(std::string("LPT1.spool/") + job, ListingBytes('E', 1));
    RecordingOutlet outlet;
    outlet.refuse = test.refused;
    lptpdf::PosixJobStore store(served.folder.PathOf("LPT1"));
    EXPECT_EQ(served.Serve(store, outlet), test.failed) << test.name;
    EXPECT_EQ(outlet.jobs.size(), test.listings.size()) << test.name;
    for (const char* job : test.unreadable) {
      const std::string path = served.Spool(job);
      const std::string line = "failed: cannot read " + path + ": Is a directory; left in the spool as " + path;
      const auto log = served.port.log();
      EXPECT_EQ(std::count_if(log.begin(), log.end(), [&](const std::string& said) { return said.ends_with(line); }), 1)
          << test.name << ": " << job;
      struct stat status {};
      EXPECT_EQ(lstat(path.c_str(), &status), 0) << test.name << ": " << job;
    }
  }
}

// Delivers into a folder as --to does, and meanwhile the job is taken out of the spool
// by hand.
class ClearedByHand : public lptpdf::JobOutlet {
 public:
  explicit ClearedByHand(const std::string& folder) : folder_(lptpdf::FolderOutlet(folder)) {}
  std::string Deliver(const std::string& pdf, const std::string& job) override {
    std::string said = folder_->Deliver(pdf, job);
    if (unlink(job.c_str()) != 0) throw std::logic_error("the job " + job + " was not there to clear");
    return said;
  }

 private:
  std::unique_ptr<lptpdf::JobOutlet> folder_;
};

TEST(ServeSpoolTest, AJobAlreadyGoneFromTheSpoolIsNoFailure) {
  Served served;
  ASSERT_EQ(mkdir(served.folder.PathOf("pdfs").c_str(), 0755), 0);
  served.port.script = {ListingBytes('E', 1)};
  ClearedByHand outlet(served.folder.PathOf("pdfs"));
  {
    lptpdf::PosixJobStore store(served.folder.PathOf("LPT1"));
    EXPECT_EQ(served.Serve(store, outlet), 0);
    const auto log = served.port.log();
    ASSERT_EQ(log.size(), 1u);
    const std::string start = "12-23-2026 10:00:00 job 1: 1 page, written to " + served.folder.PathOf("pdfs/");
    EXPECT_EQ(log[0].substr(0, start.size()), start) << log[0];
    EXPECT_TRUE(log[0].ends_with(".pdf")) << log[0];
    // The name its PDF took goes with it.
    EXPECT_FALSE(served.folder.Exists("LPT1.spool/000001.job.to"));
  }
  EXPECT_FALSE(served.folder.Exists("LPT1.spool"));
}

}  // namespace
