#include "lptpdf/render_jobs.h"

#include "printer/pdf/pdf_renderer.h"

namespace lptpdf {

printer::JobSummary RenderJobs(const std::vector<std::string>& jobs, printer::PrinterState& state,
                               const Typesetting& typesetting, std::ostream& out) {
  printer::PdfRenderer renderer(out, typesetting.layout, *typesetting.faces);
  printer::JobSummary total;
  for (const std::string& job : jobs) {
    const auto summary = printer::PrintJob(job, state, typesetting.layout.form_length,
                                           [&](printer::Page&& page) { renderer.DrawPage(page); });
    total.pages += summary.pages;
    total.skipped_codes += summary.skipped_codes;
  }
  renderer.Finish();
  return total;
}

}  // namespace lptpdf
