#pragma once
// Jobs of printer bytes printed into one PDF document, each job on fresh sheets.

#include <ostream>
#include <string>
#include <vector>

#include "printer/core/escp_interpreter.h"
#include "printer/core/page_model.h"

namespace lptpdf {

// Prints the jobs in order with the printer's state carried from one to the next, and
// writes the document to `out`. Throws std::runtime_error when it cannot be made.
printer::JobSummary RenderJobs(const std::vector<std::string>& jobs, printer::PrinterState& state,
                               const printer::Paper& paper, std::ostream& out);

}  // namespace lptpdf
