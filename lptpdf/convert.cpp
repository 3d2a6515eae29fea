/*
 * Cuts a whole printer file into jobs, renders them into one PDF on standard output or in a file,
 * and sums up the result in a line of text. A single PrinterState goes to RenderJobs with all the
 * jobs.
 */
#include "lptpdf/convert.h"

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "lptpdf/render_jobs.h"
#include "lptpdf/setup_lines.h"
#include "printer/core/job_cutter.h"

namespace lptpdf {

std::string ConvertListings(std::string bytes, const Typesetting& typesetting, const std::string& output) {
  auto jobs = printer::CutJobs(bytes);
  std::string().swap(bytes);
  // Counted now, because the jobs are moved into RenderJobs before the line is built.
  const std::size_t listings = jobs.size();
  // Tested before the output is opened, so that an input without text does not truncate an
  // existing file.
  if (jobs.empty()) throw std::runtime_error("nothing to print: no text in the printer's bytes");
  printer::PrinterState state;
  printer::JobSummary summary;
  if (output == "-") {
    summary = RenderJobs(std::move(jobs), state, typesetting, std::cout);
  } else {
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + output);
    summary = RenderJobs(std::move(jobs), state, typesetting, out);
  }
  std::string line = std::to_string(listings) + (listings == 1 ? " listing, " : " listings, ") +
                     std::to_string(summary.pages) + (summary.pages == 1 ? " page" : " pages") + " on " +
                     PaperText(typesetting.layout);
  if (summary.skipped_codes > 0) line += " (" + CodesSkipped(summary.skipped_codes) + ")";
  return line;
}

}  // namespace lptpdf
