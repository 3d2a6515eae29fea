// The traps a CSV of courses laid for a secretary whose spreadsheet saved it: a rating
// the export rounded coming back in a decimal comma, an identifier whose leading zeros
// the spreadsheet dropped, a file saved as "Unicode text" (UTF-16), a file with two
// faults of which only one was told, and a dry run showing a name as no CSV writes it.
// Each case asserts the exit code, everything told, and the course file's bytes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "course/course_program.h"
#include "course/rating_limits.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using Courses = std::vector<course::CourseRecord>;

Courses Stored() {
  auto first = robustness_test::Course("0042", "OLD FIELD");
  first.Ratings[0] = 64.25f;  // the card, and so the export, shows 64.3
  return {first, robustness_test::Course("007", "BOND HILLS")};
}

// `text` (ASCII and Latin-1 in UTF-8) as UTF-16 with its byte order mark.
std::string Utf16(const std::string& utf8, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    unsigned code = static_cast<unsigned char>(utf8[at]);
    if (code >= 0x80) code = ((code & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++at]) & 0x3F);
    const char high = static_cast<char>(code >> 8);
    const char low = static_cast<char>(code & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

constexpr const char* kTabbed =
    "identifier\tname\tlocation\tRED\r\n"
    "0042\t\xC3\x89"
    "COLE FIELD\tBEAUFORT, SC\t65.1\r\n";

struct Trap {
  const char* name;
  std::string file;
  std::vector<std::string> options;
  int code;
  std::string out;
  std::vector<std::string> err;            // the lines after "MODD: FILE", each
  std::function<void(Courses&)> expected;  // the stored courses afterwards; null: as they were
};

void PrintTo(const Trap& trap, std::ostream* out) { *out << trap.name; }

const std::string kLeadingZeros =
    ":2: column A: the identifier \"42\" is the course file's \"0042\" (OLD FIELD) without its leading zeros, as a "
    "spreadsheet leaves an identifier it takes for a number: to change that course, give its identifier as \"0042\" "
    "(an .xlsx or .ods export keeps it); for a new course 42, import with --new 42";

std::vector<Trap> Traps() {
  auto ecole = [](Courses& c) {
    course::LSet(c[0].CourseName, course::kNameWidth,
                 "\x90"
                 "COLE FIELD");
    c[0].Ratings[0] = 65.1f;
  };
  const std::string ecole_out =
      "0042: name \"OLD FIELD\" -> \"\xC3\x89"
      "COLE FIELD\"\n0042: RED 64.3 -> 65.1\n"
      "Changed 1 course in ITEM.002, which now holds 2\n";
  return {
      {"ADecimalCommaSayingWhatTheExportSaid",
       "identifier;name;location;RED\r\n0042;OLD FIELD;BEAUFORT, SC;64,3\r\n",
       {"--update"},
       0,
       "Nothing to add or change in ITEM.002; nothing written\n",
       {},
       nullptr},
      // An empty first line that a spreadsheet wrote as an empty quoted cell: the
      // separator and the header are the next line's.
      {"AnEmptyQuotedLineBeforeASemicolonHeader",
       "\"\"\r\nidentifier;name;location;RED\r\n0042;OLD FIELD;BEAUFORT, SC;64,5\r\n",
       {"--update"},
       0,
       "0042: RED 64.3 -> 64.5\nChanged 1 course in ITEM.002, which now holds 2\n",
       {},
       [](Courses& c) { c[0].Ratings[0] = 64.5f; }},
      {"ADecimalCommaThatChangesTheRating",
       "identifier;name;location;RED\r\n0042;OLD FIELD;BEAUFORT, SC;64,5\r\n",
       {"--update"},
       0,
       "0042: RED 64.3 -> 64.5\nChanged 1 course in ITEM.002, which now holds 2\n",
       {},
       [](Courses& c) { c[0].Ratings[0] = 64.5f; }},
      {"AnIdentifierWithoutItsLeadingZeros",
       "identifier,name,location\r\n42,OLD FIELD,BEAUFORT\r\n",
       {"--update"},
       1,
       "",
       {kLeadingZeros, ": nothing imported: 1 refused"},
       nullptr},
      {"AnIdentifierWithoutItsLeadingZerosAndNoUpdate",
       "identifier,name,location\r\n7,BOND HILLS,BEAUFORT\r\n",
       {},
       1,
       "",
       {":2: column A: the identifier \"7\" is the course file's \"007\" (BOND HILLS) without its leading zeros, as "
        "a spreadsheet leaves an identifier it takes for a number: to change that course, give its identifier as "
        "\"007\" (an .xlsx or .ods export keeps it); for a new course 7, import with --new 7",
        ": nothing imported: 1 refused"},
       nullptr},
      {"AnIdentifierMarkedNew",
       "identifier,name,location\r\n42,NEW FIELD,BEAUFORT\r\n",
       {"--new", "42"},
       0,
       "Added 1 course to ITEM.002, which now holds 3\n",
       {},
       [](Courses& c) {
         auto added = robustness_test::Course("42", "NEW FIELD");
         course::LSet(added.CourseLocation, course::kLocationWidth, "BEAUFORT");
         course::LSet(added.RecordDate, course::kDateWidth, "12-23-2026");
         added.TeeCount = course::kNewTeeCount;
         added.Ratings.fill(course::kDefaultRating);
         c.push_back(added);
       }},
      {"Utf16LittleEndian", Utf16(kTabbed, false), {"--update"}, 0, ecole_out, {}, ecole},
      {"Utf16BigEndian", Utf16(kTabbed, true), {"--update"}, 0, ecole_out, {}, ecole},
      {"EveryRefusalInOnePass",
       "identifier,name,location,RED\r\n77,A,X,99\r\n77,B,Y,70\r\n",
       {},
       1,
       "",
       {":2: column D: the RED rating \"99\" is outside 64 to 84",
        ":3: column A: the identifier \"77\" is already on line 2", ": nothing imported: 2 refused"},
       nullptr},
      {"ADryRunShowsANameAsTheCsvWritesIt",
       "identifier,name,location\r\n78,\"THE \"\"OLD\"\" COURSE\",X\r\n",
       {"--dry-run"},
       0,
       "78: new course \"THE \"\"OLD\"\" COURSE\", \"X\"\n1 course would be added to ITEM.002, which would hold 3; "
       "nothing written\n",
       {},
       nullptr},
  };
}

class CsvTrap : public ::testing::TestWithParam<Trap> {
 protected:
  CsvTrap() {
    robustness_test::WriteSettings(club.path());
    club.Write(course::kCourseFileName, robustness_test::CourseFileBytes(Stored()));
  }
  test_support::TempFolder club;
};

TEST_P(CsvTrap, IsToldOrPassedAsTheSecretaryMeantIt) {
  const Trap& trap = GetParam();
  club.Write("courses.csv", trap.file);
  DataRun run(club.path());
  std::vector<std::string> arguments = {"import"};
  arguments.insert(arguments.end(), trap.options.begin(), trap.options.end());
  arguments.push_back(club.PathOf("courses.csv"));
  EXPECT_EQ(run.Run(arguments), trap.code) << run.err.str();
  EXPECT_EQ(run.out.str(), trap.out);
  std::string err;
  for (const auto& line : trap.err) err += "MODD: " + club.PathOf("courses.csv") + line + "\n";
  EXPECT_EQ(run.err.str(), err);
  Courses wanted = Stored();
  if (trap.expected) trap.expected(wanted);
  EXPECT_EQ(club.Read(course::kCourseFileName), robustness_test::CourseFileBytes(wanted));
}

INSTANTIATE_TEST_SUITE_P(Traps, CsvTrap, ::testing::ValuesIn(Traps()),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace data_test
