// What the export must not hand a spreadsheet or a script: text a spreadsheet would run
// as a formula (it gets a guard, and comes back byte for byte), a rating that is no
// number as anything but null in JSON; and the import's own edges: a file too long to
// be a CSV of courses, counts of one, and the help of each command.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "course/rating_limits.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::Course;
using robustness_test::CourseFileBytes;
using robustness_test::FilesIn;
using robustness_test::SameFiles;

// Runs the data command's export, import, check and help through DataRun and compares exit codes,
// output and files with exact expectations. Each test makes its own temporary club folder, writes
// the input files there, runs one or more commands and then looks at the text or the folder left
// behind. The FormulaClub tests share the five courses built here, so an expected row, position or
// byte in them depends on this list and its order. The other tests bring their own small files.
std::vector<course::CourseRecord> FormulaCourses() {
  std::vector<course::CourseRecord> courses;
  const std::pair<const char*, const char*> texts[] = {
      {"=1+1", "=HYPERLINK(\"x\")"}, {"+44 20 7946", "@SUM(A1)"}, {"-OLD COURSE-", "'=QUOTED"}, {"'TWAS", "O'NEIL"}};
  // Counts up with each text, so the four pairs become courses "1" to "4" and the expected rows
  // can be found by identifier.
  int id = 1;
  for (const auto& [name, location] : texts) {
    auto course = Course(std::to_string(id++), name);
    // The helper takes only an identifier and a name here, so the location is put in afterwards,
    // fitted to the width of its field.
    course::LSet(course.CourseLocation, course::kLocationWidth, location);
    courses.push_back(course);
  }
  // Keeps the helper's own location, which the export test expects as "BEAUFORT, SC", a text that
  // needs quotes for its comma. It stands last in the file but comes first in the export, so the
  // two orders can be told apart.
  courses.push_back(Course("-1", "A NEGATIVE IDENTIFIER"));
  return courses;
}

// GoogleTest builds a new fixture object for each test, so every test starts from a fresh folder
// with settings and the five courses, whatever another test wrote.
class FormulaClub : public ::testing::Test {
 protected:
  FormulaClub() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, CourseFileBytes(FormulaCourses()));
  }
  test_support::TempFolder club;
};

TEST_F(FormulaClub, ExportGuardsEveryCellASpreadsheetWouldRun) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export"}), 0) << run.err.str();
  const std::string csv = run.out.str();
  // Each row begins with the line break before it, so it matches only at the start of a line. The
  // guard goes inside the quotes, as in "'=HYPERLINK(""x"")". A text that already begins with an
  // apostrophe and a formula sign gets a second one, '=QUOTED becoming ''=QUOTED, so that taking
  // one off gives the original back; 'TWAS has no formula sign after its apostrophe and stays as
  // it is.
  for (const char* row :
       {"\r\n'-1,A NEGATIVE IDENTIFIER,\"BEAUFORT, SC\",12-22-2026,,6,0,68.8,",
        "\r\n1,'=1+1,\"'=HYPERLINK(\"\"x\"\")\",12-22-2026,,6,", "\r\n2,'+44 20 7946,'@SUM(A1),12-22-2026,,6,",
        "\r\n3,'-OLD COURSE-,''=QUOTED,12-22-2026,,6,", "\r\n4,'TWAS,O'NEIL,12-22-2026,,6,"}) {
    EXPECT_NE(csv.find(row), std::string::npos) << row << "\nin\n" << csv;
  }
}

TEST_F(FormulaClub, ExportThenImportGivesTheSameBytes) {
  DataRun source(club.path());
  ASSERT_EQ(source.Run({"export", "-o", club.PathOf("courses.csv")}), 0) << source.err.str();
  // Back into the same folder, nothing is to change; into an empty one, the same file.
  ASSERT_EQ(source.Run({"import", "--update", club.PathOf("courses.csv")}), 0) << source.err.str();
  // Holds only if the import takes the guards off before it compares: '=1+1 read as it stands
  // would differ from the stored =1+1 and count as a change.
  EXPECT_EQ(source.out.str(), "Nothing to add or change in ITEM.002; nothing written\n");
  test_support::TempFolder empty;
  robustness_test::WriteSettings(empty.path());
  DataRun target(empty.path());
  ASSERT_EQ(target.Run({"import", club.PathOf("courses.csv")}), 0) << target.err.str();
  // The export's order is the index's: "-1" first.
  auto courses = FormulaCourses();
  // Moves the last element to the front and keeps the order of the rest: 1, 2, 3, 4, -1 becomes
  // -1, 1, 2, 3, 4.
  std::rotate(courses.begin(), courses.end() - 1, courses.end());
  // Compares the whole file, so the numbers and dates must survive the trip through CSV as well as
  // the texts.
  EXPECT_EQ(empty.Read(course::kCourseFileName), CourseFileBytes(courses));
}

