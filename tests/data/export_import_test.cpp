// The courses out and back in: an export imported into an empty club folder gives the
// same course file, byte for byte; every refused row is told by its line and reason and
// leaves the course file as it was.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "course/course_program.h"
#include "course/number_text.h"
#include "course/rating_limits.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::CourseFileBytes;
using robustness_test::FilesIn;
using robustness_test::SameFiles;

// A course as the add stores it, before any correction.
course::CourseRecord Added(const std::string& id, const std::string& name, bool marked = false) {
  // The fixture's own location and uneven ratings give way to those of a new course, every rating
  // at kDefaultRating (70). The fixture's date, 12-22-2026, stays: it is a day before the clock of
  // DataRun, so a date filled in by an import can be told from one already stored.
  course::CourseRecord record = robustness_test::Course(id, name, marked);
  course::LSet(record.CourseLocation, course::kLocationWidth, "PINEHURST");
  record.Ratings.fill(course::kDefaultRating);
  return record;
}

// Reads the text as a number and then narrows it to single precision. The course files are
// compared byte for byte, so a fraction such as 68.8, which binary cannot hold exactly, must be
// rounded to the same bits on both sides. Whole numbers such as 84 are exact and are written as
// plain literals below.
float Typed(const char* text) { return course::SinglePrecision(course::NumberValue(text)); }

// Courses as the add, the browse and the rating correction leave them, in identifier
// order, as a purge leaves the file.
std::vector<course::CourseRecord> ClubCourses() {
  // The identifiers stand in text order, "1", "12", "3", "3.5-", not in order of number. The round
  // trip relies on this: the export writes in index order and the import appends in row order, so
  // records stored in another order would come back rearranged and the bytes would differ.
  auto first = Added("1", "AUGUSTA NATIONAL");
  course::LSet(first.CourseLocation, course::kLocationWidth, "AUGUSTA, GEORGIA");
  course::LSet(first.RecordDate, course::kDateWidth, "04-10-1991");
  first.Ratings[0] = Typed("68.8");
  first.LastCorrection = Typed("68.8");
  // Byte 81 hex is ü in code page 437, so this name has to be turned into UTF-8 on the way out and
  // back into one byte on the way in. The location has a comma, which makes the export quote it.
  auto second = Added("12", "Z\x81RICH GOLF CLUB", true);
  course::LSet(second.CourseLocation, course::kLocationWidth, "O'NEIL, S.C.");
  // The two limits of an 18-hole course, 84 for BLU and 64 for GLD: a rating equal to a limit must
  // pass the import.
  second.Ratings[2] = 84.0f;
  second.Ratings[5] = 64.0f;
  second.LastCorrection = 64.0f;
  auto third = Added("3", "NO TEES");
  third.TeeCount = 0;
  // The date is free text of up to 10 characters, so one that is no calendar date must survive the
  // round trip too.
  course::LSet(third.RecordDate, course::kDateWidth, "XMAS 1990");
  // Both fields are as long as the import allows: four characters of identifier, with the "." and
  // "-" it accepts beside digits, and 34 of name. The quotes in the location must be doubled in
  // the CSV.
  auto fourth = Added("3.5-", std::string(34, 'W'));
  course::LSet(fourth.CourseLocation, course::kLocationWidth, "THE \"OLD\" LINKS");
  fourth.Ratings[3] = Typed("71.3");
  return {first, second, third, fourth};
}

// GoogleTest builds a new fixture for each test, so each one starts from its own folder holding
// the settings and the four courses, and may change them freely.
class ClubFolder : public ::testing::Test {
 protected:
  ClubFolder() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, CourseFileBytes(ClubCourses()));
  }
  test_support::TempFolder club;
};

