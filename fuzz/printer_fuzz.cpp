// The virtual printer's interpreter and job cutter over any bytes a program can send.
// Besides not crashing: no control byte is ever printed, every character stands on its
// line and page, and the jobs the stream is cut into give back the stream whole,
// however its bytes arrive.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "printer/core/escp_codes.h"
#include "printer/core/escp_interpreter.h"
#include "printer/core/job_cutter.h"

namespace {

constexpr int kSheetLength = 11 * printer::kLineUnitsPerInch;

void CheckPage(const printer::Page& page) {
  for (const auto& run : page.runs) {
    if (run.text.empty()) std::abort();
    for (char byte : run.text) {
      if (printer::IsControlByte(static_cast<std::uint8_t>(byte))) std::abort();
    }
    const int width = printer::CharacterWidth(run.style.pitch);
    if (run.x < 0 || run.x + static_cast<int>(run.text.size()) * width > printer::kLineWidth) std::abort();
    if (run.y < 0 || run.y >= kSheetLength) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  printer::PrinterState state;
  printer::PrintJob(bytes, state, kSheetLength, [](printer::Page&& page) { CheckPage(page); });

  std::string whole;
  for (const auto& job : printer::CutJobs(bytes)) whole += job;
  printer::JobCutter cutter;
  std::string pieces;
  const std::size_t split = size == 0 ? 0 : data[0] % size;
  for (const auto& job : cutter.Feed(bytes.substr(0, split))) pieces += job;
  for (const auto& job : cutter.Feed(bytes.substr(split))) pieces += job;
  if (auto last = cutter.Flush()) pieces += *last;
  // Only trailing bytes without text may stay behind.
  if (whole != pieces || bytes.substr(0, whole.size()) != whole) std::abort();
  return 0;
}
