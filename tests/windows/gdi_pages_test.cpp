// The listing drawn with GDI, read back from enhanced metafiles (a page a metafile)
// record by record: every run of the page model at its place in the page model's own
// units, each character advancing by its width at 12 or 17 to the inch, lines 1/6 inch
// apart, a new page after 66 lines, and the units mapped onto the printer's dots from
// the sheet's edge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/cp437.h"
#include "printer/core/escp_interpreter.h"
#include "printer/gdi/gdi_pages.h"
#include "tests/support/listing_bytes.h"
#include "tests/windows/metafile_records.h"

namespace {

using platform::windows::SheetGeometry;
using printer::kBaseLine;
using printer::kColumnUnitsPerInch;
using printer::kLeftMarginUnits;
using printer::kLineUnitsPerInch;
using windows_test::DrawnText;
using windows_test::MetafilePage;

// A Letter sheet of a printer of 600 dots an inch whose printable area begins a little
// in from the sheet's edges.
constexpr SheetGeometry kSheet{600, 600, 25, 30, 11 * 600};
constexpr long kLinePitch = kLineUnitsPerInch / 6;

// Every page drawn into a metafile of its own.
class MetafileSheets : public platform::windows::Sheets {
 public:
  MetafileSheets() = default;
  ~MetafileSheets() override {
    for (HENHMETAFILE page : pages_) DeleteEnhMetaFile(page);
  }
  MetafileSheets(const MetafileSheets&) = delete;
  MetafileSheets& operator=(const MetafileSheets&) = delete;

  HDC Begin() override {
    dc_ = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    if (dc_ == nullptr) throw std::runtime_error("no metafile");
    return dc_;
  }
  void End() override { pages_.push_back(CloseEnhMetaFile(dc_)); }

  std::vector<MetafilePage> Read() const {
    std::vector<MetafilePage> read;
    for (HENHMETAFILE page : pages_) read.push_back(windows_test::ReadMetafile(page));
    return read;
  }

