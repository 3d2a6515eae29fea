#include "lptpdf/render_jobs.h"

#include "printer/pdf_renderer.h"

namespace lptpdf {

printer::JobSummary RenderJobs(const std::vector<std::string>& jobs, printer::PrinterState& state,
                               const printer::Paper& paper, std::ostream& out) {
  printer::PdfRenderer renderer(out, paper);
  // The sheet's length in the printer's line units (points are 1/72 inch).
  const int sheet_length = static_cast<int>(paper.height * printer::kLineUnitsPerInch / 72.0);
  printer::JobSummary total;
  for (const std::string& job : jobs) {
    const auto summary =
        printer::PrintJob(job, state, sheet_length, [&](printer::Page&& page) { renderer.DrawPage(page); });
    total.pages += summary.pages;
    total.skipped_codes += summary.skipped_codes;
  }
  renderer.Finish();
  return total;
}

}  // namespace lptpdf
