#pragma once
// The paper the virtual printer prints on: named on the command line, the print queue's
// own, or the one of the user's locale; and where it came from, for the log.

#include <optional>
#include <string>
#include <string_view>

#include "printer/core/page_model.h"

namespace lptpdf {

// "letter" or "a4", in any case.
std::optional<printer::Paper> PaperNamed(std::string_view name);

// The paper of a locale name as the environment gives it ("en_GB.UTF-8"): Letter in the
// Americas' Letter countries and for a locale without a territory (C, POSIX), else A4.
printer::Paper PaperOfLocale(std::string_view locale_name);

// A paper as a print queue names it, in CUPS's names ("A4", "Letter", "A4.Borderless")
// or the standard media names ("iso_a4_210x297mm", "na_letter_8.5x11in"); none for a
// paper LPTPDF does not print on.
std::optional<printer::Paper> PaperOfMediaName(std::string_view name);

// The default paper of a print queue from what `lpoptions -p QUEUE` says (its options,
// where media= or PageSize= names the paper the queue was given) and, where that names
// none, what `lpoptions -p QUEUE -l` says (the driver's PageSize with its default
// starred). The name as the queue gives it; none when neither names one.
std::optional<std::string> QueueMediaName(std::string_view options, std::string_view driver_options);

struct PaperChoice {
  printer::Paper paper;
  std::string source;  // "the print queue OFFICE's default", for the log
};

// --paper first; else the queue's paper (`queue_media`, and `queue` naming the queue,
// empty for the default printer) where it is one LPTPDF prints on; else the locale's.
PaperChoice ChoosePaper(const std::optional<printer::Paper>& named, const std::optional<std::string>& queue_media,
                        const std::string& queue, std::string_view locale_name);

}  // namespace lptpdf
