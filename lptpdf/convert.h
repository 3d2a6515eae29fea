#pragma once
// A collected printer file made into one PDF document.

#include <string>

#include "lptpdf/render_jobs.h"

namespace lptpdf {

// Prints `bytes` (the listings, one job each) to the document `output` ("-": standard
// output). Gives the line that tells what was done; throws std::runtime_error when
// there is nothing to print or the document cannot be written. The bytes are let go
// once cut into jobs, so that a large file is not held twice while it is printed.
std::string ConvertListings(std::string bytes, const Typesetting& typesetting, const std::string& output);

}  // namespace lptpdf