TEST_F(FormulaClub, JsonKeepsTheTextsAsTheyAre) {
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export", "--json"}), 0);
  const auto courses = nlohmann::json::parse(run.out.str()).at("courses");
  // The JSON follows the same order as the CSV, with "-1" at 0, which puts course "1" at 1 and
  // course "3" at 3.
  EXPECT_EQ(courses[0].at("identifier"), "-1");
  EXPECT_EQ(courses[1].at("name"), "=1+1");
  EXPECT_EQ(courses[3].at("location"), "'=QUOTED");
}

TEST(JsonOfDamagedNumbers, IsNullAndTheCheckNamesTheRecord) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  auto damaged = Course("7", "DAMAGED");
  // Ratings 1, 2 and 3 are the tees YEL, BLU and WHT in the JSON below; rating 0, RED, keeps the
  // helper's 68.8.
  damaged.Ratings[1] = std::numeric_limits<float>::quiet_NaN();
  damaged.Ratings[2] = std::numeric_limits<float>::infinity();
  damaged.Ratings[3] = 100.0f;  // too wide for the card, but a number
  damaged.LastCorrection = std::numeric_limits<float>::quiet_NaN();
  // The damaged course is the second record, hence at(1) in the JSON and "record 2" in the check,
  // which counts from 1.
  club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "WHOLE"), damaged}));
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export", "--json"}), 0) << run.err.str();
  const auto course = nlohmann::json::parse(run.out.str()).at("courses").at(1);
  EXPECT_TRUE(course.at("last correction").is_null());
  // A float nearest to 68.8 widened to a double is not equal to the double 68.8, so this passes
  // only if the export writes the short decimal.
  EXPECT_EQ(course.at("ratings").at("RED"), 68.8);
  EXPECT_TRUE(course.at("ratings").at("YEL").is_null());
  EXPECT_TRUE(course.at("ratings").at("BLU").is_null());
  EXPECT_EQ(course.at("ratings").at("WHT"), 100.0);
  // Searches the raw text too, since a "NaN" inside a quoted string would still parse.
  EXPECT_EQ(run.out.str().find("NaN"), std::string::npos) << run.out.str();
  ASSERT_EQ(run.Run({"check"}), 1);
  for (const char* line : {"ITEM.002 record 2: has a last correction that is not a number (NaN)\n",
                           "ITEM.002 record 2: has a YEL rating that is not a number (%NaN)\n",
                           "ITEM.002 record 2: has a BLU rating that is not a number (%Inf)\n"}) {
    EXPECT_NE(run.out.str().find(line), std::string::npos) << line << run.out.str();
  }
}

TEST(ImportOfAHugeFile, IsRefusedWithoutReadingItWhole) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  club.Write("huge.csv", "identifier,name,location\r\n");
  // The shift is done in uintmax_t because 1 << 34 does not fit a 32-bit int.
  std::filesystem::resize_file(club.PathOf("huge.csv"), std::uintmax_t{1} << 34);  // 16 GiB, sparse
  // Takes names only, as comparing contents would mean reading the 16 GiB. They are sorted because
  // a directory iterator promises no order.
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(club.path())) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = listing();
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"import", "--dry-run", club.PathOf("huge.csv")}), 1);
  EXPECT_EQ(run.err.str(), "MODD: " + club.PathOf("huge.csv") +
                               ": the file is longer than 1024000 bytes, more than a CSV of 999 courses can be: "
                               "nothing imported\n");
  EXPECT_EQ(listing(), before);
}

