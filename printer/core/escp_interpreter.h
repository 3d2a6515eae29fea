#pragma once
// The virtual printer's interpreter: ESC/P bytes in, pages out. It acts on the codes
// that listings of DOS programs send (reset, the four pitches, bold, italic, underline,
// line spacing, page length, the head's moves) and skips every other code whole, counting
// it; control bytes are never printed as characters.

#include <functional>
#include <string_view>

#include "printer/core/page_model.h"

namespace printer {

// What the printer keeps between two codes, and from one job to the next: a listing
// that sets its type once still gets it after a pause cut it into two jobs.
struct PrinterState {
  int base_pitch = 10;  // 10, 12 or 15 characters per inch
  bool condensed = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int line_spacing = kLineUnitsPerInch / 6;
  int page_length = 66 * (kLineUnitsPerInch / 6);  // line units; the form of 11 inches
  friend bool operator==(const PrinterState&, const PrinterState&) = default;
};

// The pitch of the type in effect. Condensed type is 17 per inch from pica and 20 from
// elite; the 15-per-inch type has no condensed form.
int PitchOf(const PrinterState& state);

// A printed line is 8 inches long: 80 characters of pica, 96 of elite, 136 condensed.
inline constexpr int kLineWidth = 8 * kColumnUnitsPerInch;
// The default tab stops stand every 8 characters of the pitch in effect.
inline constexpr int kTabEvery = 8;

struct JobSummary {
  int pages = 0;
  int skipped_codes = 0;  // codes not acted on, and codes cut off at the end
};

using PageSink = std::function<void(Page&&)>;

// Prints one job on fresh paper: from the top of a form, each page handed to `sink` as
// it is ejected (by a form feed, by a line feed past the page's end, or at the end of
// the job when the page holds text). `sheet_length`, in line units, is the paper's
// length: a page never runs past it, whatever page length the job sets.
JobSummary PrintJob(std::string_view bytes, PrinterState& state, int sheet_length, const PageSink& sink);

}  // namespace printer
