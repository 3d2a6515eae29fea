// `MODD import` of the spreadsheet's own files: the export's sheet edited (a rating, a
// date the spreadsheet made a date value of, a cell right of the header) and saved as
// .xlsx or .ods comes back as the CSV would: each change told and written in its own
// record, or every fault told by its sheet row and column and nothing written.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "course/course_program.h"
#include "data/course_table.h"
#include "data/export_sheet.h"
#include "data/sheet/ods_writer.h"
#include "data/sheet/workbook_zip.h"
#include "data/sheet/xlsx_writer.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using Courses = std::vector<course::CourseRecord>;

// The stored values are ones a sheet could easily spoil: an identifier with leading zeros, a
// rating finer than one decimal (64.25 is shown as 64.3) and a name that reads as a formula. Each
// call builds them afresh, so a test may change its copy and still compare with the originals.
Courses Stored() {
  auto first = robustness_test::Course("0042", "OLD FIELD");
  first.Ratings[0] = 64.25f;
  return {first, robustness_test::Course("7", "=1+1")};
}

data::CourseFileContent ContentOf(const Courses& courses) {
  data::CourseFileContent content;
  content.present = true;
  content.records = courses;
  return content;
}

struct SheetEdit {
  const char* name;
  std::function<void(sheet::SheetOut&)> edit;
  int code;
  std::string out;
  std::vector<std::string> err;            // the lines after "MODD: FILE", each
  std::function<void(Courses&)> expected;  // null: the courses as they were
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const SheetEdit& edit, std::ostream* out) { *out << edit.name; }

// Rows count from 0 below the header, which is not among them: row 0 here is sheet row 2 in the
// messages. Both indexes must exist, as neither is checked.
sheet::CellOut& Cell(sheet::SheetOut& out, std::size_t row, std::size_t column) { return out.rows[row][column]; }

std::vector<SheetEdit> Edits() {
  return {
      {"Unedited", [](sheet::SheetOut&) {}, 0, "Nothing to add or change in ITEM.002; nothing written\n", {}, nullptr},
      {"OneRating",
       [](sheet::SheetOut& s) {
         Cell(s, 0, data::kFirstRatingColumn) = {true, "65.1", sheet::Shown::kOneDecimal};
       },
       0,
       "0042: RED 64.3 -> 65.1\nChanged 1 course in ITEM.002, which now holds 2\n",
       {},
       [](Courses& c) { c[0].Ratings[0] = 65.1f; }},
      {"ARatingShownRoundedButHeldWhole",
       [](sheet::SheetOut& s) {
         // The text a spreadsheet shows for the stored 64.25. It must count as unchanged, or a
         // rounded cell would overwrite 64.25 with 64.3.
         Cell(s, 0, data::kFirstRatingColumn) = {true, "64.3", sheet::Shown::kOneDecimal};
       },
       0,
       "Nothing to add or change in ITEM.002; nothing written\n",
       {},
       nullptr},
      {"ANumberTypedOverTheIdentifier",
       [](sheet::SheetOut& s) {
         // A number cell cannot hold leading zeros, so "0042" has become 42. The row is refused
         // rather than added as a new course 42.
         Cell(s, 0, data::kId) = {true, "42", sheet::Shown::kWhole};
       },
       1,
       "",
       {": sheet row 2: column A: the identifier \"42\" is the course file's \"0042\" (OLD FIELD) without its leading "
        "zeros, as a spreadsheet leaves an identifier it takes for a number: to change that course, give its "
        "identifier as \"0042\" (an .xlsx or .ods export keeps it); for a new course 42, import with --new 42",
        ": nothing imported: 1 refused"},
       nullptr},
      {"ARowOfBlanksAlone",
       [](sheet::SheetOut& s) {
         // The row is as wide as the header, with blanks in its name cell. It must be passed over,
         // not refused for want of an identifier.
         s.rows.push_back(std::vector<sheet::CellOut>(data::kColumns.size()));
         s.rows.back()[data::kName].text = "   ";
       },
       0,
       "Nothing to add or change in ITEM.002; nothing written\n",
       {},
       nullptr},
      {"EveryFaultOfTheSheet",
       [](sheet::SheetOut& s) {
         // Two faults in two rows: both must be told, so the import cannot stop at the first. A
         // full row ends at column M, so the stray cell added to the second is the fourteenth,
         // column N.
         Cell(s, 0, data::kFirstRatingColumn) = {true, "99", sheet::Shown::kOneDecimal};
         s.rows[1].push_back({false, "STRAY", {}});
       },
       1,
       "",
       {": sheet row 2: column H: the RED rating \"99\" is outside 64 to 84",
        ": sheet row 3: column N: the cell \"STRAY\" lies right of the header's last column",
        ": nothing imported: 2 refused"},
       nullptr},
  };
}

class EditedSheet : public ::testing::TestWithParam<std::tuple<SheetEdit, bool>> {
 protected:
  EditedSheet() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, robustness_test::CourseFileBytes(Stored()));
  }
  test_support::TempFolder club;
};

