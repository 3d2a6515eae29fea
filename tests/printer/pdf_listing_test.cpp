// The course listing printed into a PDF and read back: its pages, its lines in their
// columns, its pitch measured from the text's positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lptpdf/render_jobs.h"
#include "pc/cp437.h"
#include "printer/core/job_cutter.h"
#include "printer/pdf/page_layout.h"
#include "printer/pdf/pdf_renderer.h"
#include "tests/printer/pdf_reading.h"
#include "tests/printer/typesetting.h"
#include "tests/support/listing_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/sample_club/club_settings.h"

namespace printer_test {
namespace {

using test_support::ListingBytes;

// Two lines before the first course (the type codes' line and the heading), ten a course.
constexpr int LinesOfListing(int courses) { return 2 + 10 * courses; }
// Eleven inches at six lines an inch.
constexpr int kLinesPerPage = 66;

// Each call prints from a fresh state, so no style or pitch carries over from an earlier
// rendering. An existing file of the same name is overwritten: a test that renders twice into one
// folder must read the first PDF before the second call, or give another name.
std::string RenderLaidOut(const std::string& bytes, const printer::PageLayout& layout,
                          const test_support::TempFolder& folder, const std::string& name = "listing.pdf") {
  std::string path = folder.PathOf(name);
  // The stream is closed when it goes out of scope at the return, so the PDF is whole on disk
  // before a caller opens the path.
  std::ofstream out(path, std::ios::binary);
  printer::PrinterState state;
  const TestTypesetting typesetting(layout);
  lptpdf::RenderJobs(printer::CutJobs(bytes), state, typesetting.get(), out);
  return path;
}

// As the printer printed it, full size from the sheet's top edge.
std::string Render(const std::string& bytes, const printer::Paper& paper, const test_support::TempFolder& folder,
                   const std::string& name = "listing.pdf") {
  return RenderLaidOut(bytes, printer::AsPrinted(paper), folder, name);
}

// The line ends are dropped, and a final one adds no empty line: "a\nb\n" gives two lines, an
// empty text none. A form feed is no line end here and stays in the line it stands in.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Matches the whole word, not a part of it. The result points into the caller's vector, so that
// vector must be a named one that outlives the pointer; it is null when no word matches, which
// callers assert before they read through it.
const Word* FirstWord(const std::vector<Word>& words, const std::string& text) {
  const auto found = std::find_if(words.begin(), words.end(), [&](const Word& word) { return word.text == text; });
  return found == words.end() ? nullptr : &*found;
}

// The left edge of a print column on the sheet, in points.
double ColumnEdge(int column, int pitch) { return printer::kLeftMargin + (column - 1) * 72.0 / pitch; }

TEST(PdfListingTest, OneHundredTwentyCoursesFillTheirPagesOnEitherPaper) {
  test_support::TempFolder folder;
  const int courses = 120;
  for (const printer::Paper& paper : {printer::kLetter, printer::kA4}) {
    const PdfInfo info = ReadPdfInfo(Render(ListingBytes('E', courses), paper, folder));
    // Rounded up to whole pages: 120 courses make 1202 lines, and (1202 + 65) / 66 gives 19, the
    // last page partly filled. Both papers must come to the same count.
    EXPECT_EQ(info.pages, (LinesOfListing(courses) + kLinesPerPage - 1) / kLinesPerPage) << paper.name;
    EXPECT_NEAR(info.width, paper.width, 0.01) << paper.name;
    EXPECT_NEAR(info.height, paper.height, 0.01) << paper.name;
  }
}

TEST(PdfListingTest, TheHeadingAndTheBlocksComeBackAsTextInTheirColumns) {
  test_support::TempFolder folder;
  const auto settings = sample_club::DefaultClubSettings();
  const auto lines = LinesOf(LayoutText(Render(ListingBytes('E', 3), printer::kLetter, folder)));
  ASSERT_FALSE(lines.empty());
  // The text starts at the heading's first character, column 2.
  const std::string& heading = lines[0];
  EXPECT_EQ(heading.find(settings.ProgramTitle), 0u) << heading;
  // Offset 0 of the line is column 2, so column 40 is offset 38.
  EXPECT_EQ(heading.find(settings.HomeLocation), 40u - 2u) << heading;

  std::vector<std::string> names;
  for (const std::string& line : lines) {
    const auto label = line.find("Name     : ");
    if (label == std::string::npos) continue;
    EXPECT_NE(line.find("Course I.D. :"), std::string::npos) << line;
    // The label is 11 characters long, and everything after it is taken as the name; further text
    // on the line would make the comparison below fail.
    names.push_back(line.substr(label + 11));
  }
  EXPECT_EQ(names, (std::vector<std::string>{test_support::ListedCourseName(1), test_support::ListedCourseName(2),
                                             test_support::ListedCourseName(3)}));
  const std::string text = LayoutText(Render(ListingBytes('E', 1), printer::kLetter, folder, "one.pdf"));
  for (const char* piece : {"RED / 1", "Crs Rtg: 68.8", "GOLD / 6:Crs Rtg: 74.6", "Origin Date :", "04-11-1991",
                            "Current Date    : 12-23-2026"}) {
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in\n" << text;
  }
}

TEST(PdfListingTest, EachCharacterStandsInItsColumnAtThePitchOfTheType) {
  test_support::TempFolder folder;
  struct Type {
    char mode;
    int pitch;
  };
  for (const Type& type : {Type{'E', 12}, Type{'C', 17}}) {
    const auto words = Words(Render(ListingBytes(type.mode, 2), printer::kLetter, folder));
    // Seventy signs without a blank between them come back as one word, long enough to measure the
    // pitch closely.
    const Word* rule = FirstWord(words, std::string(70, '='));
    const Word* title = FirstWord(words, "TEEWISE");
    const Word* name = FirstWord(words, "Name");
    ASSERT_TRUE(rule && title && name) << type.mode;
    EXPECT_NEAR(PitchOf(*rule), type.pitch, 0.005) << type.mode;
    // Three columns in from the left margin: 18 points at pitch 12, about 12.7 at pitch 17.
    EXPECT_NEAR(rule->x_min, ColumnEdge(4, type.pitch), 0.01) << type.mode;
    // " The TEEWISE" from tab 2; " Name" from tab 30.
    EXPECT_NEAR(title->x_min, ColumnEdge(6, type.pitch), 0.01) << type.mode;
    EXPECT_NEAR(name->x_min, ColumnEdge(31, type.pitch), 0.01) << type.mode;
    // Lines a sixth of an inch apart: the heading on line 2, the first rule on line 5.
    EXPECT_NEAR(rule->y_min - title->y_min, 3 * 12.0, 0.01) << type.mode;
  }
}

TEST(PdfListingTest, EveryCodePage437CharacterComesBackAsItsGlyph) {
  test_support::TempFolder folder;
  // A line for every 32 bytes from "!" on; DEL is a control byte, 255 a blank.
  std::string bytes;
  std::vector<std::string> expected;
  // Seven lines, starting at 0x21, 0x41 and so on to 0xE1. The inner bound cuts the last one at
  // 0xFE, and the line with 0x7F is one character short. The counters are int, so they can pass
  // 0xFF without wrapping round.
  for (int first = 0x21; first < 0xFF; first += 32) {
    std::string line;
    for (int byte = first; byte < std::min(first + 32, 0xFF); ++byte) {
      if (byte == 0x7F) continue;
      bytes += static_cast<char>(byte);
      // The printer gets the single byte, while the text read back is compared as UTF-8.
      line += pc::kCp437Utf8[static_cast<std::size_t>(byte)];
    }
    bytes += "\r\n";
    expected.push_back(line);
  }
  auto lines = LinesOf(LayoutText(Render(bytes, printer::kLetter, folder)));
  // Drops what the text holds after the printed lines, such as the form feed that ends a page. The
  // minimum keeps a short result short, so that missing lines show as missing and not as empty
  // ones.
  lines.resize(std::min(lines.size(), expected.size()));
  EXPECT_EQ(lines, expected);
}

TEST(PdfListingTest, BoldItalicAndUnderlinedTextIsStillText) {
  test_support::TempFolder folder;
  // The literal is split after an escape wherever a hex digit follows, since \x1b would otherwise
  // take in the E and B of "EBOLD" as further digits. Before a minus sign no split is needed.
  const std::string bytes =
      "\x1b"
      "EBOLD\x1b"
      "F \x1b"
      "4ITALIC\x1b"
      "5 \x1b-1UNDER\x1b-0\r\n";
  const std::string text = LayoutText(Render(bytes, printer::kLetter, folder));
  EXPECT_EQ(text.substr(0, text.find('\n')), "BOLD ITALIC UNDER");
  // The path is built again because Render's result went straight into LayoutText; the name must
  // match Render's default.
  const std::string fonts = CommandOutput("pdffonts '" + folder.PathOf("listing.pdf") + "'");
  EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
}

TEST(PdfListingTest, EveryListingOfACollectedFileStartsOnASheetOfItsOwn) {
  test_support::TempFolder folder;
  // Two one-course listings of 12 lines each would fit on one page together, so the second page
  // can only come from the cut between the jobs.
  const std::string path = Render(ListingBytes('E', 1) + ListingBytes('C', 1), printer::kLetter, folder);
  EXPECT_EQ(ReadPdfInfo(path).pages, 2);
  const auto words = Words(path);
  std::vector<std::pair<int, double>> rules;
  for (const Word& word : words) {
    if (word.text == std::string(70, '=')) rules.emplace_back(word.page, PitchOf(word));
  }
  // The indexes below count on two rules to a listing: 0 is the first listing's first rule, 2 the
  // second's.
  ASSERT_EQ(rules.size(), 4u);
  EXPECT_EQ(rules[0].first, 1);
  EXPECT_NEAR(rules[0].second, 12, 0.005);
  EXPECT_EQ(rules[2].first, 2);
  EXPECT_NEAR(rules[2].second, 17, 0.005);
}

}  // namespace
}  // namespace printer_test

