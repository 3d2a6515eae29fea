// The club's courses out to a spreadsheet and back: an export edited as a secretary
// edits it (a rating corrected, a name with quotes and commas, a new row, blank rows)
// and saved as spreadsheets save CSV (semicolons and decimal commas, a byte order mark,
// tabs, code page 1252) comes back with `import --update` as the edit says, each
// changed course in its own record with every other byte kept; or it is refused with
// its line, column and cause, and the folder is left as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "course/course_program.h"
#include "course/number_text.h"
#include "course/rating_limits.h"
#include "data/csv.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::CourseFileBytes;
using robustness_test::FilesIn;
using robustness_test::SameFiles;

// The expected files are compared byte for byte, so a float off in its last bit would fail.
// Ratings such as 68.8 have no exact binary form, hence the program's own conversion and not a C++
// literal.
float Typed(const char* text) { return course::SinglePrecision(course::NumberValue(text)); }

std::vector<course::CourseRecord> StoredCourses() {
  auto first = robustness_test::Course("1", "AUGUSTA NATIONAL");
  course::LSet(first.CourseLocation, course::kLocationWidth, "AUGUSTA, GEORGIA");
  course::LSet(first.RecordDate, course::kDateWidth, "04-10-1991");
  first.LastCorrection = Typed("68.8");
  // The course file holds its text in a DOS code page, where 0x81 is ü; the import must turn a
  // sheet's É into 0x90 likewise.
  auto second = robustness_test::Course("12", "Z\x81RICH GOLF CLUB", true);
  course::LSet(second.CourseLocation, course::kLocationWidth, "O'NEIL, S.C.");
  second.Ratings.fill(course::kDefaultRating);
  auto third = robustness_test::Course("3.5-", "PINE VALLEY");
  course::LSet(third.CourseLocation, course::kLocationWidth, "CLEMENTON, NJ");
  third.Ratings[3] = Typed("71.3");
  return {first, second, third};
}

// The export as a spreadsheet holds it: rows of cells, the header first.
using Sheet = std::vector<std::vector<std::string>>;

Sheet SheetOf(const std::string& csv) {
  Sheet sheet;
  for (auto& record : data::ParseCsv(csv)) sheet.push_back(record.fields);
  return sheet;
}

// The column must be one of the header's names, and the identifier's first row wins. The reference
// points into the sheet and may not outlive the adding or removing of a row, so callers assign
// through it at once.
std::string& CellOf(Sheet& sheet, const std::string& id, const std::string& column) {
  std::size_t at = 0;
  while (sheet[0][at] != column) ++at;
  for (auto& row : sheet) {
    if (row[0] == id) return row[at];
  }
  // A mistyped identifier ends the test with an exception rather than leaving the sheet unedited.
  throw std::runtime_error("no row " + id);
}

// How a spreadsheet saves the sheet.
struct Saving {
  // The cases fill these by position, so their order must not change: {';', true, false, true} is
  // semicolons, decimal commas, no byte order mark, code page 1252.
  char separator = ',';
  bool decimal_comma = false;
  bool byte_order_mark = false;
  bool cp1252 = false;  // code points below 256 as their byte
  const char* line_end = "\r\n";
};

// Only digits and points: "68.8" qualifies and can get a decimal comma, while dates and the
// identifier "3.5-" have a hyphen and stay as they are.
bool LooksLikeANumber(const std::string& cell) {
  return !cell.empty() && cell.find_first_not_of("0123456789.") == std::string::npos;
}

// The characters of the tests in code page 1252: ASCII, Latin-1 and the bullet.
std::string ToCp1252(const std::string& utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto lead = static_cast<std::uint8_t>(utf8[at]);
    if (lead < 0x80) {
      bytes += utf8[at];
    } else if (utf8.compare(at, 3, "•") == 0) {
      bytes += '\x95';
      // The bullet takes three bytes in UTF-8; the loop's own step passes the third.
      at += 2;
    } else {
      const auto next = static_cast<std::uint8_t>(utf8[++at]);
      // Valid for two-byte characters below 256 only: É is C3 89, and (3 << 6) | 9 gives 0xC9.
      bytes += static_cast<char>(((lead & 0x1F) << 6) | (next & 0x3F));
    }
  }
  return bytes;
}