TEST_P(EditedSheet, ComesBackAsTheCsvWould) {
  const auto& [edit, ods] = GetParam();
  sheet::SheetOut out = data::CourseSheet(ContentOf(Stored()));
  edit.edit(out);
  const std::string file = ods ? "courses.ods" : "courses.xlsx";
  club.Write(file, ods ? sheet::OdsBytes(out) : sheet::XlsxBytes(out));
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"import", "--update", club.PathOf(file)}), edit.code) << run.err.str();
  EXPECT_EQ(run.out.str(), edit.out);
  std::string err;
  for (const auto& line : edit.err) err += "MODD: " + club.PathOf(file) + line + "\n";
  EXPECT_EQ(run.err.str(), err);
  Courses wanted = Stored();
  // Without an expected change the stored courses must still be there, which for the refused cases
  // shows that nothing was written.
  if (edit.expected) edit.expected(wanted);
  EXPECT_EQ(club.Read(course::kCourseFileName), robustness_test::CourseFileBytes(wanted));
}

// Combine runs each of the six edits twice, with false for .xlsx and true for .ods: twelve tests.
INSTANTIATE_TEST_SUITE_P(Edits, EditedSheet, ::testing::Combine(::testing::ValuesIn(Edits()), ::testing::Bool()),
                         [](const auto& named) {
                           // GoogleTest needs unique test names, and the suffix keeps
                           // OneRatingInXlsx apart from OneRatingInOds.
                           return std::string(std::get<0>(named.param).name) +
                                  (std::get<1>(named.param) ? "InOds" : "InXlsx");
                         });

// Binds the prefixes that the hand-written XML below uses. It begins with a space because it is
// joined straight to the element's name.
constexpr const char* kOdsSpaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";

// The rows go in as raw XML, so they must be well formed already; nothing is escaped here or in
// TextCell.
std::string OdsOf(const std::string& rows) {
  return sheet::ZippedWorkbook({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                {"content.xml", std::string("<office:document-content") + kOdsSpaces +
                                                    "><office:body><office:spreadsheet><table:table>" + rows +
                                                    "</table:table></office:spreadsheet></office:body>"
                                                    "</office:document-content>"}});
}

std::string TextCell(const std::string& text) {
  return "<table:table-cell office:value-type=\"string\"><text:p>" + text + "</text:p></table:table-cell>";
}

// The visible text is a mere "x": the date can be read only from the office:date-value attribute.
std::string DateCell(const std::string& iso) {
  return "<table:table-cell office:value-type=\"date\" office:date-value=\"" + iso +
         "\"><text:p>x</text:p>"
         "</table:table-cell>";
}

// Borrows the folder set up by EditedSheet. TEST_F supplies no parameter, so these tests must not
// call GetParam.
class SheetWithDates : public EditedSheet {};

// A date cell reads as the course file writes dates: the stored one changes nothing,
// another is told and written as mm-dd-yyyy.
TEST_F(SheetWithDates, ReadBackInTheCourseFilesDateForm) {
  const std::string header = "<table:table-row>" + TextCell("identifier") + TextCell("name") + TextCell("location") +
                             TextCell("date") + "</table:table-row>";
  // The repeated cell stands for two empty ones, name and location, which puts the date under the
  // fourth heading. As the expected output shows, empty cells change nothing in an update.
  auto row = [](const char* id, const std::string& date) {
    return "<table:table-row>" + TextCell(id) + "<table:table-cell table:number-columns-repeated=\"2\"/>" + date +
           "</table:table-row>";
  };
  // The first date is the one already stored, so only course 7 is reported. Its value carries a
  // time of day, which must be dropped.
  club.Write("dates.ods",
             OdsOf(header + row("0042", DateCell("2026-12-22")) + row("7", DateCell("1991-04-10T00:00:00"))));
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", "--update", club.PathOf("dates.ods")}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(),
            "7: date \"12-22-2026\" -> \"04-10-1991\"\nChanged 1 course in ITEM.002, which now holds 2\n");
  Courses wanted = Stored();
  course::LSet(wanted[1].RecordDate, course::kDateWidth, "04-10-1991");
  EXPECT_EQ(club.Read(course::kCourseFileName), robustness_test::CourseFileBytes(wanted));
}

TEST_F(SheetWithDates, AZipOfNoWorkbookIsRefused) {
  // The file's name ends in .xlsx but its zip holds only a text file: the contents decide, and not
  // the name.
  club.Write("other.xlsx", sheet::ZippedWorkbook({{"readme.txt", "hello"}}));
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"import", club.PathOf("other.xlsx")}), 1);
  EXPECT_EQ(run.err.str(), "MODD: " + club.PathOf("other.xlsx") +
                               ": the zip is neither an .xlsx workbook nor an .ods spreadsheet\nMODD: " +
                               club.PathOf("other.xlsx") + ": nothing imported: 1 refused\n");
  EXPECT_EQ(club.Read(course::kCourseFileName), robustness_test::CourseFileBytes(Stored()));
}

}  // namespace
}  // namespace data_test
