// The serving printer over doubles of its pipe and its outlet: what each job becomes,
// the log, a failing job among good ones, the listings collected before the pipe.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lptpdf/serve.h"
#include "tests/support/listing_bytes.h"

namespace {

using test_support::ListingBytes;

constexpr int kQuietMs = 5000;

// A pipe whose bytes come as scripted: a piece of bytes, a quiet spell (empty), or the
// stop (none) when the script is used up.
class ScriptedPort : public lptpdf::SpoolPort {
 public:
  std::string collected;
  std::deque<std::string> script;
  std::vector<int> waits;  // the wait asked for at each read
  std::vector<std::string> log;

  std::string Collected() override { return std::move(collected); }
  std::optional<std::string> Read(int wait_ms) override {
    waits.push_back(wait_ms);
    if (script.empty()) return std::nullopt;
    std::string next = std::move(script.front());
    script.pop_front();
    return next;
  }
  std::string Now() override { return "12-23-2026 10:00:00"; }
  void Log(std::string_view line) override { log.emplace_back(line); }
};

class RecordingOutlet : public lptpdf::JobOutlet {
 public:
  std::vector<std::string> pdfs;
  int fail_at = 0;  // the delivery (from 1) that fails; 0 none
  std::string Deliver(const std::string& pdf) override {
    if (static_cast<int>(pdfs.size()) + 1 == fail_at) {
      pdfs.emplace_back();
      throw std::runtime_error("the queue is gone");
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

TEST(ServeTest, EachListingIsAJobOfItsOwnOneLogLineEach) {
  ScriptedPort port;
  RecordingOutlet outlet;
  const std::string elite = ListingBytes('E', 1);
  const std::string condensed = ListingBytes('C', 7);
  // The second listing's reset ends the first; a quiet spell ends the second.
  port.script = {elite.substr(0, 10), elite.substr(10), condensed, "", "", ListingBytes('E', 1)};
  EXPECT_EQ(lptpdf::Serve(port, outlet, printer::kLetter, kQuietMs), 0);
  ASSERT_EQ(outlet.pdfs.size(), 3u);
  for (const auto& pdf : outlet.pdfs) EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(PageCountOf(outlet.pdfs[0]), "1");
  EXPECT_EQ(PageCountOf(outlet.pdfs[1]), "2");  // 2 + 70 lines
  EXPECT_EQ(port.log, (std::vector<std::string>{"12-23-2026 10:00:00 job 1: 1 page, delivered",
                                                "12-23-2026 10:00:00 job 2: 2 pages, delivered",
                                                "12-23-2026 10:00:00 job 3: 1 page, delivered"}));
  // Quiet spells count only while a job with text is in hand.
  EXPECT_EQ(port.waits, (std::vector<int>{-1, kQuietMs, kQuietMs, kQuietMs, -1, -1, kQuietMs}));
}

TEST(ServeTest, AFailedJobIsLoggedAndTheNextIsServed) {
  ScriptedPort port;
  RecordingOutlet outlet;
  outlet.fail_at = 1;
  port.script = {ListingBytes('E', 1), ListingBytes('C', 1), ""};
  EXPECT_EQ(lptpdf::Serve(port, outlet, printer::kLetter, kQuietMs), 1);
  ASSERT_EQ(outlet.pdfs.size(), 2u);
  EXPECT_EQ(outlet.pdfs[1].substr(0, 5), "%PDF-");
  EXPECT_EQ(port.log, (std::vector<std::string>{"12-23-2026 10:00:00 job 1: failed: the queue is gone",
                                                "12-23-2026 10:00:00 job 2: 1 page, delivered"}));
}

TEST(ServeTest, CollectedListingsArePrintedFirstAndSkippedCodesAreCounted) {
  ScriptedPort port;
  RecordingOutlet outlet;
  port.collected = ListingBytes('E', 1) + ListingBytes('C', 1);
  port.script = {
      "\x1b@\x1b!"
      "\x01"
      "ONE LINE\x07\r\n"};
  lptpdf::Serve(port, outlet, printer::kA4, kQuietMs);
  ASSERT_EQ(outlet.pdfs.size(), 3u);
  EXPECT_EQ(port.log.back(), "12-23-2026 10:00:00 job 3: 1 page, delivered (2 codes skipped)");
  EXPECT_NE(outlet.pdfs[0].find("/MediaBox [ 0 0 595.27"), std::string::npos);
}

}  // namespace