// The room is a CSV of 999 courses of 1024 bytes each and its header: a file of exactly
// that length is read and imported, one a byte longer refused unread. The file is padded
// with a last row of blanks, which the import passes over as an empty row.
TEST(ImportOfAFileAtTheRoom, IsTakenAndOneByteMoreIsNot) {
  // 999 courses and one header make 1000 rows of 1024 bytes, the 1024000 that the message names.
  constexpr std::size_t kRoom = std::size_t{1024} * 1000;
  const std::string rows = "identifier,name,location\r\n7,SEVEN,PLACE\r\n";
  // The err text leaves out the program name and path, since the path is known only once the loop
  // has made its folder.
  struct Case {
    std::size_t length;
    int code;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {kRoom, 0, "Added 1 course to ITEM.002, which now holds 1\n", ""},
      {kRoom + 1, 1, "",
       ": the file is longer than 1024000 bytes, more than a CSV of 999 courses can be: nothing imported\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " bytes");
    test_support::TempFolder club;
    robustness_test::WriteSettings(club.path());
    // Fills up to the exact length: the two rows take 41 bytes and the closing line break 2, so
    // for 1024000 bytes 1023957 blanks are added.
    club.Write("full.csv", rows + std::string(c.length - rows.size() - 2, ' ') + "\r\n");
    DataRun run(club.path());
    EXPECT_EQ(run.Run({"import", club.PathOf("full.csv")}), c.code);
    EXPECT_EQ(run.out.str(), c.out);
    EXPECT_EQ(run.err.str(), c.err.empty() ? "" : "MODD: " + club.PathOf("full.csv") + c.err);
    // A refused import must not leave even an empty course file behind.
    EXPECT_EQ(club.Exists(course::kCourseFileName), c.code == 0);
  }
}

TEST(ImportCounts, OneIsSingular) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  club.Write("one.csv", "identifier,name,location\r\n7,SEVEN,PLACE\r\n");
  club.Write("short.csv", "identifier,name,location\r\n7\r\n");
  DataRun run(club.path());
  // The dry run comes first on purpose: had it stored the course, the real import after it could
  // not report one added and one held.
  ASSERT_EQ(run.Run({"import", "--dry-run", club.PathOf("one.csv")}), 0);
  EXPECT_EQ(run.out.str(),
            "7: new course \"SEVEN\", \"PLACE\"\n1 course would be added to ITEM.002, which would hold 1; nothing "
            "written\n");
  ASSERT_EQ(run.Run({"import", club.PathOf("one.csv")}), 0);
  EXPECT_EQ(run.out.str(), "Added 1 course to ITEM.002, which now holds 1\n");
  ASSERT_EQ(run.Run({"check"}), 0);
  EXPECT_EQ(run.out.str(), "ITEM.002: 1 course\n");
  ASSERT_EQ(run.Run({"import", club.PathOf("short.csv")}), 1);
  EXPECT_EQ(run.err.str().substr(0, run.err.str().find('\n')),
            "MODD: " + club.PathOf("short.csv") + ":2: column B: the row has 1 field where the header has 3");
}

TEST(CommandHelp, EachCommandTellsItsOptionsAndAnExample) {
  test_support::TempFolder club;
  club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE")}));
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  const std::pair<const char*, std::vector<const char*>> commands[] = {
      {"export", {"--json", "-o FILE"}},
      {"import", {"--update", "--dry-run", "--encoding cp1252"}},
      {"check", {"--json"}},
      {"backup", {}},
      {"restore", {}},
  };
  for (const auto& [command, options] : commands) {
    // --help wins over whatever else the line holds.
    ASSERT_EQ(run.Run({command, "--help", "x.csv"}), 0) << command;
    const std::string help = run.out.str();
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(help.rfind(std::string("Usage: MODD ") + command, 0), 0u) << help;
    // The line break and two blanks require the option to open a line of its own, so a mention in
    // running text does not count.
    for (const char* option : options) EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << help;
    const auto example = help.find("\nExample:\n  MODD ");
    ASSERT_NE(example, std::string::npos) << help;
    // Searches from the example onwards, because the usage line at the top already holds the same
    // words.
    EXPECT_NE(help.find(std::string("MODD ") + command, example), std::string::npos) << help;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(run.err.str(), "");
  }
  ASSERT_EQ(run.Run({"--help"}), 0);
  std::istringstream lines(run.out.str());
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  // Taken after all the help runs, so none of them, not even import or restore, may have touched
  // the folder.
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

}  // namespace
}  // namespace data_test
