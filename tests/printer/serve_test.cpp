// The serving printer over doubles of its pipe, its spool and its outlet: what each job
// becomes, the log, a failing job among good ones, what a stopped server left, the
// listings collected before the pipe, and a reading that never waits for the hand-over.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lptpdf/hand_over_queue.h"
#include "lptpdf/job_reader.h"
#include "lptpdf/serve.h"
#include "printer/core/job_cutter.h"
#include "tests/printer/typesetting.h"
#include "tests/support/listing_bytes.h"

namespace {

using test_support::ListingBytes;

constexpr int kQuietMs = 5000;

// A spool in memory; the reading and the hand-over use it from two threads.
class MemoryStore : public lptpdf::JobStore {
 public:
  std::vector<Left> left;                   // what a stopped server left
  std::map<std::string, std::string> jobs;  // in the spool, whole or not
  std::string reading;                      // the job being read
  std::vector<std::string> completed;       // in the order read whole
  std::vector<std::string> discarded;
  std::map<std::string, std::string> kept;  // name: PDF
  bool keep_fails = false;
  bool read_fails = false;
  bool remove_fails = false;
  int full_appends = 0;    // the next appends that find no room
  int full_completes = 0;  // the next completions that find no room

  std::vector<Left> LeftOver() override { return left; }
  void Append(std::string_view bytes) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (full_appends > 0) {
      --full_appends;
      throw lptpdf::NotNow("cannot spool the job: No space left on device");
    }
    reading += bytes;
  }
  std::string Complete() override {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (full_completes > 0) {
      --full_completes;
      throw lptpdf::NotNow("cannot spool the job: No space left on device");
    }
    std::string name = "job" + std::to_string(completed.size() + 1);
    jobs[name] = reading;
    completed.push_back(reading);
    reading.clear();
    return name;
  }
  void Discard() override {
    const std::lock_guard<std::mutex> lock(mutex_);
    discarded.push_back(reading);
    reading.clear();
  }
  std::string Bytes(const std::string& job) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (read_fails) throw std::runtime_error("cannot read " + job + ": Input/output error");
    return jobs.at(job);
  }
  void Remove(const std::string& job) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (remove_fails) throw std::runtime_error("cannot remove " + job + " from the spool: Read-only file system");
    jobs.erase(job);
  }
  std::string Keep(const std::string& job, const std::string& pdf) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (keep_fails) throw std::runtime_error("the disk is full");
    kept["LISTING-" + job + ".pdf"] = pdf;
    return "LISTING-" + job + ".pdf";
  }
  std::string Reading() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return reading;
  }

 private:
  std::mutex mutex_;
};

// A pipe whose bytes come as scripted: a piece of bytes, a quiet spell (empty), or the
// stop (none) when the script is used up.
class ScriptedPort : public lptpdf::SpoolPort {
 public:
  std::string collected;
  std::deque<std::string> script;
  std::vector<int> waits;          // the wait asked for at each read
  std::vector<std::string> spool;  // the job being read, in the spool, at each read
  MemoryStore* store = nullptr;
  std::vector<std::string> steps;  // "read", "rest for room", in order
  std::vector<int> retry_rests;    // the hand-over's rests before it offers a job again
  int stop_at_retry_rest = 0;      // the rest (from 1) at which the stop is told; 0 none
  int stop_at_room_rest = 0;

  std::string Collected() override { return std::move(collected); }
  bool RestBeforeRetry(int wait_ms) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    retry_rests.push_back(wait_ms);
    return static_cast<int>(retry_rests.size()) != stop_at_retry_rest;
  }
  bool RestForRoom(int wait_ms) override {
    steps.push_back("rest for room " + std::to_string(wait_ms));
    return ++room_rests_ != stop_at_room_rest;
  }
  std::optional<std::string> Read(int wait_ms) override {
    steps.emplace_back("read");
    waits.push_back(wait_ms);
    if (store != nullptr) spool.push_back(store->Reading());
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
  std::vector<std::string> log() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> log_;
  int room_rests_ = 0;
};

class RecordingOutlet : public lptpdf::JobOutlet {
 public:
  std::vector<std::string> pdfs;
  int fail_at = 0;   // the delivery (from 1) that fails; 0 none
  int away_for = 0;  // the offers refused for now, before any other
  int offers = 0;
  std::map<std::string, std::string> delivered_before;  // job: where a stopped server handed it
  std::optional<std::string> DeliveredBefore(const std::string& job) override {
    const auto found = delivered_before.find(job);
    if (found == delivered_before.end()) return std::nullopt;
    return found->second;
  }
  std::string Deliver(const std::string& pdf, const std::string& /*job*/) override {
    if (++offers <= away_for) throw lptpdf::NotNow("the print server is not running");
    if (static_cast<int>(pdfs.size()) + 1 == fail_at) {
      pdfs.emplace_back();
      throw std::runtime_error("lp: The printer or class does not exist");
    }
    pdfs.push_back(pdf);
    return "delivered";
  }
};

