// LPTPDF's command line and its choice of paper.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lptpdf/options.h"
#include "lptpdf/paper_choice.h"

namespace {

TEST(PaperChoiceTest, TheLocalesTerritoryChoosesThePaper) {
  struct Case {
    const char* locale;
    const char* paper;
  };
  // The two letters after the underscore decide; an encoding such as .UTF-8 or a modifier such as
  // @euro makes no difference. Names without a territory, the empty one included, get Letter.
  const Case cases[] = {
      {"", "Letter"},        {"C", "Letter"},           {"POSIX", "Letter"},
      {"C.UTF-8", "Letter"}, {"en_US.UTF-8", "Letter"}, {"fr_CA.UTF-8", "Letter"},
      {"es_MX", "Letter"},   {"en_PH@euro", "Letter"},  {"en_GB.UTF-8", "A4"},
      {"de_DE@euro", "A4"},  {"en_AU", "A4"},           {"pt_BR.ISO-8859-1", "A4"},
  };
  for (const Case& test : cases) EXPECT_STREQ(lptpdf::PaperOfLocale(test.locale).name, test.paper) << test.locale;
  EXPECT_STREQ(lptpdf::PaperNamed("A4")->name, "A4");
  // The name is matched whatever its case, and the result carries the paper's own spelling.
  EXPECT_STREQ(lptpdf::PaperNamed("letter")->name, "Letter");
  EXPECT_FALSE(lptpdf::PaperNamed("legal"));
}

TEST(OptionsTest, WhatEachLineAsksFor) {
  struct Case {
    std::vector<std::string> line;
    bool serve;
    std::string input, output, queue, folder;
    int quiet_ms;
  };
  // Without -o the output follows the input: LPT1 gives LPT1.pdf and "-" gives "-". With --serve
  // it stays empty. The quiet time is typed in seconds and kept in milliseconds, so 2.5 becomes
  // 2500.
  const Case cases[] = {
      {{}, false, "LPT1", "LPT1.pdf", "", "", 5000},
      {{"LPT1", "-o", "listing.pdf"}, false, "LPT1", "listing.pdf", "", "", 5000},
      {{"-"}, false, "-", "-", "", "", 5000},
      {{"-", "-o", "out.pdf"}, false, "-", "out.pdf", "", "", 5000},
      {{"--serve"}, true, "LPT1", "", "", "", 5000},
      {{"--serve", "--printer", "Office", "--quiet", "2.5"}, true, "LPT1", "", "Office", "", 2500},
      {{"--serve", "--to", "pdfs", "club/LPT1"}, true, "club/LPT1", "", "", "pdfs", 5000},
  };
  for (const Case& test : cases) {
    const auto options = lptpdf::ParseOptions(test.line);
    EXPECT_EQ(options.serve, test.serve);
    EXPECT_EQ(options.input, test.input);
    EXPECT_EQ(options.output, test.output);
    EXPECT_EQ(options.queue, test.queue);
    EXPECT_EQ(options.folder, test.folder);
    EXPECT_EQ(options.quiet_ms, test.quiet_ms);
  }
  EXPECT_STREQ(lptpdf::ParseOptions({"--paper", "A4"}).paper->name, "A4");
  // No paper is filled in when none is asked for, so the caller can tell a choice from a default.
  EXPECT_FALSE(lptpdf::ParseOptions({}).paper);
}

TEST(OptionsTest, PagesAreFittedToThePrintableAreaForAPrintQueueUnlessToldOtherwise) {
  struct Case {
    std::vector<std::string> line;
    bool fitted;
  };
  // Without a fit option, pages are fitted only when serving without a folder, whether or not a
  // printer is named. An explicit --fit or --no-fit overrides that.
  const Case cases[] = {
      {{"--serve"}, true},
      {{"--serve", "--printer", "Office"}, true},
      {{"--serve", "--no-fit"}, false},
      {{"--serve", "--to", "pdfs"}, false},
      {{"--serve", "--to", "pdfs", "--fit"}, true},
      {{}, false},
      {{"--fit", "LPT1"}, true},
      {{"--fit", "--no-fit"}, false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(lptpdf::FitsPrintableArea(lptpdf::ParseOptions(test.line)), test.fitted) << test.line.size();
  }
}

TEST(OptionsTest, LinesThatCannotBeUsed) {
  // The reasons in turn: an unknown paper, a missing value, an output file or standard stream
  // while serving, a queue or folder without --serve, both destinations at once, a quiet time of
  // zero or no number, an unknown option, and a second input.
  const std::vector<std::vector<std::string>> wrong = {
      {"--paper", "legal"},
      {"--paper"},
      {"--serve", "-o", "x.pdf"},
      {"--serve", "-"},
      {"--printer", "Q"},
      {"--to", "pdfs"},
      {"--serve", "--printer", "Q", "--to", "pdfs"},
      {"--quiet", "0"},
      {"--quiet", "soon"},
      {"--bogus"},
      {"LPT1", "LPT2"},
  };
  for (const auto& line : wrong) {
    // The message reads the first word, so a line in this list must not be empty.
    EXPECT_THROW(lptpdf::ParseOptions(line), std::invalid_argument) << line[0] << " " << line.size();
  }
}

}  // namespace