// The comparison can be exact because each rating here has at most one decimal, which is what the
// CSV shows. A stored 64.25 would be exported as 64.3 and come back as a different number.
TEST_F(ClubFolder, ExportImportedIntoAnEmptyFolderGivesTheSameCourseFile) {
  DataRun source(club.path());
  ASSERT_EQ(source.Run({"export"}), 0) << source.err.str();
  test_support::TempFolder empty;
  // The target folder gets settings but no course file, so the import has to create it.
  robustness_test::WriteSettings(empty.path());
  empty.Write("courses.csv", source.out.str());
  DataRun target(empty.path());
  ASSERT_EQ(target.Run({"import", empty.PathOf("courses.csv")}), 0) << target.err.str();
  EXPECT_EQ(target.err.str(), "");
  EXPECT_EQ(empty.Read(course::kCourseFileName), club.Read(course::kCourseFileName));
  EXPECT_EQ(target.out.str(), "Added 4 courses to ITEM.002, which now holds 4\n");
}

// Ratings are written with one decimal always (70.0), the last correction without a needless one
// (64, 0). Only fields holding a comma or a double quote are quoted; the apostrophe alone would
// not need it. With -o the CSV goes to the file and standard output stays empty.
TEST_F(ClubFolder, ExportWritesTheHeaderAndEachCourseAsTheCardShowsIt) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export", "-o", club.PathOf("out.csv")}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(), "");
  EXPECT_EQ(club.Read("out.csv"),
            "identifier,name,location,date,deletion mark,tee count,last correction,RED,YEL,BLU,WHT,SLV,GLD\r\n"
            "1,AUGUSTA NATIONAL,\"AUGUSTA, GEORGIA\",04-10-1991,,6,68.8,68.8,70.0,70.0,70.0,70.0,70.0\r\n"
            "12,ZüRICH GOLF CLUB,\"O'NEIL, S.C.\",12-22-2026,*,6,64,70.0,70.0,84.0,70.0,70.0,64.0\r\n"
            "3,NO TEES,PINEHURST,XMAS 1990,,0,0,70.0,70.0,70.0,70.0,70.0,70.0\r\n"
            "3.5-," +
                std::string(34, 'W') + ",\"THE \"\"OLD\"\" LINKS\",12-22-2026,,6,0,70.0,70.0,70.0,71.3,70.0,70.0\r\n");
}

TEST_F(ClubFolder, JsonExportHoldsEveryField) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export", "--json"}), 0) << run.err.str();
  const auto document = nlohmann::json::parse(run.out.str());
  const auto& courses = document.at("courses");
  ASSERT_EQ(courses.size(), 4u);
  EXPECT_EQ(courses[0].at("identifier"), "1");
  EXPECT_EQ(courses[0].at("location"), "AUGUSTA, GEORGIA");
  // Compared as a double. The stored single-precision value widened would be about 68.800003 and
  // fail here, so the export has to write the number as the card shows it.
  EXPECT_EQ(courses[0].at("ratings").at("RED"), 68.8);
  EXPECT_EQ(courses[0].at("last correction"), 68.8);
  EXPECT_EQ(courses[1].at("name"), "ZüRICH GOLF CLUB");
  EXPECT_EQ(courses[1].at("deletion mark"), "*");
  EXPECT_EQ(courses[1].at("ratings").at("GLD"), 64.0);
  EXPECT_EQ(courses[2].at("tee count"), 0);
  EXPECT_EQ(courses[2].at("date"), "XMAS 1990");
  EXPECT_EQ(courses[3].at("ratings").at("WHT"), 71.3);
}

TEST_F(ClubFolder, ExportOrdersAsTheIndexDoes) {
  // Records 3, 12, 123, 1, 12: the index lists records 4, 5, 2, 3, 1.
  std::vector<course::CourseRecord> courses;
  // Each name carries the record's place in the file, counted from 1 since size() is read before
  // the course is added. The two courses "12" can then be told apart: the later record, 5, is
  // listed before record 2.
  for (const char* id : {"3", "12", "123", "1", "12"})
    courses.push_back(Added(id, std::string("RECORD ") + std::to_string(courses.size() + 1)));
  club.Write(course::kCourseFileName, CourseFileBytes(courses));
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export"}), 0);
  std::string names;
  std::istringstream lines(run.out.str());
  std::string line;
  // The header row is dropped first. From each further row the 8 characters after the first comma
  // are taken, the length of "RECORD 4", which holds as long as the record numbers have one digit.
  std::getline(lines, line);
  while (std::getline(lines, line)) names += line.substr(line.find(',') + 1, 8) + ";";
  EXPECT_EQ(names, "RECORD 4;RECORD 5;RECORD 2;RECORD 3;RECORD 1;");
}

