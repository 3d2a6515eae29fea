/*
 * Words two facts for the user: how the listing sits on the paper, and which face replaces the
 * usual one when that is not installed.
 */
#include "lptpdf/setup_lines.h"

#include <cstdio>

namespace lptpdf {

std::string PaperText(const printer::PageLayout& layout) {
  const std::string paper = std::string(layout.paper.name) + " paper";
  if (!layout.fitted) return paper + ", full size as the printer printed it";
  char percent[16];
  // A scale of 0.955 gives "95.5 %"; the doubled sign prints one percent sign.
  std::snprintf(percent, sizeof percent, "%.1f %%", layout.scale * 100);
  return paper + ", fitted to its printable area (" + percent + ")";
}

std::optional<std::string> FaceFallbackLine(const printer::MonospaceFaces& faces) {
  if (faces.named()) return std::nullopt;
  return std::string(printer::kListingFamily) + " (" + printer::kListingFamilyPackage +
         ") is not installed: the listings are set in " + faces.family() + " instead";
}

}  // namespace lptpdf
