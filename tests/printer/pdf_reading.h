#pragma once
// A PDF read back with the poppler tools: its page count and size (pdfinfo), its text
// as laid out (pdftotext -layout), and its words with their boxes (pdftotext -bbox).

#include <string>
#include <vector>

namespace printer_test {

// Standard output of a shell command; fails the test when it does not end with 0.
std::string CommandOutput(const std::string& command);

struct PdfInfo {
  int pages = 0;
  double width = 0;   // points
  double height = 0;  // points
};
PdfInfo ReadPdfInfo(const std::string& path);

std::string LayoutText(const std::string& path);

struct Word {
  int page = 0;  // from 1
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  std::string text;
};
std::vector<Word> Words(const std::string& path);

// Characters per inch of a word, from its box. The box ends at the last character's
// advance as the PDF's width table holds it, rounded to a thousandth of the type size.
double PitchOf(const Word& word);

}  // namespace printer_test