// The header's capitals show that column names match whatever their case. The ratings, tee count
// and last correction come from the new-course values, and the date from the clock. The new record
// goes after the stored ones, whose bytes stay as they were, even though "5" is the last
// identifier here only by chance of the data.
TEST_F(ClubFolder, MissingColumnsTakeWhatANewCourseHas) {
  club.Write("in.csv", "Identifier,Name,Location\r\n5,NEW COURSE,SOMEWHERE\r\n");
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", club.PathOf("in.csv")}), 0) << run.err.str();
  auto wanted = Added("5", "NEW COURSE");
  course::LSet(wanted.CourseLocation, course::kLocationWidth, "SOMEWHERE");
  course::LSet(wanted.RecordDate, course::kDateWidth, "12-23-2026");  // the clock's date
  EXPECT_EQ(club.Read(course::kCourseFileName), CourseFileBytes(ClubCourses()) + CourseFileBytes({wanted}));
}

TEST_F(ClubFolder, DryRunReportsAndWritesNothing) {
  club.Write("in.csv", "identifier,name,location\r\n5,A,B\r\n6,C,D\r\n");
  // Taken after in.csv is written, so that the comparison covers the whole folder and would also
  // show a stray backup or work file.
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", "--dry-run", club.PathOf("in.csv")}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(),
            "5: new course \"A\", \"B\"\n"
            "6: new course \"C\", \"D\"\n"
            "2 courses would be added to ITEM.002, which would hold 6; nothing written\n");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

struct RefusedRow {
  const char* name;
  std::string csv;
  std::string message;  // the line on standard error after the file's name and a colon
  // Chooses the rating limits: "18" gives 64 to 84, "9" gives 26 to 44. It stands last with a
  // default so that most rows can leave it out.
  std::string course_length = "18";
};

// GoogleTest finds this function by the argument's type and shows the row's name in a failure
// instead of a dump of the struct's bytes.
void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }

const std::string kShort = "identifier,name,location,RED\r\n";
const std::string kFull =
    "identifier,name,location,date,deletion mark,tee count,last correction,RED,YEL,BLU,WHT,SLV,GLD\r\n";