namespace printer_test {
namespace {

TEST(PdfListingTest, FittedPagesHoldAllTheirLinesInsideThePrintableAreaAtThePitchScaled) {
  test_support::TempFolder folder;
  for (const printer::Paper& paper : {printer::kLetter, printer::kA4}) {
    // Seven courses make 72 lines, so six run over onto the second page.
    const printer::PageLayout layout = printer::FittedToPrintableArea(paper);
    // Seven courses: the seventh's identifier stands on the 66th line, the page's last.
    const std::string path = RenderLaidOut(ListingBytes('E', 7), layout, folder);
    const PdfInfo info = ReadPdfInfo(path);
    EXPECT_EQ(info.pages, 2) << paper.name;
    EXPECT_NEAR(info.width, paper.width, 0.01) << paper.name;
    EXPECT_NEAR(info.height, paper.height, 0.01) << paper.name;
    const auto words = Words(path);
    const Word* title = FirstWord(words, "TEEWISE");
    const Word* rule = FirstWord(words, std::string(70, '='));
    const Word* last = FirstWord(words, "0007");
    ASSERT_TRUE(title && rule && last) << paper.name;
    // Shrinking the page narrows the characters, so more go to the inch: on Letter 12 / (10.5 /
    // 11) is about 12.57.
    EXPECT_NEAR(PitchOf(*rule), 12 / layout.scale, 0.01) << paper.name;
    EXPECT_NEAR(rule->x_min, printer::kPrintableMargin + (4 - 1) * 72.0 / 12 * layout.scale, 0.01) << paper.name;
    EXPECT_EQ(last->page, 1) << paper.name;
    EXPECT_NEAR(last->y_min - title->y_min, (66 - 2) * 12.0 * layout.scale, 0.01) << paper.name;
    // Every word inside the margins; a word's box is the face's full height, which rises
    // under a point above the top of its line.
    constexpr double kBoxAboveLine = 1.0;
    for (const Word& word : words) {
      EXPECT_GE(word.y_min, printer::kPrintableMargin - kBoxAboveLine) << paper.name << " " << word.text;
      // Only the top edge gets the allowance; the other three are held exactly.
      EXPECT_LE(word.y_max, paper.height - printer::kPrintableMargin) << paper.name << " " << word.text;
      EXPECT_GE(word.x_min, printer::kPrintableMargin) << paper.name << " " << word.text;
      EXPECT_LE(word.x_max, paper.width - printer::kPrintableMargin) << paper.name << " " << word.text;
    }
  }
}

// The fonts of a PDF as pdffonts lists them: the name without its subset tag, and
// whether the font is embedded.
std::vector<std::pair<std::string, std::string>> FontsOf(const std::string& path) {
  const auto lines = LinesOf(CommandOutput("pdffonts '" + path + "'"));
  std::vector<std::pair<std::string, std::string>> fonts;
  // The first two lines are the column headings and the dashes under them, so fonts start at index
  // 2.
  if (lines.size() < 2) return fonts;
  // The column's place is taken from the heading, as the fields before it can hold blanks of their
  // own.
  const std::size_t embedded = lines[0].find("emb");
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string name = lines[i].substr(0, lines[i].find(' '));
    // Without a plus sign find gives npos, and npos + 1 wraps to 0, so an untagged name is kept
    // whole.
    fonts.emplace_back(name.substr(name.find('+') + 1), lines[i].substr(embedded, 3));
  }
  // Sorted so that the comparison does not hang on the order in which the PDF lists its fonts.
  std::sort(fonts.begin(), fonts.end());
  return fonts;
}

TEST(PdfListingTest, TheListingIsSetInDejaVuSansMonoEmbeddedWhateverOtherFontsTheMachineHas) {
  test_support::TempFolder folder;
  // One line brings in the other three faces: bold on, then italic added to it, then bold off with
  // italic still on. The listing itself supplies the regular face.
  const std::string bytes = ListingBytes('E', 1) +
                            "\x1b"
                            "EBOLD\x1b"
                            "4BOTH\x1b"
                            "FITALIC\r\n";
  // The whole list is compared, so a substitute or an extra font fails the test as surely as a
  // missing one.
  EXPECT_EQ(FontsOf(Render(bytes, printer::kLetter, folder)),
            (std::vector<std::pair<std::string, std::string>>{{"DejaVuSansMono", "yes"},
                                                              {"DejaVuSansMono-Bold", "yes"},
                                                              {"DejaVuSansMono-BoldOblique", "yes"},
                                                              {"DejaVuSansMono-Oblique", "yes"}}));
}

}  // namespace
}  // namespace printer_test
