// LPTPDF's command line and its choice of paper.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lptpdf/options.h"
#include "lptpdf/paper_choice.h"

namespace {

// Feeds tables of locales, queue options and command lines to LPTPDF's functions and compares the
// results; no printer or queue is asked. The paper tests follow the choice in its stages: a locale
// or a media name gives a paper, the queue's options give a media name, and ChoosePaper weighs
// these against the paper named by option. The option tests parse whole lines with ParseOptions,
// whose result FitsPrintableArea then judges.
TEST(PaperChoiceTest, TheLocalesTerritoryChoosesThePaper) {
  struct Case {
    const char* locale;
    const char* paper;
  };
  // The territory decides, not the language: fr_CA gets Letter through CA. An encoding or a
  // modifier behind it does not count, so en_PH@euro is read as PH. A locale without a territory,
  // such as C.UTF-8, gets Letter.
  const Case cases[] = {
      {"", "Letter"},        {"C", "Letter"},           {"POSIX", "Letter"},
      {"C.UTF-8", "Letter"}, {"en_US.UTF-8", "Letter"}, {"fr_CA.UTF-8", "Letter"},
      {"es_MX", "Letter"},   {"en_PH@euro", "Letter"},  {"en_GB.UTF-8", "A4"},
      {"de_DE@euro", "A4"},  {"en_AU", "A4"},           {"pt_BR.ISO-8859-1", "A4"},
  };
  for (const Case& test : cases) EXPECT_STREQ(lptpdf::PaperOfLocale(test.locale).name, test.paper) << test.locale;
  EXPECT_STREQ(lptpdf::PaperNamed("A4")->name, "A4");
  // The case of the name does not matter, and the result carries the paper's own spelling.
  EXPECT_STREQ(lptpdf::PaperNamed("letter")->name, "Letter");
  EXPECT_FALSE(lptpdf::PaperNamed("legal"));
}

TEST(PaperChoiceTest, TheQueuesDefaultPaperAsLpoptionsNamesIt) {
  // The star marks a default. Only the one on the PageSize line may count: *Gray belongs to
  // another option, and A4 is neither the first nor the last size listed.
  const std::string driver =
      "ColorModel/Color Mode: *Gray RGB\nPageSize/Page Size: Custom.WIDTHxHEIGHT 11x14 *A4 A5 Letter\n";
  struct Case {
    const char* options;
    std::string driver_options;
    std::optional<std::string> media;
  };
  // The order is media, then PageSize, then the driver's starred size. The name comes back as it
  // was written: the first row gives iso_a4_210x297mm, not the driver's A4. An empty `media= `
  // counts as not set, and with no starred size either there is no name at all.
  const Case cases[] = {
      {"copies=1 media=iso_a4_210x297mm number-up=1", driver, "iso_a4_210x297mm"},
      {"copies=1 PageSize=Letter", driver, "Letter"},
      {"copies=1 media=na_letter_8.5x11in PageSize=A4", "", "na_letter_8.5x11in"},
      {"copies=1 device-uri=cups-pdf:/", driver, "A4"},
      {"", "PageSize/Page Size: *Letter A4\n", "Letter"},
      {"copies=1 media= ", "ColorModel/Color Mode: *Gray\nPageSize/Page Size: Letter A4\n", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(lptpdf::QueueMediaName(test.options, test.driver_options), test.media) << test.options;
  }
  struct Name {
    const char* name;
    const char* paper;  // "none": none LPTPDF prints on
  };
  // Short names and the long media names lead to the same two papers; case and an ending such as
  // .Borderless are ignored.
  const Name names[] = {{"A4", "A4"},
                        {"a4.Borderless", "A4"},
                        {"iso_a4_210x297mm", "A4"},
                        {"Letter", "Letter"},
                        {"na_letter_8.5x11in", "Letter"},
                        {"Legal", "none"},
                        {"iso_a5_148x210mm", "none"}};
  for (const Name& test : names) {
    const auto paper = lptpdf::PaperOfMediaName(test.name);
    EXPECT_STREQ(paper ? paper->name : "none", test.paper) << test.name;
  }
}

TEST(PaperChoiceTest, PaperOptionThenTheQueueThenTheLocaleEachNamedInTheLog) {
  struct Case {
    std::optional<printer::Paper> named;
    std::optional<std::string> media;
    std::string queue, locale;
    const char* paper;
    std::string source;
  };
  // Each row leaves a later source in place that would give another paper or another text, so a
  // wrong order shows. An empty queue name stands for the default printer. A queue's Legal does
  // not end the search: the locale decides, and the source text tells both.
  const Case cases[] = {
      {printer::kLetter, "A4", "OFFICE", "en_GB.UTF-8", "Letter", "as --paper names it"},
      {std::nullopt, "iso_a4_210x297mm", "OFFICE", "C.UTF-8", "A4", "the print queue OFFICE's default"},
      {std::nullopt, "Letter", "", "en_GB.UTF-8", "Letter", "the default printer's default"},
      {std::nullopt, "Legal", "OFFICE", "en_GB.UTF-8", "A4",
       "the print queue OFFICE's Legal is no paper LPTPDF prints on: the locale en_GB.UTF-8's"},
      {std::nullopt, std::nullopt, "OFFICE", "C.UTF-8", "Letter", "the locale C.UTF-8 names no country"},
      {std::nullopt, std::nullopt, "", "de_DE", "A4", "the locale de_DE's"},
      {std::nullopt, std::nullopt, "", "", "Letter", "no locale names one"},
  };
  for (const Case& test : cases) {
    const auto choice = lptpdf::ChoosePaper(test.named, test.media, test.queue, test.locale);
    EXPECT_STREQ(choice.paper.name, test.paper) << test.source;
    EXPECT_EQ(choice.source, test.source);
  }
}

TEST(OptionsTest, WhatEachLineAsksFor) {
  struct Case {
    std::vector<std::string> line;
    bool serve;
    std::string input, output, queue, folder;
    int quiet_ms;
  };
  // --quiet is given in seconds and kept in milliseconds: 2.5 becomes 2500, and 5000 holds without
  // it. Input from "-" also sends the output to "-" unless -o names a file. With --serve the
  // output stays empty.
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
  // No paper is filled in by default, since ChoosePaper turns to the queue and the locale only
  // when none was named.
  EXPECT_FALSE(lptpdf::ParseOptions({}).paper);
}

TEST(OptionsTest, PagesAreFittedToThePrintableAreaForAPrintQueueUnlessToldOtherwise) {
  struct Case {
    std::vector<std::string> line;
    bool fitted;
  };
  // Without --fit or --no-fit, pages are fitted only when --serve prints to a queue, not when --to
  // writes into a folder. Either option overrides that, and --no-fit holds when it follows --fit.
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
  // Some lines fail by a value: an unknown paper, a missing one, or a quiet time that is zero or
  // no number. Others fail by combination: --serve takes neither -o nor "-", --printer and --to
  // each need --serve and exclude one another, and there is one input at most.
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
    // The message reads line[0], so every row needs at least one word.
    EXPECT_THROW(lptpdf::ParseOptions(line), std::invalid_argument) << line[0] << " " << line.size();
  }
}

}  // namespace
