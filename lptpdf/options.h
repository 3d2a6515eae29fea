#pragma once
// The command line of LPTPDF.

#include <optional>
#include <string>
#include <vector>

#include "printer/core/page_model.h"

namespace lptpdf {

struct Options {
  bool help = false;
  bool version = false;
  bool serve = false;
  std::string input = "LPT1";           // "-" reads standard input
  std::string output;                   // "-" writes standard output; empty: the input's name and ".pdf"
  std::optional<printer::Paper> paper;  // none: the locale's
  std::string queue;                    // the print queue for lp; empty: the default printer
  std::string folder;                   // --to: the folder the served jobs go into
  int quiet_ms = 5000;                  // the quiet spell that ends a served job
};

// Throws std::invalid_argument with the reason when the line cannot be used.
Options ParseOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace lptpdf