 private:
  HDC dc_ = nullptr;
  std::vector<HENHMETAFILE> pages_;
};

std::vector<MetafilePage> Printed(const std::string& bytes) {
  MetafileSheets sheets;
  const int pages = printer::PrintPages(bytes, kSheet, sheets);
  std::vector<MetafilePage> read = sheets.Read();
  EXPECT_EQ(static_cast<std::size_t>(pages), read.size());
  return read;
}

// The page model's pages of the same bytes, as the interpreter lays them out.
std::vector<printer::Page> ModelPages(const std::string& bytes) {
  std::vector<printer::Page> pages;
  printer::PrinterState state;
  printer::PrintJob(bytes, state, printer::SheetLength(kSheet),
                    [&](printer::Page&& page) { pages.push_back(std::move(page)); });
  return pages;
}

std::wstring Unicode(const std::string& bytes) {
  std::wstring text;
  for (const char byte : bytes) text += static_cast<wchar_t>(pc::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
  return text;
}

TEST(GdiPagesTest, EveryRunAtItsPlaceAtTheListingsPitchSixLinesToTheInch) {
  struct Case {
    char mode;
    double pitch;
  };
  for (const Case c : {Case{'E', 12.0}, Case{'C', 17.0}}) {
    const std::string bytes = test_support::ListingBytes(c.mode, 3);
    const std::vector<MetafilePage> pages = Printed(bytes);
    ASSERT_EQ(pages.size(), 1u) << c.mode;
    const MetafilePage& page = pages[0];

    // The page model's units are the logical units, from the sheet's top left corner.
    EXPECT_EQ(page.map_mode, MM_ANISOTROPIC);
    EXPECT_EQ(page.window_extent.cx, kColumnUnitsPerInch);
    EXPECT_EQ(page.window_extent.cy, kLineUnitsPerInch);
    EXPECT_EQ(page.viewport_extent.cx, kSheet.dots_x);
    EXPECT_EQ(page.viewport_extent.cy, kSheet.dots_y);
    EXPECT_EQ(page.viewport_origin.x, -kSheet.offset_x);
    EXPECT_EQ(page.viewport_origin.y, -kSheet.offset_y);

    // Each run as the page model has it: its text, its place a quarter inch in, on the
    // base line of its line.
    const std::vector<printer::Page> model = ModelPages(bytes);
    ASSERT_EQ(page.texts.size(), model[0].runs.size()) << c.mode;
    for (std::size_t i = 0; i < page.texts.size(); ++i) {
      const printer::TextRun& run = model[0].runs[i];
      EXPECT_EQ(page.texts[i].text, Unicode(run.text)) << c.mode << i;
      EXPECT_EQ(page.texts[i].x, kLeftMarginUnits + run.x) << c.mode << i;
      EXPECT_EQ(page.texts[i].y, run.y + kBaseLine) << c.mode << i;
    }

    // Every character advances by one character of the pitch: 12.00 or 17.00 an inch.
    for (const auto& text : page.texts) {
      ASSERT_EQ(text.advances.size(), text.text.size());
      for (const int advance : text.advances) {
        EXPECT_DOUBLE_EQ(static_cast<double>(page.window_extent.cx) / advance, c.pitch) << c.mode;
      }
    }
    // The heading on the second line; the first course's rule (after the blanks to its
    // tab stop) on the fifth, its name's line below it: lines a sixth of an inch apart.
    EXPECT_EQ(page.texts[0].y, kLinePitch + kBaseLine);
    EXPECT_EQ(page.texts[1].text, L"   " + std::wstring(70, L'='));
    EXPECT_EQ(page.texts[1].x, kLeftMarginUnits);
    EXPECT_EQ(page.texts[1].y, 4 * kLinePitch + kBaseLine);
    EXPECT_NE(page.texts[2].text.find(L"PALMETTO DUNES COURSE 1"), std::wstring::npos);
    EXPECT_EQ(page.texts[2].y - page.texts[1].y, kLinePitch);

    // One font, narrowed to the pitch.
    ASSERT_EQ(page.fonts.size(), 1u) << c.mode;
    EXPECT_EQ(page.fonts[0].face, L"Courier New");
    EXPECT_EQ(page.fonts[0].height, -printer::kTypeHeight);
    EXPECT_DOUBLE_EQ(static_cast<double>(kColumnUnitsPerInch) / page.fonts[0].width, c.pitch);
  }
}

// Seven courses are 72 lines: the form of 66 lines is ejected after the seventh course's
// name, and the rest of its block begins the second page at its top.
TEST(GdiPagesTest, APageOf66LinesThenTheNextFromItsTop) {
  const std::vector<MetafilePage> pages = Printed(test_support::ListingBytes('E', 7));
  ASSERT_EQ(pages.size(), 2u);
  const DrawnText& last = pages[0].texts.back();
  EXPECT_EQ(last.y, 65 * kLinePitch + kBaseLine);
  EXPECT_NE(last.text.find(L"PALMETTO DUNES COURSE 7"), std::wstring::npos);
  const DrawnText& first = pages[1].texts.front();
  EXPECT_EQ(first.y, kBaseLine);
  EXPECT_NE(first.text.find(L"HILTON HEAD ISLAND, SC"), std::wstring::npos);
  EXPECT_EQ(pages[1].texts.size(), 6u);  // the block's last six lines
  for (const MetafilePage& page : pages) EXPECT_EQ(page.map_mode, MM_ANISOTROPIC);
}

// Bold, italic and underlined type are fonts of their own, narrowed to the pitch as the
// plain one; the PC's characters are drawn as their Unicode glyphs.
TEST(GdiPagesTest, EachTypeStyleIsAFontOfItsOwn) {
  const std::string bytes =
      "\x1b@\x1bMplain \x1b"
      "Ebold \x1b"
      "4italic\x1b"
      "F\x1b"
      "5 \x1b-1under\x1b-0 \xCD\xB0\r\n";
  const std::vector<MetafilePage> pages = Printed(bytes);
  ASSERT_EQ(pages.size(), 1u);
  const MetafilePage& page = pages[0];
  ASSERT_EQ(page.texts.size(), 6u);
  EXPECT_EQ(page.texts[2].text, L"italic");
  EXPECT_EQ(page.texts[5].text, L" \u2550\u2591");
  struct Font {
    long weight;
    bool italic, underline;
  };
  const Font expected[] = {
      {FW_NORMAL, false, false}, {FW_BOLD, false, false}, {FW_BOLD, true, false}, {FW_NORMAL, false, true}};
  ASSERT_EQ(page.fonts.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(page.fonts[i].weight, expected[i].weight) << i;
    EXPECT_EQ(page.fonts[i].italic, expected[i].italic) << i;
    EXPECT_EQ(page.fonts[i].underline, expected[i].underline) << i;
    EXPECT_EQ(page.fonts[i].width, kColumnUnitsPerInch / 12) << i;
  }
}

TEST(GdiPagesTest, AJobWithoutTextBeginsNoSheet) { EXPECT_TRUE(Printed("\x1b@\x1bM\r\n").empty()); }

}  // namespace
