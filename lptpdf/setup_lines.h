#pragma once
// What the virtual printer says of how it prints, for its log and its messages.

#include <optional>
#include <string>

#include "printer/pdf/monospace_faces.h"
#include "printer/pdf/page_layout.h"

namespace lptpdf {

// "Letter paper, fitted to its printable area (95.5 %)", or "Letter paper, full size
// as the printer printed it".
std::string PaperText(const printer::PageLayout& layout);

// The line that says a stand-in face sets the listings; none for the listing's own face.
std::optional<std::string> FaceFallbackLine(const printer::MonospaceFaces& faces);

}  // namespace lptpdf
