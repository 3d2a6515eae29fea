// The virtual printer: LPTPDF making a PDF of the course listing of a full room, 999
// courses, from the collected printer file. The command is run as a user runs it, and
// its wall time and peak resident memory are taken from its process.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "tests/support/listing_bytes.h"

namespace {

constexpr int kCourses = 999;
constexpr int kRuns = 7;

bool Measure(char mode, const char* type, bool with_target) {
  test_support::TempFolder folder;
  folder.Write("LPT1", test_support::ListingBytes(mode, kCourses));
  const std::string input = folder.PathOf("LPT1");
  std::vector<double> times;
  double peak = 0;
  for (int i = 0; i < kRuns; ++i) {
    const bench::CommandRun run = bench::RunCommand({TEEWISE_LPTPDF, input, "-o", folder.path() + "/listing.pdf"});
    if (!run.ok) {
      std::printf("FAIL  LPTPDF did not make the %s listing's PDF\n", type);
      return false;
    }
    times.push_back(run.milliseconds);
    peak = std::max(peak, run.peak_mib);
  }
  const std::string what = std::string("LPTPDF, the ") + type + " listing of 999 courses to PDF";
  const std::string note = "median of " + std::to_string(kRuns) + " runs, " +
                           std::to_string(folder.Read("listing.pdf").size() / 1024) + " KiB of PDF";
  if (!with_target) {
    bench::Inform(what, bench::Median(times), "ms", note);
    bench::Inform(what + ", peak memory", peak, "MiB");
    return true;
  }
  // About three times the figure measured when the target was set, so that a drift shows.
  bool pass = bench::Report({what, bench::Median(times), 400, "ms", note});
  pass = bench::Report({what + ", peak memory", peak, 30, "MiB", "largest VmHWM at the exit of the runs"}) && pass;
  return pass;
}

}  // namespace

int main() {
  std::printf("Virtual printer benchmark on %s\n", bench::MachineDescription().c_str());
  bool pass = Measure('E', "elite", true);
  pass = Measure('C', "condensed", true) && pass;
  return pass ? 0 : 1;
}