std::string Saved(const Sheet& sheet, const Saving& saving) {
  std::string text = saving.byte_order_mark ? "\xEF\xBB\xBF" : "";
  for (const auto& row : sheet) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += saving.separator;
      std::string cell = row[i];
      // The comma goes in before the test for quotes, so that a cell holding the separator by then
      // would be quoted.
      if (saving.decimal_comma && LooksLikeANumber(cell)) std::replace(cell.begin(), cell.end(), '.', ',');
      // Only a cell with a quote, a line break or the separator is quoted: "AUGUSTA, GEORGIA"
      // needs quotes in a comma file and goes bare with semicolons.
      if (cell.find_first_of(std::string("\"\r\n") + saving.separator) == std::string::npos) {
        text += cell;
        continue;
      }
      text += '"';
      for (char c : cell) text += c == '"' ? std::string("\"\"") : std::string(1, c);
      text += '"';
    }
    text += saving.line_end;
  }
  // Recoding comes last, over the whole text; separators, quotes and line ends are ASCII and keep
  // their bytes.
  return saving.cp1252 ? ToCp1252(text) : text;
}

using Courses = std::vector<course::CourseRecord>;

// One edit of the export, how it is saved, and one of two outcomes: with expected set the import
// must succeed; with expected null it must fail, and refusal gives its first line.
struct Edit {
  const char* name;
  std::function<void(Sheet&)> edit;
  Saving saving;
  std::vector<std::string> options;        // of the import, before the file
  std::function<void(Courses&)> expected;  // the stored courses as the import leaves them; none when refused
  std::string refusal;                     // the first line after "MODD: FILE:"
};

void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.name; }

void SetRed(Sheet& sheet, const char* id, const char* value) { CellOf(sheet, id, "RED") = value; }

// The thirteen cells match the header; RED is the eighth. The blanks leave the rest to the import,
// and NewCourse holds what it must fill in.
std::vector<std::string> NewRow() {
  return {"40", "HARBOUR TOWN", "HILTON HEAD, SC", "", "", "", "", "69.9", "", "", "", "", ""};
}

course::CourseRecord NewCourse() {
  auto added = robustness_test::Course("40", "HARBOUR TOWN");
  course::LSet(added.CourseLocation, course::kLocationWidth, "HILTON HEAD, SC");
  // The row's date cell is empty, so this date is one the import supplies.
  course::LSet(added.RecordDate, course::kDateWidth, "12-23-2026");
  // Every rating starts at the default, then RED takes the row's figure; the other order would
  // lose it.
  added.Ratings.fill(course::kDefaultRating);
  added.Ratings[0] = Typed("69.9");
  return added;
}

const Saving kSemicolons{';', true};

