/*
 * Draws the pages of all jobs with one renderer, finished once after the last job, and adds up
 * their summaries.
 */
#include "lptpdf/render_jobs.h"

#include "printer/pdf/pdf_renderer.h"

namespace lptpdf {

printer::JobSummary RenderJobs(std::vector<std::string> jobs, printer::PrinterState& state,
                               const Typesetting& typesetting, std::ostream& out) {
  printer::PdfRenderer renderer(out, typesetting.layout, *typesetting.faces);
  printer::JobSummary total;
  for (std::string& job : jobs) {
    const auto summary = printer::PrintJob(job, state, typesetting.layout.form_length,
                                           [&](printer::Page&& page) { renderer.DrawPage(page); });
    total.pages += summary.pages;
    total.skipped_codes += summary.skipped_codes;
    // Swapping with an empty string gives the memory back now, where clear() would usually keep
    // the capacity until the whole list goes.
    std::string().swap(job);
  }
  renderer.Finish();
  return total;
}

std::string CodesSkipped(int codes) {
  return std::to_string(codes) + (codes == 1 ? " code skipped" : " codes skipped");
}

}  // namespace lptpdf
