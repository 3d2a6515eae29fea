#pragma once
// Cuts the printer's byte stream into jobs, as a print spooler does: a job ends where a
// reset (ESC @) follows text, or after a quiet spell with no bytes. Codes are taken
// whole, so a reset byte pair inside graphics data or a code's parameters cuts nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printer {

class JobCutter {
 public:
  // Takes the next bytes of the stream; gives the jobs they completed, in order.
  std::vector<std::string> Feed(std::string_view bytes);

  // The job so far, when it holds text: what the stream's end or a quiet spell ends.
  // Bytes without text (a reset and type codes waiting for their listing) stay.
  std::optional<std::string> Flush();

  bool HoldsText() const { return holds_text_; }

 private:
  std::string pending_;
  std::size_t scanned_ = 0;  // where the next code to look at starts
  bool holds_text_ = false;
};

// A whole stream cut into jobs: each reset after text starts the next.
std::vector<std::string> CutJobs(std::string_view stream);

}  // namespace printer