std::vector<Edit> Edits() {
  auto red_of_first = [](Courses& courses) { courses[0].Ratings[0] = Typed("69.1"); };
  return {
      {"OneRating", [](Sheet& s) { SetRed(s, "1", "69.1"); }, {}, {"--update"}, red_of_first, ""},
      {"ANameWithQuotesAndCommas",
       [](Sheet& s) { CellOf(s, "12", "name") = "THE \"OLD\", NEW COURSE"; },
       {},
       {"--update"},
       [](Courses& c) { course::LSet(c[1].CourseName, course::kNameWidth, "THE \"OLD\", NEW COURSE"); },
       ""},
      {"ANewRow",
       [](Sheet& s) { s.push_back(NewRow()); },
       {},
       {"--update"},
       [](Courses& c) { c.push_back(NewCourse()); },
       ""},
      {"BlankRowsBetweenAndAtTheEnd",
       [](Sheet& s) {
         SetRed(s, "1", "69.1");
         // The blank rows come in three forms: empty cells, cells of spaces, and at the end a
         // single empty cell, which is saved as a bare line end.
         s.insert(s.begin() + 2, std::vector<std::string>(13, ""));
         s.insert(s.begin() + 3, std::vector<std::string>(13, "  "));
         s.push_back(std::vector<std::string>(13, ""));
         s.push_back({""});
       },
       {},
       {"--update"},
       red_of_first,
       ""},
      {"SemicolonsWithDecimalCommas",
       [](Sheet& s) {
         // The save turns the two ratings into 69,1 and 69,9, and the comma in the new row's
         // location needs no quotes.
         SetRed(s, "1", "69.1");
         s.push_back(NewRow());
       },
       kSemicolons,
       {"--update"},
       [](Courses& c) {
         c[0].Ratings[0] = Typed("69.1");
         c.push_back(NewCourse());
       },
       ""},
      {"TabsAndLineFeeds",
       [](Sheet& s) { SetRed(s, "1", "69.1"); },
       {'\t', true, false, false, "\n"},
       {"--update"},
       red_of_first,
       ""},
      {"AByteOrderMark", [](Sheet& s) { SetRed(s, "1", "69.1"); }, {',', false, true}, {"--update"}, red_of_first, ""},
      {"Cp1252WithItsOption",
       [](Sheet& s) { CellOf(s, "3.5-", "location") = "CLÉMENTON, NJ"; },
       {';', true, false, true},
       {"--update", "--encoding", "cp1252"},
       [](Courses& c) { course::LSet(c[2].CourseLocation, course::kLocationWidth, "CL\x90MENTON, NJ"); },
       ""},
      {"Cp1252WithoutItsOption",
       [](Sheet& s) { CellOf(s, "3.5-", "location") = "CLÉMENTON, NJ"; },
       {';', true, false, true},
       {"--update"},
       nullptr,
       "3: column B: the text is not UTF-8; a spreadsheet on Windows saves CSV in code page 1252, which MODD reads "
       "with --encoding cp1252"},
      {"AnEditWithoutUpdate",
       [](Sheet& s) { SetRed(s, "1", "69.1"); },
       {},
       {},
       nullptr,
       "2: column A: the identifier \"1\" is already in the course file; to change that course, import with "
       "--update"},
      {"ARatingOutsideTheLimits",
       [](Sheet& s) { SetRed(s, "1", "85"); },
       kSemicolons,
       {"--update"},
       nullptr,
       "2: column H: the RED rating \"85\" is outside 64 to 84"},
      {"ADecimalCommaInACommaFile",
       [](Sheet& s) { SetRed(s, "1", "69,1"); },
       {},
       {"--update"},
       nullptr,
       "2: column H: the RED rating \"69,1\" is not a number: in a file whose separator is a comma, numbers take a "
       "decimal point"},
      {"ASemicolonRowShort",
       [](Sheet& s) { s[2].pop_back(); },
       kSemicolons,
       {"--update"},
       nullptr,
       "3: column M: the separator looks like a semicolon, as in the header line; the row has 12 fields where the "
       "header has 13"},
      {"AHeartInAName",
       [](Sheet& s) { CellOf(s, "1", "name") = "I ♥ GOLF"; },
       {},
       {"--update"},
       nullptr,
       "2: column B: the name holds \"♥\", a character MODC cannot type and the printer would take for a control "
       "code"},
      {"ABulletInALocationFromCp1252",
       [](Sheet& s) { CellOf(s, "1", "location") = "AUGUSTA • GEORGIA"; },
       {',', false, false, true},
       {"--update", "--encoding", "cp1252"},
       nullptr,
       "2: column C: the location holds \"•\", a character MODC cannot type and the printer would take for a control "
       "code"},
      {"ADeletionMarkTakenOff",
       [](Sheet& s) { CellOf(s, "12", "deletion mark") = ""; },
       {},
       {"--update"},
       nullptr,
       "3: column E: the row takes the deletion mark off, but an update keeps each course's mark: mark and unmark "
       "courses in MODC"},
      {"ADeletionMarkSet",
       [](Sheet& s) { CellOf(s, "1", "deletion mark") = "*"; },
       {},
       {"--update"},
       nullptr,
       "2: column E: the row sets the deletion mark \"*\", but an update keeps each course's mark: mark and unmark "
       "courses in MODC"},
      {"ALastCorrectionChanged",
       [](Sheet& s) { CellOf(s, "1", "last correction") = "70"; },
       {},
       {"--update"},
       nullptr,
       "2: column G: the last correction \"70\" is not the course file's 68.8: an update keeps it as MODC's "
       "correction left it"},
  };
}