std::string PageCountOf(const std::string& pdf) {
  // cairo writes the page tree with its count.
  const auto at = pdf.find("/Type /Pages");
  if (at == std::string::npos) return "";
  const auto count = pdf.find("/Count ", at);
  return pdf.substr(count + 7, pdf.find_first_of(" \n/>", count + 7) - count - 7);
}

struct Served {
  ScriptedPort port;
  MemoryStore store;
  RecordingOutlet outlet;
  printer_test::TestTypesetting typesetting{printer::AsPrinted(printer::kLetter)};
  int Serve() { return lptpdf::Serve(port, store, outlet, typesetting.get(), kQuietMs); }
};

TEST(ServeTest, EachListingIsAJobOfItsOwnOneLogLineEach) {
  Served served;
  const std::string elite = ListingBytes('E', 1);
  const std::string condensed = ListingBytes('C', 7);
  // The second listing's reset ends the first; a quiet spell ends the second.
  served.port.script = {elite.substr(0, 10), elite.substr(10), condensed, "", "", ListingBytes('E', 1)};
  EXPECT_EQ(served.Serve(), 0);
  ASSERT_EQ(served.outlet.pdfs.size(), 3u);
  for (const auto& pdf : served.outlet.pdfs) EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(PageCountOf(served.outlet.pdfs[0]), "1");
  EXPECT_EQ(PageCountOf(served.outlet.pdfs[1]), "2");  // 2 + 70 lines
  EXPECT_EQ(served.port.log(), (std::vector<std::string>{"12-23-2026 10:00:00 job 1: 1 page, delivered",
                                                         "12-23-2026 10:00:00 job 2: 2 pages, delivered",
                                                         "12-23-2026 10:00:00 job 3: 1 page, delivered"}));
  // Quiet spells count only while a job with text is in hand.
  EXPECT_EQ(served.port.waits, (std::vector<int>{-1, kQuietMs, kQuietMs, kQuietMs, -1, -1, kQuietMs}));
  // Each job went through the spool whole, and left it once handed over.
  EXPECT_EQ(served.store.completed, (std::vector<std::string>{elite, condensed, ListingBytes('E', 1)}));
  EXPECT_TRUE(served.store.jobs.empty());
}

TEST(ServeTest, AJobIsInTheSpoolAsItsBytesComeBeforeTheNextAreRead) {
  Served served;
  served.port.store = &served.store;
  const std::string elite = ListingBytes('E', 2);
  served.port.script = {elite.substr(0, 100), elite.substr(100, 200), elite.substr(300)};
  served.Serve();
  EXPECT_EQ(served.port.spool, (std::vector<std::string>{"", elite.substr(0, 100), elite.substr(0, 300), elite}));
  EXPECT_EQ(served.store.completed, std::vector<std::string>{elite});
}

TEST(ServeTest, AJobTheQueueRefusesIsKeptAsAPdfAndTheNextIsServed) {
  Served served;
  served.outlet.fail_at = 1;
  served.port.script = {ListingBytes('E', 1), ListingBytes('C', 1), ""};
  EXPECT_EQ(served.Serve(), 1);
  ASSERT_EQ(served.outlet.pdfs.size(), 2u);
  EXPECT_EQ(served.outlet.pdfs[1].substr(0, 5), "%PDF-");
  EXPECT_EQ(served.port.log(),
            (std::vector<std::string>{
                "12-23-2026 10:00:00 job 1: failed: lp: The printer or class does not exist; kept as LISTING-job1.pdf",
                "12-23-2026 10:00:00 job 2: 1 page, delivered"}));
  ASSERT_EQ(served.store.kept.count("LISTING-job1.pdf"), 1u);
  EXPECT_EQ(PageCountOf(served.store.kept["LISTING-job1.pdf"]), "1");
  EXPECT_TRUE(served.store.jobs.empty());
}

TEST(ServeTest, AJobThatCanBeKeptNowhereStaysInTheSpool) {
  Served served;
  served.outlet.fail_at = 1;
  served.store.keep_fails = true;
  served.port.script = {ListingBytes('E', 1)};
  EXPECT_EQ(served.Serve(), 1);
  EXPECT_EQ(served.port.log(), std::vector<std::string>{"12-23-2026 10:00:00 job 1: failed: lp: The printer or class "
                                                        "does not exist; cannot be kept (the disk is full): left in "
                                                        "the spool as job1"});
  EXPECT_EQ(served.store.jobs, (std::map<std::string, std::string>{{"job1", ListingBytes('E', 1)}}));
}