// Each row may hold only one fault, as the test expects exactly "1 refused". Values lie just past
// a limit where there is one: 63.9 and 84.1 for 64 to 84, 35 characters for 34. In
// IdentifierTwiceInTheImport the first row is sound, yet it must not be stored either.
std::vector<RefusedRow> RefusedRows() {
  return {
      {"EmptyIdentifier", kShort + ",NAME,PLACE,70\r\n", "2: column A: the identifier is empty"},
      {"IdentifierOfFiveCharacters", kShort + "12345,NAME,PLACE,70\r\n",
       "2: column A: the identifier is longer than 4 characters"},
      {"IdentifierWithALetter", kShort + "12A,NAME,PLACE,70\r\n",
       "2: column A: the identifier \"12A\" holds more than digits, \".\" and \"-\""},
      {"IdentifierInTheFile", kShort + "12,NAME,PLACE,70\r\n",
       "2: column A: the identifier \"12\" is already in the course file; to change that course, import with --update"},
      {"IdentifierTwiceInTheImport", kShort + "7,A,B,70\r\n7,C,D,70\r\n",
       "3: column A: the identifier \"7\" is already on line 2"},
      {"NameEmpty", kShort + "7,,PLACE,70\r\n", "2: column B: the name is empty"},
      {"NameOfBlanksOnly", kShort + "7,   ,PLACE,70\r\n", "2: column B: the name is empty"},
      {"NameOf35Characters", kShort + "7," + std::string(35, 'N') + ",PLACE,70\r\n",
       "2: column B: the name is longer than 34 characters"},
      {"LocationOf35Characters", kShort + "7,N," + std::string(35, 'L') + ",70\r\n",
       "2: column C: the location is longer than 34 characters"},
      {"LocationOutsideTheCodePage", kShort + "7,NAME,5 €,70\r\n",
       "2: column C: the location holds U+20AC, which code page 437 does not have"},
      {"NameWithAHeart", kShort + "7,I ♥ GOLF,PLACE,70\r\n",
       "2: column B: the name holds \"♥\", a character MODC cannot type and the printer would take for a control "
       "code"},
      {"LocationWithABullet", kShort + "7,NAME,A • B,70\r\n",
       "2: column C: the location holds \"•\", a character MODC cannot type and the printer would take for a "
       "control code"},
      {"DateWithTheGlyphOf127", kFull + "7,N,P,12⌂24,,,,,,,,,\r\n",
       "2: column D: the date holds \"⌂\", a character MODC cannot type and the printer would take for a control "
       "code"},
      {"NameNotUtf8", kShort + "7,\xff,PLACE,70\r\n",
       "2: column B: the text is not UTF-8; a spreadsheet on Windows saves CSV in code page 1252, which MODD reads "
       "with --encoding cp1252"},
      {"RatingBelowTheLow", kShort + "7,N,P,63.9\r\n", "2: column D: the RED rating \"63.9\" is outside 64 to 84"},
      {"RatingAboveTheHigh", kShort + "7,N,P,84.1\r\n", "2: column D: the RED rating \"84.1\" is outside 64 to 84"},
      {"RatingNotANumber", kShort + "7,N,P,sixty\r\n", "2: column D: the RED rating \"sixty\" is not a number"},
      {"RatingOfNineHolesAbove", kShort + "7,N,P,44.1\r\n", "2: column D: the RED rating \"44.1\" is outside 26 to 44",
       "9"},
      {"LastCorrectionOutside", kFull + "7,N,P,,,,50,,,,,,\r\n",
       "2: column G: the last correction \"50\" is outside 64 to 84"},
      {"DeletionMarkOtherThanAStar", kFull + "7,N,P,,x,,,,,,,,\r\n",
       "2: column E: the deletion mark \"x\" is neither \"*\" nor empty"},
      {"SevenTees", kFull + "7,N,P,,,7,,,,,,,\r\n",
       "2: column F: the tee count \"7\" is not a whole number from 0 to 6"},
      {"DateOfElevenCharacters", kFull + "7,N,P,12-24-19901,,,,,,,,,\r\n",
       "2: column D: the date is longer than 10 characters"},
      {"TooFewFields", kShort + "7,N,P\r\n", "2: column D: the row has 3 fields where the header has 4"},
      {"QuoteInsideAField", kShort + "7,N\"X,P,70\r\n",
       "2: column B: a double quote inside a field that is not quoted"},
      {"HeaderWithoutName", "identifier,location\r\n7,P\r\n", "1: the header has no column \"name\""},
      {"HeaderWithAnUnknownColumn", "identifier,name,location,colour\r\n7,N,P,RED\r\n",
       "1: column D: the header names an unknown column \"colour\""},
      {"HeaderWithAColumnTwice", "identifier,name,location,Name\r\n7,N,P,M\r\n",
       "1: column D: the header names the column \"name\" twice"},
      {"NothingAtAll", "", "1: the file has no header row"},
      // A sheet saved empty, or with formatted cells alone: separators and empty quotes.
      {"OnlyAnEmptyQuotedField", "\"\"\r\n", "1: the file has no header row"},
      {"EmptyQuotesOverSemicolons", "\"\"\r\n;;;\r\n\"\";\"\"\r\n", "1: the file has no header row"},
      {"EmptyQuotesOverTabs", "\"\"\t\"\"\n\t \t\n", "1: the file has no header row"},
  };
}

