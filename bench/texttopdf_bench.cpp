// LPTPDF beside CUPS's own text filter, texttopdf, on the same listing of a full room,
// 999 courses: LPTPDF makes its PDF from the printer's bytes, texttopdf from the
// listing's text (the codes taken out) at the same pitch, embedding its monospaced face
// as LPTPDF does (CHARSET=utf-8). Each runs as a command, its wall time and peak resident
// memory taken from its process; LPTPDF passes when it is no slower and no heavier.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "course/listing_lines.h"
#include "tests/support/listing_bytes.h"

namespace {

constexpr int kCourses = 999;
constexpr int kRuns = 7;
constexpr const char* kTextToPdf = "/usr/lib/cups/filter/texttopdf";

struct Figures {
  double milliseconds = 0;
  double peak_mib = 0;
  std::size_t bytes = 0;
};

// The median time and the largest peak of kRuns runs; none when a run failed.
bool Measure(const std::vector<std::string>& arguments, const std::vector<std::string>& extra,
             const test_support::TempFolder& folder, const std::string& output, Figures& figures) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const bench::CommandRun run = bench::RunCommand(arguments, extra, folder.PathOf(output));
    if (!run.ok) return false;
    times.push_back(run.milliseconds);
    figures.peak_mib = std::max(figures.peak_mib, run.peak_mib);
  }
  figures.milliseconds = bench::Median(times);
  figures.bytes = folder.Read(output).size();
  return true;
}

// The listing's text as a text printer is given it: its lines without the type codes.
std::string TextOfListing(char mode) {
  std::string bytes = test_support::ListingBytes(mode, kCourses).substr(course::ModeCodes(mode).size());
  bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
  return bytes;
}

bool Compare(char mode, const char* type, const char* cpi) {
  test_support::TempFolder folder;
  folder.Write("LPT1", test_support::ListingBytes(mode, kCourses));
  folder.Write("listing.txt", TextOfListing(mode));
  Figures lptpdf;
  Figures texttopdf;
  if (!Measure({TEEWISE_LPTPDF, folder.PathOf("LPT1"), "--paper", "letter", "--fit", "-o", "-"}, {}, folder,
               "lptpdf.pdf", lptpdf)) {
    std::printf("FAIL  LPTPDF did not make the %s listing's PDF\n", type);
    return false;
  }
  const std::string options = std::string("media=Letter cpi=") + cpi + " lpi=6";
  if (!Measure({kTextToPdf, "1", "bench", "listing", "1", options, folder.PathOf("listing.txt")},
               {"CHARSET=utf-8", "CONTENT_TYPE=text/plain"}, folder, "texttopdf.pdf", texttopdf)) {
    std::printf("FAIL  texttopdf did not make the %s listing's PDF\n", type);
    return false;
  }
  const std::string what = std::string("LPTPDF beside texttopdf, the ") + type + " listing of 999 courses";
  const auto kib = [](std::size_t bytes) { return std::to_string(bytes / 1024) + " KiB"; };
  bench::Inform(std::string("texttopdf, the ") + type + " listing of 999 courses", texttopdf.milliseconds, "ms",
                kib(texttopdf.bytes) + " of PDF, " + std::to_string(static_cast<int>(texttopdf.peak_mib)) + " MiB");
  bool pass = bench::Report({what, lptpdf.milliseconds, texttopdf.milliseconds, "ms",
                             "median of " + std::to_string(kRuns) + " runs each, " + kib(lptpdf.bytes) + " of PDF"});
  pass = bench::Report({what + ", peak memory", lptpdf.peak_mib, texttopdf.peak_mib, "MiB",
                        "largest VmHWM at the exit of the runs, against texttopdf's"}) &&
         pass;
  return pass;
}

}  // namespace

int main() {
  std::printf("LPTPDF beside texttopdf on %s\n", bench::MachineDescription().c_str());
  if (access(kTextToPdf, X_OK) != 0) {
    std::printf("FAIL  %s is not installed (package cups-filters)\n", kTextToPdf);
    return 1;
  }
  bool pass = Compare('E', "elite", "12");
  pass = Compare('C', "condensed", "17") && pass;
  return pass ? 0 : 1;
}
