// The pages of the listing's PDF carry no transparency group, which print queues take
// for a page to be printed as a picture; the group is blanked where it stood, so that
// the document's cross-references keep pointing at their objects.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lptpdf/render_jobs.h"
#include "printer/core/job_cutter.h"
#include "printer/pdf/opaque_pages.h"
#include "printer/pdf/page_layout.h"
#include "tests/printer/typesetting.h"
#include "tests/support/listing_bytes.h"

namespace printer_test {
namespace {

// A document of `objects` (each "<< ... >>"), numbered from 1, with its table.
std::string DocumentOf(const std::vector<std::string>& objects) {
  // Builds small PDFs in memory, lets BlankPageGroups change them in place and compares every byte
  // with what is expected. DocumentOf writes a cross-reference table that fits its objects, so the
  // tests can break it on purpose or leave a page out of it. The last test takes a rendered
  // listing instead, looks for groups in its pages and follows its table with ExpectTableTrue.
  std::string pdf = "%PDF-1.5\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so that it points at the object's number. The first is
    // 9, the length of the header line.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  // The count is one more than the objects, for the free entry 0: two objects give "0 3".
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[32];
    // An entry is 20 bytes long, the fixed width that PDF asks for; the space before the line
    // break is part of it.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " >>\nstartxref\n" + std::to_string(table) +
         "\n%%EOF\n";
  return pdf;
}

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

TEST(OpaquePagesTest, OnlyTheGroupOfAPageListedInTheTableIsBlanked) {
  const std::string group = "/Group << /Type /Group /S /Transparency /I true /CS /DeviceRGB >>";
  const std::string nested = "/Group << /S /Transparency /Extra << /A 1 >> >>";
  struct Case {
    const char* name;
    std::string object;
    std::string expected;  // the object afterwards
    int blanked;
  };
  const std::vector<Case> cases = {
      {"a page's group", "<< /Type /Page % 1\n   /Parent 9 0 R\n   " + group + "\n   /Resources 3 0 R\n>>",
       "<< /Type /Page % 1\n   /Parent 9 0 R\n   " + Blanks(group.size()) + "\n   /Resources 3 0 R\n>>", 1},
      {"a group of dictionaries within", "<< /Type /Page " + nested + " /Contents 4 0 R >>",
       "<< /Type /Page " + Blanks(nested.size()) + " /Contents 4 0 R >>", 1},
      {"a group over lines", "<< /Type /Page\n /Group <<\n /S /Transparency\n >>\n>>",
       "<< /Type /Page\n" + Blanks(10) + "\n" + Blanks(17) + "\n" + Blanks(3) + "\n>>", 1},
      {"a form's group", "<< /Type /XObject /Subtype /Form " + group + " >>",
       "<< /Type /XObject /Subtype /Form " + group + " >>", 0},
      {"the page tree", "<< /Type /Pages /Kids [ ] " + group + " >>", "<< /Type /Pages /Kids [ ] " + group + " >>", 0},
      {"a page with no group", "<< /Type /Page /Contents 4 0 R >>", "<< /Type /Page /Contents 4 0 R >>", 0},
      {"a group that never ends", "<< /Type /Page /Group << /S /Transparency ",
       "<< /Type /Page /Group << /S /Transparency ", 0},
  };
  for (const Case& c : cases) {
    std::string pdf = DocumentOf({"<< /Length 0 >>", c.object});
    const std::string before = pdf;
    EXPECT_EQ(printer::BlankPageGroups(pdf), c.blanked) << c.name;
    // Equal lengths give equal offsets, so this comparison covers the table and the trailer as
    // well.
    EXPECT_EQ(pdf, DocumentOf({"<< /Length 0 >>", c.expected})) << c.name;
    EXPECT_EQ(pdf.size(), before.size()) << c.name;
  }
}

TEST(OpaquePagesTest, APageNotInTheTableOrADocumentWithoutOneIsLeftAsItIs) {
  const std::string page = "<< /Type /Page /Group << /S /Transparency >> >>";
  // The page stands behind the end of the document, and the table still lists object 1 only.
  std::string unlisted = DocumentOf({"<< /Length 0 >>"}) + "2 0 obj\n" + page + "\nendobj\n";
  const std::string unlisted_before = unlisted;
  EXPECT_EQ(printer::BlankPageGroups(unlisted), 0);
  EXPECT_EQ(unlisted, unlisted_before);

  std::string no_table = "%PDF-1.5\n1 0 obj\n" + page + "\nendobj\n%%EOF\n";
  const std::string no_table_before = no_table;
  EXPECT_EQ(printer::BlankPageGroups(no_table), 0);
  EXPECT_EQ(no_table, no_table_before);

  std::string wrong_table = DocumentOf({page});
  // The 10 steps over "startxref\n" to the first digit. The table is at 72 here, so the number
  // becomes 12, which lies within the first object's header.
  wrong_table.replace(wrong_table.rfind("startxref\n") + 10, 1, "1");  // points at no table
  const std::string wrong_before = wrong_table;
  EXPECT_EQ(printer::BlankPageGroups(wrong_table), 0);
  EXPECT_EQ(wrong_table, wrong_before);
}

// Each entry "offset 00000 n" of the table points at "number 0 obj".
void ExpectTableTrue(const std::string& pdf) {
  // stoul stops at the line break behind the number.
  const std::size_t table = std::stoul(pdf.substr(pdf.rfind("startxref") + 10));
  ASSERT_EQ(pdf.substr(table, 5), "xref\n");
  std::istringstream in(pdf.substr(table + 5));
  int first = 0;
  int count = 0;
  in >> first >> count;
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_GT(count, 3);
  in.ignore(2, '\n');
  for (int number = first; number < first + count; ++number) {
    std::string offset, generation, kind;
    in >> offset >> generation >> kind;
    // Free entries, such as entry 0, point at no object.
    if (kind != "n") continue;
    const std::string header = std::to_string(number) + " 0 obj";
    EXPECT_EQ(pdf.substr(std::stoul(offset), header.size()), header) << "object " << number;
  }
}

TEST(OpaquePagesTest, EveryPageOfAListingHasNoGroupAndTheTableStillPointsAtEachObject) {
  for (const printer::PageLayout& layout :
       {printer::AsPrinted(printer::kLetter), printer::FittedToPrintableArea(printer::kA4)}) {
    std::ostringstream out;
    printer::PrinterState state;
    const TestTypesetting typesetting(layout);
    const auto summary =
        lptpdf::RenderJobs(printer::CutJobs(test_support::ListingBytes('E', 20)), state, typesetting.get(), out);
    const std::string pdf = out.str();
    ASSERT_EQ(summary.pages, 4);
    std::size_t pages = 0;
    // The space after /Page keeps the page tree's /Pages out of the count.
    for (std::size_t at = pdf.find("<< /Type /Page "); at != std::string::npos;
         at = pdf.find("<< /Type /Page ", at + 1)) {
      ++pages;
      const std::string object = pdf.substr(at, pdf.find("endobj", at) - at);
      EXPECT_EQ(object.find("/Group"), std::string::npos) << object;
      // The page must keep its contents: blanking too much would also remove the group.
      EXPECT_NE(object.find("/Contents"), std::string::npos) << object;
    }
    EXPECT_EQ(pages, 4U);
    // Looks at the whole file, so a group outside the page objects would show too.
    EXPECT_EQ(pdf.find("/Transparency"), std::string::npos);
    ExpectTableTrue(pdf);
  }
}

}  // namespace
}  // namespace printer_test
