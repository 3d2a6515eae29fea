/*
 * Picks the paper by name or by locale. PaperNamed gives nothing for an unknown name and leaves
 * the refusal to its caller, while PaperOfLocale settles on Letter or A4 whatever it is given.
 */
#include "lptpdf/paper_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace lptpdf {
namespace {

// The territories whose locales print on Letter.
constexpr std::array<std::string_view, 13> kLetterTerritories = {"US", "CA", "MX", "PH", "CL", "CO", "CR",
                                                                 "GT", "NI", "PA", "PR", "SV", "VE"};

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // The cast is needed because a plain char above 127 can be negative, and std::tolower is
  // undefined for negative values other than EOF.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

}  // namespace

std::optional<printer::Paper> PaperNamed(std::string_view name) {
  const std::string lowered = Lowered(name);
  if (lowered == "letter") return printer::kLetter;
  if (lowered == "a4") return printer::kA4;
  return std::nullopt;
}

printer::Paper PaperOfLocale(std::string_view locale_name) {
  // language[_territory][.codeset][@modifier]
  const auto underscore = locale_name.find('_');
  if (underscore == std::string_view::npos) return printer::kLetter;
  std::string_view territory = locale_name.substr(underscore + 1);
  // "en_GB.UTF-8" leaves "GB.UTF-8" and then "GB", so A4; without a dot or at sign find_first_of
  // gives npos and the rest is taken whole.
  territory = territory.substr(0, territory.find_first_of(".@"));
  if (territory.empty()) return printer::kLetter;
  const bool letter =
      std::find(kLetterTerritories.begin(), kLetterTerritories.end(), territory) != kLetterTerritories.end();
  return letter ? printer::kLetter : printer::kA4;
}

}  // namespace lptpdf
