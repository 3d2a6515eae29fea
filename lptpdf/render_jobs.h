#pragma once
// Jobs of printer bytes printed into one PDF document, each job on fresh sheets.

#include <ostream>
#include <string>
#include <vector>

#include "printer/core/escp_interpreter.h"
#include "printer/core/page_model.h"
#include "printer/pdf/monospace_faces.h"
#include "printer/pdf/page_layout.h"

namespace lptpdf {

// How the pages are put on paper: the sheets and the form's place on them, and the type.
struct Typesetting {
  printer::PageLayout layout;
  const printer::MonospaceFaces* faces = nullptr;
};

// Prints the jobs in order with the printer's state carried from one to the next, and
// writes the document to `out`; each job's bytes are let go once it is printed. Throws
// std::runtime_error when it cannot be made.
printer::JobSummary RenderJobs(std::vector<std::string> jobs, printer::PrinterState& state,
                               const Typesetting& typesetting, std::ostream& out);

// What the summary's line says of the codes skipped: "1 code skipped", "2 codes skipped".
std::string CodesSkipped(int codes);

}  // namespace lptpdf