TEST(ServeTest, AJobThatCannotBeReadOrTakenOutOfTheSpoolIsThereForTheNextStart) {
  struct Case {
    bool read_fails, remove_fails;
    std::size_t delivered;
    std::string line;
  };
  const Case cases[] = {
      {true, false, 0,
       "12-23-2026 10:00:00 job 1: failed: cannot read job1: Input/output error; left in the spool as job1"},
      {false, true, 1,
       "12-23-2026 10:00:00 job 1: 1 page, delivered; cannot remove job1 from the spool: Read-only file system: it is "
       "handed over again at the next start"},
  };
  for (const Case& test : cases) {
    Served served;
    served.store.read_fails = test.read_fails;
    served.store.remove_fails = test.remove_fails;
    served.port.script = {ListingBytes('E', 1)};
    served.Serve();
    EXPECT_EQ(served.outlet.pdfs.size(), test.delivered);
    EXPECT_EQ(served.port.log(), std::vector<std::string>{test.line});
    EXPECT_EQ(served.store.jobs, (std::map<std::string, std::string>{{"job1", ListingBytes('E', 1)}}));
  }
}

TEST(ServeTest, WhatAStoppedServerLeftGoesFirstThenTheCollectedListings) {
  Served served;
  const std::string old_job = ListingBytes('C', 1);
  // The job that server was reading: a whole listing, the start of the next, and a
  // reset with no text after it.
  const std::string cut_short = ListingBytes('E', 1) + ListingBytes('E', 3).substr(0, 200) + "\x1b@";
  served.store.jobs = {{"old", old_job}, {"cut", cut_short}};
  served.store.left = {{"old", true}, {"cut", false}};
  served.port.collected = ListingBytes('E', 2);
  served.port.script = {
      "\x1b@\x1b!"
      "\x01"
      "ONE LINE\x07\r\n"};
  EXPECT_EQ(served.Serve(), 0);
  const auto log = served.port.log();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], "12-23-2026 10:00:00 3 jobs left by a server that was stopped: handed over first");
  EXPECT_EQ(log[5], "12-23-2026 10:00:00 job 5: 1 page, delivered (2 codes skipped)");
  ASSERT_EQ(served.outlet.pdfs.size(), 5u);
  EXPECT_EQ(served.store.completed, (std::vector<std::string>{ListingBytes('E', 1), ListingBytes('E', 3).substr(0, 200),
                                                              ListingBytes('E', 2), "\x1b@\x1b!\x01ONE LINE\x07\r\n"}));
  EXPECT_EQ(served.store.discarded, std::vector<std::string>{"\x1b@"});
  EXPECT_TRUE(served.store.jobs.empty());
}

// Codes the printer does not know are skipped and counted in the job's line, one as well
// as many; a job without any says nothing of them.
TEST(ServeTest, TheCodesSkippedAreCountedInTheJobsLineFromOne) {
  struct Case {
    std::string bytes;
    std::string line;
  };
  const Case cases[] = {
      {"\x1b@ONE LINE\r\n", "12-23-2026 10:00:00 job 1: 1 page, delivered"},
      {"\x1b@ONE LINE\x07\r\n", "12-23-2026 10:00:00 job 1: 1 page, delivered (1 code skipped)"},
      {"\x1b@\x1b!\x01ONE LINE\x07\r\n", "12-23-2026 10:00:00 job 1: 1 page, delivered (2 codes skipped)"},
  };
  for (const Case& test : cases) {
    Served served;
    served.port.script = {test.bytes};
    EXPECT_EQ(served.Serve(), 0);
    EXPECT_EQ(served.port.log(), std::vector<std::string>{test.line});
  }
}

TEST(ServeTest, AJobAStoppedServerHadHandedOverIsTakenOutNotHandedOverTwice) {
  Served served;
  served.store.jobs = {{"done", ListingBytes('E', 1)}, {"waiting", ListingBytes('C', 1)}};
  served.store.left = {{"done", true}, {"waiting", true}};
  served.outlet.delivered_before = {{"done", "written to pdfs/2026-12-23-100000.pdf"}};
  EXPECT_EQ(served.Serve(), 0);
  EXPECT_EQ(served.port.log(),
            (std::vector<std::string>{"12-23-2026 10:00:00 2 jobs left by a server that was stopped: handed over first",
                                      "12-23-2026 10:00:00 job 1: handed over before the last stop (written to "
                                      "pdfs/2026-12-23-100000.pdf): not again",
                                      "12-23-2026 10:00:00 job 2: 1 page, delivered"}));
  EXPECT_EQ(served.outlet.pdfs.size(), 1u);
  EXPECT_TRUE(served.store.jobs.empty());
}

