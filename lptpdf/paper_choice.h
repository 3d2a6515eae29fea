#pragma once
// The paper the virtual printer prints on: named on the command line, or the one of the
// user's locale.

#include <optional>
#include <string_view>

#include "printer/core/page_model.h"

namespace lptpdf {

// "letter" or "a4", in any case.
std::optional<printer::Paper> PaperNamed(std::string_view name);

// The paper of a locale name as the environment gives it ("en_GB.UTF-8"): Letter in the
// Americas' Letter countries and for a locale without a territory (C, POSIX), else A4.
printer::Paper PaperOfLocale(std::string_view locale_name);

}  // namespace lptpdf
