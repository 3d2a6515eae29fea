#pragma once
// The virtual printer at work: the bytes of the pipe cut into jobs, each job printed as
// a PDF and handed on, one line of log a job. A job that fails is logged and the next
// is served.

#include "lptpdf/spool.h"
#include "printer/core/page_model.h"

namespace lptpdf {

// Serves until the port says stop; the job in hand when it does is still printed.
// Gives the number of jobs that failed.
int Serve(SpoolPort& port, JobOutlet& outlet, const printer::Paper& paper, int quiet_ms);

}  // namespace lptpdf
