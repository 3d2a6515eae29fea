/*
 * Cuts the printer's bytes into jobs, has RenderJobs print them all as one document to standard
 * output or a file, and words the report line from the summary RenderJobs gives back.
 */
#include "lptpdf/convert.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "lptpdf/render_jobs.h"
#include "printer/core/job_cutter.h"

namespace lptpdf {

std::string ConvertListings(const std::string& bytes, const printer::Paper& paper, const std::string& output) {
  const auto jobs = printer::CutJobs(bytes);
  // Checked before the output is opened, so that input without text does not truncate a PDF
  // already there.
  if (jobs.empty()) throw std::runtime_error("nothing to print: no text in the printer's bytes");
  printer::PrinterState state;
  printer::JobSummary summary;
  if (output == "-") {
    summary = RenderJobs(jobs, state, paper, std::cout);
  } else {
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + output);
    summary = RenderJobs(jobs, state, paper, out);
  }
  std::string line = std::to_string(jobs.size()) + (jobs.size() == 1 ? " listing, " : " listings, ") +
                     std::to_string(summary.pages) + (summary.pages == 1 ? " page" : " pages") + " on " + paper.name;
  if (summary.skipped_codes > 0) line += " (" + std::to_string(summary.skipped_codes) + " codes skipped)";
  return line;
}

}  // namespace lptpdf
