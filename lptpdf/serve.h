#pragma once
// The virtual printer at work: the bytes of the pipe cut into jobs and taken whole into
// the spool as fast as they come, while each job read is printed as a PDF and handed on
// beside the reading, one line of log a job. A job that fails is kept, and the next is
// served.

#include "lptpdf/render_jobs.h"
#include "lptpdf/spool.h"

namespace lptpdf {

// Serves until the port says stop; the jobs read by then are all handed over first.
// What a stopped server left in the spool goes first, then what the port collected.
// Gives the number of jobs that failed.
int Serve(SpoolPort& port, JobStore& store, JobOutlet& outlet, const Typesetting& typesetting, int quiet_ms);

}  // namespace lptpdf