// Holds no folder of its own, because the settings to write depend on the row's course length.
class RefusedImport : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedImport, TellsTheLineAndReasonAndWritesNothing) {
  test_support::TempFolder club;
  auto values = robustness_test::ClubSettings();
  values.CourseLength = GetParam().course_length;
  robustness_test::WriteSettings(club.path(), values);
  // The stored "12" is what the row IdentifierInTheFile collides with; other rows must use another
  // identifier or be refused before that.
  club.Write(course::kCourseFileName, CourseFileBytes({Added("12", "TWELVE")}));
  club.Write("in.csv", GetParam().csv);
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", club.PathOf("in.csv")}), 1);
  const std::string err = run.err.str();
  // Only the first line is compared in full, up to its line break. The closing count is looked for
  // separately, anywhere in the text.
  EXPECT_EQ(err.substr(0, err.find('\n')), "MODD: " + club.PathOf("in.csv") + ":" + GetParam().message);
  EXPECT_NE(err.find("nothing imported: 1 refused\n"), std::string::npos) << err;
  EXPECT_EQ(run.out.str(), "");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

// The row names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, RefusedImport, ::testing::ValuesIn(RefusedRows()),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(ImportLimits, NineHolesTakeTheirLimitsAndTheNewCourseRating) {
  test_support::TempFolder club;
  auto values = robustness_test::ClubSettings();
  values.CourseLength = "9";
  robustness_test::WriteSettings(club.path(), values);
  // 26 and 44 are the limits themselves and pass. BLU is given as 70.0, outside those limits, and
  // is still taken because it equals the rating of a new course; the three empty ratings become 70
  // as well.
  club.Write("in.csv", kFull + "7,N,P,01-02-1999,,6,26,26,44,70.0,,,\r\n");
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", club.PathOf("in.csv")}), 0) << run.err.str();
  auto wanted = Added("7", "N");
  course::LSet(wanted.CourseLocation, course::kLocationWidth, "P");
  course::LSet(wanted.RecordDate, course::kDateWidth, "01-02-1999");
  wanted.LastCorrection = 26.0f;
  wanted.Ratings[0] = 26.0f;
  wanted.Ratings[1] = 44.0f;
  EXPECT_EQ(club.Read(course::kCourseFileName), CourseFileBytes({wanted}));
}

TEST(ImportRoom, StopsAtTheIndexRoomAndWritesNothing) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  std::vector<course::CourseRecord> courses;
  // Leaves room for one course. Taking the last three digits of 1000 + i gives "000", "001" and so
  // on, all different, and none can equal the "-1" and "-2" imported below.
  for (int i = 0; i < course::kIndexRoom - 1; ++i) courses.push_back(Added(std::to_string(1000 + i).substr(1), "ROOM"));
  club.Write(course::kCourseFileName, CourseFileBytes(courses));
  club.Write("in.csv", "identifier,name,location\r\n-1,LAST,ONE\r\n-2,PAST,THE ROOM\r\n");
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", club.PathOf("in.csv")}), 1);
  EXPECT_EQ(run.err.str().substr(0, run.err.str().find('\n')),
            "MODD: " + club.PathOf("in.csv") + ":3: column A: the course file has room for 999 courses");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

TEST(ImportAfterACutShortPurge, AddsToTheKeptCourses) {
  // Stopped between the renames: the kept courses in the work file, the old file aside.
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  const std::string kept = CourseFileBytes({Added("1", "KEPT")});
  // No course file exists at this point. The import must take the work file as the courses;
  // starting from the old file would bring the marked course "2" back, and starting from nothing
  // would lose "1".
  club.Write(course::kPurgeWorkFileName, kept);
  club.Write(course::kPurgeOldFileName, kept + CourseFileBytes({Added("2", "MARKED", true)}));
  club.Write("in.csv", "identifier,name,location\r\n3,NEW,PLACE\r\n");
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", club.PathOf("in.csv")}), 0) << run.err.str();
  auto added = Added("3", "NEW");
  course::LSet(added.CourseLocation, course::kLocationWidth, "PLACE");
  course::LSet(added.RecordDate, course::kDateWidth, "12-23-2026");
  // Both purge files must be gone afterwards, so that the interrupted purge is settled and cannot
  // be picked up again over the imported course.
  EXPECT_EQ(club.Read(course::kCourseFileName), kept + CourseFileBytes({added}));
  EXPECT_FALSE(club.Exists(course::kPurgeWorkFileName));
  EXPECT_FALSE(club.Exists(course::kPurgeOldFileName));
}

}  // namespace
}  // namespace data_test
