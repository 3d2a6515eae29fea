// The spreadsheet's own files read as each spreadsheet saves them: Excel's shared
// strings, rich text runs and namespace prefixes, its strict edition and its 1904
// dates; LibreOffice's inline strings; OpenDocument's spaces, spans, paragraphs and
// repeated rows and cells; a date cell as the course file writes a date. And the files
// MODD writes: text cells as text, numbers with their format, the header frozen.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "data/sheet/ods_reader.h"
#include "data/sheet/ods_writer.h"
#include "data/sheet/workbook_zip.h"
#include "data/sheet/xlsx_reader.h"
#include "data/sheet/xlsx_writer.h"

namespace data_test {
namespace {

using Members = std::map<std::string, std::string>;

// Each cell as "ROW:COLUMN=text", a number as "#text", a date as "@yyyy-mm-dd".
std::vector<std::string> CellsOf(const sheet::SheetIn& in) {
  // Rows are numbered from 1 as in the spreadsheet, columns from 0, so cell C1 is "1:2". Whatever
  // cells the reader hands over are listed in its order; a cell the reader leaves out simply has
  // no line, which is how the tests see that empty cells are dropped.
  std::vector<std::string> cells;
  for (const auto& row : in.rows) {
    for (const auto& cell : row.cells) {
      std::string value = cell.text;
      // The mark keeps the kinds apart: the text "7" and the number 7 would otherwise give the
      // same line, and a reader that mixed them up would pass.
      if (cell.kind == sheet::CellKind::kNumber) value = "#" + cell.text;
      if (cell.kind == sheet::CellKind::kDate) {
        // "@1991-04-10" takes 11 characters and its end mark, so 16 leave room; a wilder year
        // would be cut short by snprintf, not written past the end.
        char date[16];
        std::snprintf(date, sizeof date, "@%04d-%02d-%02d", cell.year, cell.month, cell.day);
        value = date;
      }
      cells.push_back(std::to_string(row.number) + ":" + std::to_string(cell.column) + "=" + value);
    }
  }
  return cells;
}

// The two editions of Office Open XML differ in these namespaces: the first of each pair is the
// usual edition's, the second the strict one's. A workbook must take both from the same edition,
// as Workbook's callers do.
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kStrict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kStrictRelations = "http://purl.oclc.org/ooxml/officeDocument/relationships";

// A workbook of one sheet (and a second, which is never read) as Excel lays it out, in
// the namespaces `main` and `relations` with the prefix `x`.
Members Workbook(const std::string& main, const std::string& relations, const std::string& sheet_data,
                 const std::string& strings, const std::string& workbook_properties = "") {
  // The package's own relationships keep this namespace in both editions, so it is no parameter.
  const std::string package = "http://schemas.openxmlformats.org/package/2006/relationships";
  // The parts are joined so that shortcuts fail. The first sheet is rId7, which stands after rId8
  // among the relationships and has an absolute target where the others are relative, so only
  // following the id from the sheet list finds first.xml. A cell's s counts the cellXfs from 0: 0
  // is plain, 1 the built-in date format 14, 2 a date format of the workbook's own, 3 a number
  // format whose only "d" stands in quotes.
  return {
      {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"_rels/.rels", "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"rId1\" Type=\"" + relations +
                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<x:workbook xmlns:x=\"" + main + "\" xmlns:r=\"" + relations + "\">" + workbook_properties +
                              "<x:sheets><x:sheet name=\"Courses\" sheetId=\"1\" r:id=\"rId7\"/>"
                              "<x:sheet name=\"Other\" sheetId=\"2\" r:id=\"rId8\"/></x:sheets></x:workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"rId8\" Type=\"" + relations +
           "/worksheet\" Target=\"worksheets/other.xml\"/><Relationship Id=\"rId7\" Type=\"" + relations +
           "/worksheet\" Target=\"/xl/worksheets/first.xml\"/><Relationship Id=\"rId2\" Type=\"" + relations +
           "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + relations +
           "/styles\" Target=\"styles.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", "<x:sst xmlns:x=\"" + main + "\">" + strings + "</x:sst>"},
      {"xl/styles.xml",
       "<x:styleSheet xmlns:x=\"" + main +
           "\"><x:numFmts><x:numFmt numFmtId=\"170\" formatCode=\"dd/mm/yyyy;@\"/>"
           "<x:numFmt numFmtId=\"171\" formatCode=\"0.0&quot; d&quot;\"/></x:numFmts><x:cellXfs>"
           "<x:xf numFmtId=\"0\"/><x:xf numFmtId=\"14\"/><x:xf numFmtId=\"170\"/><x:xf numFmtId=\"171\"/>"
           "</x:cellXfs></x:styleSheet>"},
      {"xl/worksheets/first.xml",
       "<x:worksheet xmlns:x=\"" + main + "\"><x:sheetData>" + sheet_data + "</x:sheetData></x:worksheet>"},
      {"xl/worksheets/other.xml", "<x:worksheet xmlns:x=\"" + main +
                                      "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is>"
                                      "<x:t>NOT THIS</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>"},
  };
}

// Cells name these by position from 0. String 1 is in two runs that join to "PINE VALLEY"; its
// phonetic text, PAIN, is no part of the value. String 2 keeps its outer spaces, which a trimming
// reader would lose.
const std::string kExcelStrings =
    "<x:si><x:t>identifier</x:t></x:si><x:si><x:r><x:rPr><x:b/></x:rPr><x:t>PINE </x:t></x:r><x:r><x:t>VALLEY</x:t>"
    "</x:r><x:rPh><x:t>PAIN</x:t></x:rPh></x:si><x:si><x:t xml:space=\"preserve\"> 0042 </x:t></x:si>";

// Row 2 is missing, so row numbers must come from r and not from counting. The second cell of row
// 3 has no reference and takes the place after A3, column 1. D3 is 64.3 as a double is written out
// in full; F3 has a time of day, which the date drops; H3 gives its formula's stored result, not
// the formula; J3 and K3 are empty and give no cell.
const std::string kExcelRows =
    "<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c><x:c r=\"C1\" t=\"s\"><x:v>1</x:v></x:c></x:row>"
    "<x:row r=\"3\"><x:c r=\"A3\" t=\"s\"><x:v>2</x:v></x:c><x:c t=\"inlineStr\"><x:is><x:t>&lt;&amp;&gt;</x:t>"
    "</x:is></x:c><x:c r=\"D3\"><x:v>64.299999999999997</x:v></x:c><x:c r=\"E3\" s=\"1\"><x:v>33338</x:v></x:c>"
    "<x:c r=\"F3\" s=\"2\"><x:v>33338.75</x:v></x:c><x:c r=\"G3\" s=\"3\"><x:v>7</x:v></x:c>"
    "<x:c r=\"H3\" t=\"str\"><x:f>A3&amp;\"\"</x:f><x:v>=1+1</x:v></x:c><x:c r=\"I3\" t=\"b\"><x:v>1</x:v></x:c>"
    "<x:c r=\"J3\"/><x:c r=\"K3\" t=\"inlineStr\"><x:is><x:t></x:t></x:is></x:c><x:c r=\"L3\"><x:v>1E5</x:v></x:c>"
    "</x:row>";

// Day 33338 is 1991-04-10: 1991-01-01 is day 33239, and 99 days later is 10 April. G3 stays the
// number 7 because its format's "d" is quoted text, and 1E5 is told in plain digits. The strict
// edition must give this same list.
const std::vector<std::string> kExcelCells = {"1:0=identifier", "1:2=PINE VALLEY", "3:0= 0042 ",      "3:1=<&>",
                                              "3:3=#64.3",      "3:4=@1991-04-10", "3:5=@1991-04-10", "3:6=#7",
                                              "3:7==1+1",       "3:8=TRUE",        "3:11=#100000"};

struct Read {
  // This becomes part of the test's name, so it holds letters and digits only and differs from the
  // others of its suite.
  const char* name;
  Members files;
  bool ods;
  std::vector<std::string> cells;
};

// GoogleTest finds this by the type's namespace and prints the name for the parameter, where it
// would otherwise dump the whole struct.
void PrintTo(const Read& read, std::ostream* out) { *out << read.name; }

// Ods binds the prefix o to the same namespace as office here, so its elements and attributes use
// different prefixes for one namespace; a reader that compared prefixes would miss the body.
constexpr const char* kOdsSpaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";

Members Ods(const std::string& tables) {
  return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
          {"content.xml", std::string("<o:document-content") + kOdsSpaces +
                              " xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"><o:body><o:spreadsheet>" +
                              tables + "</o:spreadsheet></o:body></o:document-content>"}};
}

std::vector<Read> Reads() {
  // The 1904 system starts 1462 days later, so 31876 there is 33338 here, the same 10 April. The
  // 1900 system counts a 29 February 1900 that never was as day 60; day 59 lies before it and must
  // not be shifted with the later days. In the OpenDocument sheet the header is row 1 and the
  // repeated empty row is 2 and 3, so "0042" lands in row 4. There two empty cells put the next
  // text in column 3, and the covered cell takes column 6, so the repeated "*" fills 7 and 8. The
  // note's text is left out, and the closing million empty rows must give nothing.
  return {
      {"ExcelsSharedStringsRunsPrefixesAndDates", Workbook(kMain, kRelations, kExcelRows, kExcelStrings), false,
       kExcelCells},
      {"ExcelsStrictEdition", Workbook(kStrict, kStrictRelations, kExcelRows, kExcelStrings), false, kExcelCells},
      {"Excels1904Dates",
       Workbook(kMain, kRelations, "<x:row r=\"2\"><x:c r=\"B2\" s=\"1\"><x:v>31876</x:v></x:c></x:row>", "",
                "<x:workbookPr date1904=\"1\"/>"),
       false,
       {"2:1=@1991-04-10"}},
      {"TheDaysOfThe1900SystemBeforeItsMadeUpLeapDay",
       Workbook(kMain, kRelations, "<x:row r=\"1\"><x:c r=\"A1\" s=\"1\"><x:v>59</x:v></x:c></x:row>", ""),
       false,
       {"1:0=@1900-02-28"}},
      {"OpenDocumentsTextsNumbersDatesAndRepeats",
       Ods("<table:table table:name=\"Courses\"><table:table-column table:number-columns-repeated=\"3\"/>"
           "<table:table-header-rows><table:table-row><table:table-cell office:value-type=\"string\"><text:p>"
           "identifier</text:p></table:table-cell></table:table-row></table:table-header-rows>"
           "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"5\"/>"
           "</table:table-row><table:table-row><table:table-cell office:value-type=\"string\"><text:p>0042"
           "</text:p></table:table-cell><table:table-cell table:number-columns-repeated=\"2\"/>"
           "<table:table-cell office:value-type=\"string\"><text:p>THE<text:s text:c=\"2\"/><text:span>OLD"
           "</text:span><text:s/>\"COURSE\"<office:annotation><text:p>A NOTE</text:p></office:annotation></text:p>"
           "<text:p>SECOND LINE</text:p></table:table-cell><table:table-cell office:value-type=\"float\" "
           "office:value=\"64.25\"><text:p>64.3</text:p></table:table-cell><table:table-cell "
           "office:value-type=\"date\" office:date-value=\"1991-04-10T00:00:00\"><text:p>10/04/91</text:p>"
           "</table:table-cell><table:covered-table-cell/><table:table-cell office:value-type=\"string\" "
           "table:number-columns-repeated=\"2\"><text:p>*</text:p></table:table-cell></table:table-row>"
           "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
           "table:number-columns-repeated=\"1024\"/></table:table-row></table:table>"
           "<table:table table:name=\"Other\"><table:table-row><table:table-cell office:value-type=\"string\">"
           "<text:p>NOT THIS</text:p></table:table-cell></table:table-row></table:table>"),
       true,
       {"1:0=identifier", "4:0=0042", "4:3=THE  OLD \"COURSE\"\nSECOND LINE", "4:4=#64.25", "4:5=@1991-04-10", "4:7=*",
        "4:8=*"}},
  };
}

class SheetRead : public ::testing::TestWithParam<Read> {};

TEST_P(SheetRead, GivesTheCellsAsTheSpreadsheetHeldThem) {
  const Read& read = GetParam();
  // Zipped and unzipped first, so that the reader gets the members as they come out of a real
  // archive.
  const Members files = sheet::UnzippedWorkbook(sheet::ZippedWorkbook({read.files.begin(), read.files.end()}));
  // Asserted before reading: a workbook taken for the wrong format would make the comparison below
  // meaningless.
  ASSERT_EQ(read.ods ? sheet::IsOds(files) : sheet::IsXlsx(files), true);
  EXPECT_EQ(CellsOf(read.ods ? sheet::ReadOds(files) : sheet::ReadXlsx(files)), read.cells);
}

INSTANTIATE_TEST_SUITE_P(Files, SheetRead, ::testing::ValuesIn(Reads()),
                         [](const auto& named) { return std::string(named.param.name); });

struct Unreadable {
  const char* name;
  Members files;
  bool ods;
  // The whole message, compared exactly, so a change of wording in a reader must be made here too.
  std::string reason;
};

void PrintTo(const Unreadable& unreadable, std::ostream* out) { *out << unreadable.name; }

std::vector<Unreadable> Unreadables() {
  // Entity b would expand to 80 characters, eight times the ten of a. The refusal expected names
  // the document type itself, so the declaration alone is enough and nothing needs expanding.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>";
  // kExcelStrings holds strings 0 to 2, so index 3 is the first one past the end. In the case of
  // cells out of order, A1 follows B1 in the same row.
  return {
      {"ADocumentTypeWithEntities",
       {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", laughs + "<x>&b;</x>"}},
       true,
       "the spreadsheet's content.xml cannot be read: its XML declares a document type"},
      {"NoSheet", Ods("<table:shapes/>"), true, "the spreadsheet has no sheet"},
      {"AStringTheWorkbookLacks",
       Workbook(kMain, kRelations, "<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>3</x:v></x:c></x:row>", kExcelStrings),
       false, "cell A1 names a string the workbook lacks"},
      {"CellsOutOfOrder",
       Workbook(kMain, kRelations,
                "<x:row r=\"1\"><x:c r=\"B1\"><x:v>1</x:v></x:c><x:c r=\"A1\"><x:v>1</x:v></x:c></x:row>", ""),
       false, "the sheet's cell A1 is out of its place in row 1"},
      {"ANumberThatIsNone",
       Workbook(kMain, kRelations, "<x:row r=\"1\"><x:c r=\"A1\"><x:v>sixty</x:v></x:c></x:row>", ""), false,
       "cell A1 holds sixty, which is no number"},
  };
}

class SheetUnread : public ::testing::TestWithParam<Unreadable> {};

TEST_P(SheetUnread, IsRefusedWithItsCause) {
  const Unreadable& unreadable = GetParam();
  // Outside the try, so a failure of the zip itself is not taken for the reader's refusal.
  const Members files =
      sheet::UnzippedWorkbook(sheet::ZippedWorkbook({unreadable.files.begin(), unreadable.files.end()}));
  try {
    unreadable.ods ? sheet::ReadOds(files) : sheet::ReadXlsx(files);
    // Reached only when the reader accepted the file. An exception of another type is not caught
    // below and fails the test as well.
    ADD_FAILURE() << "read";
  } catch (const sheet::SheetUnreadable& refused) {
    EXPECT_EQ(std::string(refused.what()), unreadable.reason);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, SheetUnread, ::testing::ValuesIn(Unreadables()),
                         [](const auto& named) { return std::string(named.param.name); });

// The sheet both writers are given. The column names become row 1, so the rows pushed here are
// rows 2 and 3 of the file.
sheet::SheetOut Written() {
  sheet::SheetOut out{"Courses", {{"identifier", 6}, {"name", 36}, {"RED", 7}}, {}};
  // "0042" must keep its zeros and "=1+1 & <B>" must stay text, not turn into a formula, with its
  // markup characters escaped. 64.25 is shown to one decimal but must be stored whole.
  out.rows.push_back({{false, "0042", {}}, {false, "=1+1 & <B>", {}}, {true, "64.25", sheet::Shown::kOneDecimal}});
  // The empty text in the middle tests that a gap does not move the 6 out of the third column.
  out.rows.push_back({{false, "7", {}}, {false, "", {}}, {true, "6", sheet::Shown::kWhole}});
  return out;
}

// The piece of the text from one mark through the other, both included, or nothing when the first
// is missing. The second is looked for from the first on, so a row's end tag that stands earlier,
// such as the header row's, is passed over.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const auto start = text.find(from);
  if (start == std::string::npos) return "";
  return text.substr(start, text.find(to, start) - start + to.size());
}

TEST(SheetWritten, AsXlsxHoldsTextCellsNumbersWidthsAndAFrozenHeader) {
  const Members files = sheet::UnzippedWorkbook(sheet::XlsxBytes(Written()));
  const std::string& xml = files.at("xl/worksheets/sheet1.xml");
  // One row is split off and the pane below starts at A2, which keeps the header in view while the
  // rows scroll.
  EXPECT_EQ(
      Between(xml, "<sheetViews>", "</sheetViews>"),
      "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
      "state=\"frozen\"/><selection pane=\"bottomLeft\" activeCell=\"A2\" sqref=\"A2\"/></sheetView></sheetViews>");
  EXPECT_EQ(Between(xml, "<cols>", "</cols>"),
            "<cols><col min=\"1\" max=\"1\" width=\"6.00\" customWidth=\"1\"/><col min=\"2\" max=\"2\" width=\"36.00\" "
            "customWidth=\"1\"/><col min=\"3\" max=\"3\" width=\"7.00\" customWidth=\"1\"/></cols>");
  // The text beginning with "=" is an inline string with no formula element, and its spaces are
  // marked to be kept.
  EXPECT_EQ(Between(xml, "<row r=\"2\">", "</row>"),
            "<row r=\"2\"><c r=\"A2\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">0042</t></is></c>"
            "<c r=\"B2\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">=1+1 &amp; &lt;B&gt;</t></is></c>"
            "<c r=\"C2\" s=\"3\"><v>64.25</v></c></row>");
  // The empty cell is not written at all; C3 carries its own reference and so keeps its column.
  EXPECT_EQ(Between(xml, "<row r=\"3\">", "</row>"),
            "<row r=\"3\"><c r=\"A3\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">7</t></is></c>"
            "<c r=\"C3\" s=\"4\"><v>6</v></c></row>");
  // Style 3 shows one decimal, 4 a whole number, 1 is text ("@").
  EXPECT_NE(files.at("xl/styles.xml").find("<numFmt numFmtId=\"164\" formatCode=\"0.0\"/>"), std::string::npos);
  // Read back, the number is still 64.25: the one-decimal style changes only what is shown. No
  // "3:1" appears, for the empty cell.
  EXPECT_EQ(CellsOf(sheet::ReadXlsx(files)),
            (std::vector<std::string>{"1:0=identifier", "1:1=name", "1:2=RED", "2:0=0042", "2:1==1+1 & <B>",
                                      "2:2=#64.25", "3:0=7", "3:2=#6"}));
}

TEST(SheetWritten, AsOdsHoldsTextCellsNumbersWidthsAndAFrozenHeader) {
  // A zip's first local header has 30 bytes of fixed fields before the member's name, so the name
  // of the first member starts at byte 30.
  const std::string bytes = sheet::OdsBytes(Written());
  // The media type first and whole, where a reader looks for it.
  EXPECT_EQ(bytes.substr(30, 8), "mimetype");
  const Members files = sheet::UnzippedWorkbook(bytes);
  const std::string& content = files.at("content.xml");
  // The second column's style, for the width of 36 in Written.
  EXPECT_EQ(Between(content, "<style:style style:name=\"co2\"", "</style:style>"),
            "<style:style style:name=\"co2\" style:family=\"table-column\"><style:table-column-properties "
            "style:column-width=\"7.660cm\"/></style:style>");
  // The first mark spans the header's end and the next row's start, so the piece is the first data
  // row. Each space of the text is written as its own element, since OpenDocument collapses runs
  // of plain spaces. The number's paragraph also holds 64.25 in full; rounding is left to the
  // "decimal" style.
  EXPECT_EQ(Between(content, "</table:table-header-rows><table:table-row>", "</table:table-row>"),
            "</table:table-header-rows><table:table-row><table:table-cell table:style-name=\"text\" "
            "office:value-type=\"string\"><text:p>0042</text:p></table:table-cell><table:table-cell "
            "table:style-name=\"text\" office:value-type=\"string\"><text:p>=1+1<text:s/>&amp;<text:s/>&lt;B&gt;"
            "</text:p></table:table-cell><table:table-cell table:style-name=\"decimal\" office:value-type=\"float\" "
            "office:value=\"64.25\"><text:p>64.25</text:p></table:table-cell></table:table-row>");
  // One row and no column are split off, the same frozen header as in the xlsx.
  const std::string& settings = files.at("settings.xml");
  EXPECT_NE(settings.find("<config:config-item config:name=\"VerticalSplitMode\" config:type=\"short\">2"
                          "</config:config-item><config:config-item config:name=\"HorizontalSplitPosition\" "
                          "config:type=\"int\">0</config:config-item><config:config-item "
                          "config:name=\"VerticalSplitPosition\" config:type=\"int\">1</config:config-item>"),
            std::string::npos);
  // The same list as for the xlsx: both formats must give back the same cells, here with the
  // spaces restored from their elements and the empty cell still counted for the place of the 6.
  EXPECT_EQ(CellsOf(sheet::ReadOds(files)),
            (std::vector<std::string>{"1:0=identifier", "1:1=name", "1:2=RED", "2:0=0042", "2:1==1+1 & <B>",
                                      "2:2=#64.25", "3:0=7", "3:2=#6"}));
}

}  // namespace
}  // namespace data_test