TEST(ServeTest, APaperOfItsOwnForEveryPdf) {
  Served served;
  const printer_test::TestTypesetting a4(printer::FittedToPrintableArea(printer::kA4));
  served.port.script = {ListingBytes('E', 1)};
  lptpdf::Serve(served.port, served.store, served.outlet, a4.get(), kQuietMs);
  ASSERT_EQ(served.outlet.pdfs.size(), 1u);
  EXPECT_NE(served.outlet.pdfs[0].find("/MediaBox [ 0 0 595.27"), std::string::npos);
}

TEST(ServeTest, AJobRefusedForNowIsOfferedAgainEverLessOftenUntilTaken) {
  struct Case {
    int away_for;
    std::vector<int> rests;
  };
  const Case cases[] = {
      {1, {2000}},
      {3, {2000, 4000, 8000}},
      // Two minutes at most between two offers, however long the server is away.
      {10, {2000, 4000, 8000, 16000, 32000, 64000, 120000, 120000, 120000, 120000}},
  };
  for (const Case& test : cases) {
    Served served;
    served.outlet.away_for = test.away_for;
    served.port.script = {ListingBytes('E', 1), ListingBytes('C', 1)};
    EXPECT_EQ(served.Serve(), 0);
    EXPECT_EQ(served.port.retry_rests, test.rests);
    // Said once, when the job first waits; each job printed once.
    EXPECT_EQ(served.port.log(),
              (std::vector<std::string>{
                  "12-23-2026 10:00:00 job 1: waits: the print server is not running; offered again until it is taken",
                  "12-23-2026 10:00:00 job 1: 1 page, delivered", "12-23-2026 10:00:00 job 2: 1 page, delivered"}));
    ASSERT_EQ(served.outlet.pdfs.size(), 2u);
    EXPECT_EQ(served.outlet.offers, test.away_for + 2);
    EXPECT_TRUE(served.store.kept.empty());
    EXPECT_TRUE(served.store.jobs.empty());
  }
}

TEST(ServeTest, AJobWaitingWhenThePrinterIsToldToStopStaysInTheSpoolForTheNextStart) {
  Served served;
  served.outlet.away_for = 100;
  served.port.stop_at_retry_rest = 3;
  served.port.script = {ListingBytes('E', 1)};
  EXPECT_EQ(served.Serve(), 0);
  EXPECT_EQ(served.port.retry_rests, (std::vector<int>{2000, 4000, 8000}));
  EXPECT_EQ(served.port.log(),
            (std::vector<std::string>{
                "12-23-2026 10:00:00 job 1: waits: the print server is not running; offered again until it is taken",
                "12-23-2026 10:00:00 job 1: not handed over (the print server is not running): left in the spool as "
                "job1 for the next start"}));
  EXPECT_TRUE(served.outlet.pdfs.empty());
  EXPECT_TRUE(served.store.kept.empty());
  EXPECT_EQ(served.store.jobs, (std::map<std::string, std::string>{{"job1", ListingBytes('E', 1)}}));
}

TEST(ServeTest, AFullSpoolStopsTheReadingUntilThereIsRoomAndLosesNoByte) {
  const std::string elite = ListingBytes('E', 3);
  const std::string full =
      "12-23-2026 10:00:00 cannot spool the job: No space left on device: the printer is not "
      "read until there is room";
  const std::string room = "12-23-2026 10:00:00 the spool has room again: reading on";
  struct Case {
    const char* name;
    int full_appends, full_completes;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"an append finds no room twice",
       2,
       0,
       {"read", "rest for room 5000", "rest for room 5000", "read", "read", "read"}},
      {"the completion finds no room", 0, 1, {"read", "read", "read", "rest for room 5000", "read"}},
  };
  for (const Case& test : cases) {
    Served served;
    served.store.full_appends = test.full_appends;
    served.store.full_completes = test.full_completes;
    // The first piece is taken at once; then the spool is full, for appends or for the
    // completion that the quiet spell asks.
    served.port.script = {elite.substr(0, 300), elite.substr(300), ""};
    EXPECT_EQ(served.Serve(), 0) << test.name;
    EXPECT_EQ(served.port.steps, test.steps) << test.name;
    EXPECT_EQ(served.store.completed, std::vector<std::string>{elite}) << test.name;
    const auto log = served.port.log();
    ASSERT_EQ(log.size(), 3u) << test.name;
    EXPECT_EQ(log[0], full) << test.name;
    EXPECT_EQ(log[1], room) << test.name;
    EXPECT_EQ(log[2], "12-23-2026 10:00:00 job 1: 1 page, delivered") << test.name;
    EXPECT_EQ(served.outlet.pdfs.size(), 1u) << test.name;
  }
}