class EditedExport : public ::testing::TestWithParam<Edit> {
 protected:
  EditedExport() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, CourseFileBytes(StoredCourses()));
  }
  test_support::TempFolder club;
};

TEST_P(EditedExport, ComesBackAsEditedOrIsRefusedWithNothingWritten) {
  const Edit& edit = GetParam();
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export"}), 0) << run.err.str();
  // The export's output must be read before the next run: the checks below expect run.out to hold
  // the import's output alone.
  Sheet sheet = SheetOf(run.out.str());
  edit.edit(sheet);
  club.Write("courses.csv", Saved(sheet, edit.saving));
  // Taken after courses.csv is written, so that whatever differs later is the import's doing.
  const auto before = FilesIn(club.path());
  std::vector<std::string> arguments = {"import"};
  arguments.insert(arguments.end(), edit.options.begin(), edit.options.end());
  arguments.push_back(club.PathOf("courses.csv"));
  const int code = run.Run(arguments);
  if (edit.expected) {
    ASSERT_EQ(code, 0) << run.err.str();
    Courses wanted = StoredCourses();
    edit.expected(wanted);
    EXPECT_EQ(club.Read(course::kCourseFileName), CourseFileBytes(wanted));
    return;
  }
  EXPECT_EQ(code, 1) << run.out.str();
  const std::string err = run.err.str();
  // Only the first line is compared; what follows, such as a count of refusals, is left open.
  EXPECT_EQ(err.substr(0, err.find('\n')), "MODD: " + club.PathOf("courses.csv") + ":" + edit.refusal);
  EXPECT_EQ(run.out.str(), "");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

INSTANTIATE_TEST_SUITE_P(Edits, EditedExport, ::testing::ValuesIn(Edits()),
                         [](const auto& named) { return std::string(named.param.name); });

// Shares the club's folder and courses with EditedExport, but runs under TEST_F without a
// parameter, so these tests must not call GetParam.
class UpdatedClub : public EditedExport {};

// The changed course keeps its record, its mark, its last correction and every byte
// the row does not change, even bytes the field editors could never type.
TEST_F(UpdatedClub, KeepsTheRecordsPlaceMarkAndOtherBytes) {
  Courses courses = StoredCourses();
  courses[1].CourseLocation[20] = '\0';  // shows as a blank; an export then import must not write it as one
  // 64.25 does not fit one decimal, so a figure copied back from a rounded cell would alter the
  // record.
  courses[1].LastCorrection = 64.25f;
  club.Write(course::kCourseFileName, CourseFileBytes(courses));
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export"}), 0);
  Sheet sheet = SheetOf(run.out.str());
  CellOf(sheet, "12", "GLD") = "72.5";
  club.Write("courses.csv", Saved(sheet, {}));
  ASSERT_EQ(run.Run({"import", "--update", club.PathOf("courses.csv")}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(), "12: GLD 70.0 -> 72.5\nChanged 1 course in ITEM.002, which now holds 3\n");
  // The expected bytes start from the file as it was, and only the second record is swapped;
  // records lie end to end, so it begins at one record length. A change in the first or third
  // record would therefore show.
  std::string wanted = CourseFileBytes(courses);
  // GLD is the sixth rating, and 72.5 is exact in binary, so a plain literal gives the right
  // bytes.
  courses[1].Ratings[5] = 72.5f;
  const std::string changed = robustness_test::RecordBytes(courses[1]);
  wanted.replace(course::kRecordLength, course::kRecordLength, changed);
  EXPECT_EQ(club.Read(course::kCourseFileName), wanted);
}

TEST_F(UpdatedClub, DryRunListsEachChangeAndAdditionAndWritesNothing) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export"}), 0);
  Sheet sheet = SheetOf(run.out.str());
  CellOf(sheet, "1", "name") = "AUGUSTA NATIONAL GC";
  CellOf(sheet, "1", "YEL") = "71";
  CellOf(sheet, "3.5-", "tee count") = "4";
  CellOf(sheet, "3.5-", "WHT") = "";  // an empty cell changes nothing
  sheet.push_back(NewRow());
  club.Write("courses.csv", Saved(sheet, kSemicolons));
  const auto before = FilesIn(club.path());
  ASSERT_EQ(run.Run({"import", "--update", "--dry-run", club.PathOf("courses.csv")}), 0) << run.err.str();
  // The two edits to course 1 count as one changed course, with 3.5- the second; three stored and
  // one added make the 4.
  EXPECT_EQ(run.out.str(),
            "1: name \"AUGUSTA NATIONAL\" -> \"AUGUSTA NATIONAL GC\"\n"
            "1: YEL 70.1 -> 71.0\n"
            "3.5-: tee count 6 -> 4\n"
            "40: new course \"HARBOUR TOWN\", \"HILTON HEAD, SC\"\n"
            "2 courses would be changed and 1 added in ITEM.002, which would hold 4; nothing written\n");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

TEST_F(UpdatedClub, AnUnchangedExportChangesNothingAndWritesNothing) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export", "-o", club.PathOf("courses.csv")}), 0);
  // A spreadsheet writes 70.0 as 70, and the number is the same.
  Sheet sheet = SheetOf(club.Read("courses.csv"));
  // Whole cells only: 70.0 becomes 70, while 70.1 is left alone.
  for (auto& row : sheet) std::replace(row.begin(), row.end(), std::string("70.0"), std::string("70"));
  club.Write("courses.csv", Saved(sheet, kSemicolons));
  const std::string saved = club.Read("courses.csv");
  // Without a 70 in the saved file the test would pass and show nothing about the shorter form.
  ASSERT_NE(saved.find(";70;"), std::string::npos) << saved;
  const auto before = FilesIn(club.path());
  ASSERT_EQ(run.Run({"import", "--update", club.PathOf("courses.csv")}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(), "Nothing to add or change in ITEM.002; nothing written\n");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

TEST_F(UpdatedClub, AnIdentifierTwiceInTheCourseFileIsNotGuessed) {
  Courses courses = StoredCourses();
  // This becomes the fourth record, after the three stored, which gives the message its "records 2
  // and 4".
  courses.push_back(robustness_test::Course("12", "AGAIN"));
  club.Write(course::kCourseFileName, CourseFileBytes(courses));
  // A sheet need not have all thirteen columns: these four get as far as the identifier being
  // looked up.
  club.Write("courses.csv", "identifier,name,location,RED\r\n12,NEW NAME,PLACE,70\r\n");
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", "--update", club.PathOf("courses.csv")}), 1);
  EXPECT_EQ(run.err.str().substr(0, run.err.str().find('\n')),
            "MODD: " + club.PathOf("courses.csv") +
                ":2: column A: the identifier \"12\" is on records 2 and 4 of the course file, and an update cannot "
                "tell which to change");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

}  // namespace
}  // namespace data_test
