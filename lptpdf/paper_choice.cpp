/*
 * Settles on Letter or A4 and puts the reason into words for the log. ChoosePaper weighs a paper
 * already named, then the queue's media name as PaperOfMediaName reads it, then the locale through
 * PaperOfLocale, which gives a paper for any name. QueueMediaName works a step earlier: it picks
 * the media name out of lpoptions text, in the form ChoosePaper takes as `queue_media`.
 */
#include "lptpdf/paper_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace lptpdf {
namespace {

// The territories whose locales print on Letter.
constexpr std::array<std::string_view, 13> kLetterTerritories = {"US", "CA", "MX", "PH", "CL", "CO", "CR",
                                                                 "GT", "NI", "PA", "PR", "SV", "VE"};

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // std::tolower is defined only for values an unsigned char can hold, so a negative char is
  // converted first.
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
  // "en_GB.UTF-8" leaves "GB", which is not in the table and so gives A4. With neither a dot nor
  // an @, the search gives npos and the rest stays whole.
  territory = territory.substr(0, territory.find_first_of(".@"));
  if (territory.empty()) return printer::kLetter;
  const bool letter =
      std::find(kLetterTerritories.begin(), kLetterTerritories.end(), territory) != kLetterTerritories.end();
  return letter ? printer::kLetter : printer::kA4;
}

std::optional<printer::Paper> PaperOfMediaName(std::string_view name) {
  std::string lowered = Lowered(name);
  lowered = lowered.substr(0, lowered.find('.'));  // "a4.borderless", "a4.fullbleed"
  if (lowered == "a4" || lowered == "iso_a4_210x297mm") return printer::kA4;
  // The cut at the first dot has already made "na_letter_8.5x11in" into "na_letter_8", so the
  // short form is the one that matches.
  if (lowered == "letter" || lowered == "na_letter_8.5x11in" || lowered == "na_letter_8") return printer::kLetter;
  return std::nullopt;
}

namespace {

// The words of `text` split at blanks.
std::vector<std::string_view> WordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    // The last word may have no blank after it: npos is then brought down to the end of the text.
    const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace

std::optional<std::string> QueueMediaName(std::string_view options, std::string_view driver_options) {
  // "copies=1 media=iso_a4_210x297mm number-up=1 ...": media= first, as lp takes it so.
  for (const std::string_view key : {"media=", "PageSize="}) {
    for (const std::string_view word : WordsOf(options)) {
      // An option with nothing after its "=" is passed over, and the search goes on.
      if (word.substr(0, key.size()) == key && word.size() > key.size()) return std::string(word.substr(key.size()));
    }
  }
  // "PageSize/Page Size: Letter *A4 A5"
  std::size_t line_start = 0;
  while (line_start < driver_options.size()) {
    std::size_t line_end = driver_options.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = driver_options.size();
    const std::string_view line = driver_options.substr(line_start, line_end - line_start);
    line_start = line_end + 1;
    const std::size_t colon = line.find(':');
    // A line shorter than nine characters gives a shorter piece here, not an exception, and is
    // skipped like any other.
    if (line.substr(0, 9) != "PageSize/" || colon == std::string_view::npos) continue;
    for (const std::string_view word : WordsOf(line.substr(colon + 1))) {
      // The star marks the default: "Letter *A4 A5" gives "A4". A star standing alone names
      // nothing.
      if (word.size() > 1 && word[0] == '*') return std::string(word.substr(1));
    }
  }
  return std::nullopt;
}

PaperChoice ChoosePaper(const std::optional<printer::Paper>& named, const std::optional<std::string>& queue_media,
                        const std::string& queue, std::string_view locale_name) {
  if (named) return {*named, "as --paper names it"};
  const std::string of_queue = queue.empty() ? "the default printer's" : "the print queue " + queue + "'s";
  std::string before;
  if (queue_media) {
    if (const auto paper = PaperOfMediaName(*queue_media)) return {*paper, of_queue + " default"};
    // Kept as the start of the reason, so that the log tells why the queue was passed over: A3 on
    // OFFICE under de_DE gives "the print queue OFFICE's A3 is no paper LPTPDF prints on: the
    // locale de_DE's".
    before = of_queue + " " + *queue_media + " is no paper LPTPDF prints on: ";
  }
  const printer::Paper paper = PaperOfLocale(locale_name);
  if (locale_name.empty()) return {paper, before + "no locale names one"};
  if (locale_name.find('_') == std::string_view::npos) {
    return {paper, before + "the locale " + std::string(locale_name) + " names no country"};
  }
  return {paper, before + "the locale " + std::string(locale_name) + "'s"};
}

}  // namespace lptpdf