TEST(ServeTest, TheStopWhileTheSpoolIsFullSaysWhatIsLost) {
  Served served;
  served.store.full_appends = 1000;
  served.port.stop_at_room_rest = 2;
  served.port.script = {ListingBytes('E', 1)};
  EXPECT_EQ(served.Serve(), 0);
  EXPECT_EQ(served.port.steps, (std::vector<std::string>{"read", "rest for room 5000", "rest for room 5000"}));
  EXPECT_EQ(served.port.log(),
            (std::vector<std::string>{"12-23-2026 10:00:00 cannot spool the job: No space left on device: the printer "
                                      "is not read until there is room",
                                      "12-23-2026 10:00:00 cannot spool the job: No space left on device: the listing "
                                      "being read when the printer was told to stop is lost"}));
  EXPECT_TRUE(served.store.completed.empty());
  EXPECT_TRUE(served.outlet.pdfs.empty());
}

// An outlet that holds the first job until the port has given its last bytes.
class HeldOutlet : public RecordingOutlet {
 public:
  std::string Deliver(const std::string& pdf, const std::string& job) override {
    if (pdfs.empty()) {
      std::unique_lock<std::mutex> lock(mutex_);
      // The wait's limit only keeps a reading that does wait from hanging the test.
      if (!released_.wait_for(lock, std::chrono::seconds(60), [this] { return released; })) {
        ADD_FAILURE() << "the reading waited for the hand-over";
      }
    }
    return RecordingOutlet::Deliver(pdf, job);
  }
  void Release() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      released = true;
    }
    released_.notify_all();
  }
  bool released = false;

 private:
  std::mutex mutex_;
  std::condition_variable released_;
};

class ReleasingPort : public ScriptedPort {
 public:
  HeldOutlet* outlet = nullptr;
  std::optional<std::string> Read(int wait_ms) override {
    auto bytes = ScriptedPort::Read(wait_ms);
    if (!bytes) outlet->Release();
    return bytes;
  }
};

TEST(ServeTest, TheReadingNeverWaitsForTheHandOver) {
  ReleasingPort port;
  MemoryStore store;
  HeldOutlet outlet;
  port.outlet = &outlet;
  const printer_test::TestTypesetting typesetting(printer::AsPrinted(printer::kLetter));
  // Four listings, the last ended by a quiet spell; all read while the first is held.
  port.script = {ListingBytes('E', 30), ListingBytes('C', 30), ListingBytes('E', 1), ListingBytes('C', 2), ""};
  EXPECT_EQ(lptpdf::Serve(port, store, outlet, typesetting.get(), kQuietMs), 0);
  EXPECT_EQ(store.completed.size(), 4u);
  EXPECT_EQ(outlet.pdfs.size(), 4u);
  EXPECT_EQ(port.log().size(), 4u);
}

TEST(JobReaderTest, TheSpoolGetsTheCuttersJobsHoweverTheBytesCome) {
  const std::string codes = "\x1b@\x1bM\r\n";
  const std::string streams[] = {
      ListingBytes('E', 2) + ListingBytes('C', 1),
      // A reset inside graphics data cuts nothing.
      ListingBytes('C', 1) +
          std::string("\x1b"
                      "K\x02\x00\x1b@",
                      6) +
          ListingBytes('E', 1),
      ListingBytes('E', 1) + codes,
      codes,
  };
  for (const std::string& stream : streams) {
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, stream.size()}) {
      MemoryStore store;
      lptpdf::HandOverQueue queue;
      lptpdf::JobReader reader(store, queue);
      for (std::size_t at = 0; at < stream.size(); at += piece) reader.Take(std::string_view(stream).substr(at, piece));
      reader.Finish();
      EXPECT_EQ(store.completed, printer::CutJobs(stream)) << piece;
      // The codes after the last listing waited for one that never came.
      const bool codes_left = stream.ends_with(codes);
      EXPECT_EQ(store.discarded, codes_left ? std::vector<std::string>{codes} : std::vector<std::string>{}) << piece;
      queue.Close();
      std::vector<std::string> queued;
      while (auto job = queue.Pop()) queued.push_back(*job);
      EXPECT_EQ(queued.size(), store.completed.size());
    }
  }
}

}  // namespace
