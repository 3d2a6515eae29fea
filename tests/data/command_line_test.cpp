// The data command's command line: the help lists every command, a wrong line is exit
// code 2 with one line on standard error, and the edges of the course file (none, a
// trailing piece, a link in its place) as export and import meet them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "tests/data/data_run.h"
#include "tests/robustness/robustness_fixture.h"
#include "tests/support/temp_folder.h"

namespace data_test {
namespace {

using robustness_test::Course;
using robustness_test::CourseFileBytes;
using robustness_test::FilesIn;
using robustness_test::SameFiles;

// Each usage line is looked for with the newline and two spaces before it, so a match has to begin
// a line of the help; a command named only inside a sentence does not count. The options are part
// of the text searched for, so a new option on one of these lines has to be added here too.
TEST(DataCommandLine, HelpListsEveryCommand) {
  test_support::TempFolder club;
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"--help"}), 0);
  for (const char* line : {"\n  export [--format csv|json|xlsx|ods] [--bom] [-o FILE]",
                           "\n  import [--update] [--dry-run] [--encoding cp1252] [--new ID] FILE",
                           "\n  check [--json]", "\n  backup [DIR]", "\n  restore ARCHIVE"}) {
    EXPECT_NE(run.out.str().find(line), std::string::npos) << line;
  }
  // The same DataRun serves a second run: its output then holds that run's text alone, which is
  // why the version can be compared whole after the long help.
  ASSERT_EQ(run.Run({"--version"}), 0);
  EXPECT_EQ(run.out.str(), "MODD (TEEWISE) 1.0.0\n");
}

// One wrong command line and what is said of it. The name becomes part of the test's name, so it
// has to be unique in the list and made of letters and digits.
struct WrongLine {
  const char* name;
  std::vector<std::string> arguments;
  // Only the middle of the line on standard error: the test puts "MODD: " before it and "; see
  // MODD --help" after it.
  std::string message;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of WrongLine;
// without it a failing case would be printed as raw bytes.
void PrintTo(const WrongLine& line, std::ostream* out) { *out << line.name; }

class WrongCommandLine : public ::testing::TestWithParam<WrongLine> {};

// The files that the lines name, such as a.csv, are not made here. Exit code 2, and not the 53 of
// a missing import file, shows that the line is judged before a file is opened.
TEST_P(WrongCommandLine, IsExitTwoAndOneLineAndTouchesNothing) {
  test_support::TempFolder club;
  club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE")}));
  // Taken after the course file is written and before the run, so that any file added, changed or
  // removed by the run shows as a difference.
  const auto before = FilesIn(club.path());
  DataRun run(club.path());
  EXPECT_EQ(run.Run(GetParam().arguments), 2);
  EXPECT_EQ(run.err.str(), "MODD: " + GetParam().message + "; see MODD --help\n");
  EXPECT_EQ(run.out.str(), "");
  EXPECT_TRUE(SameFiles(FilesIn(club.path()), before));
}

// For {"export", "-o"} the whole line expected is "MODD: -o needs the name of a file; see MODD
// --help". Options are judged by command: --update belongs to import and is unknown to export.
INSTANTIATE_TEST_SUITE_P(
    Lines, WrongCommandLine,
    ::testing::Values(
        WrongLine{"NoCommand", {}, "a command is needed: export, import, check, backup or restore"},
        WrongLine{"UnknownCommand", {"purge"}, "unknown command purge"},
        WrongLine{"UnknownOption", {"export", "--xml"}, "unknown option --xml"},
        WrongLine{"OutputWithoutFile", {"export", "-o"}, "-o needs the name of a file"},
        WrongLine{"ImportWithoutFile", {"import", "--dry-run"}, "import needs a file"},
        WrongLine{"ImportOfTwoFiles", {"import", "a.csv", "b.csv"}, "import takes no argument b.csv"},
        WrongLine{"CheckWithAnArgument", {"check", "x"}, "check takes no argument x"},
        WrongLine{"BackupIntoTwoFolders", {"backup", "a", "b"}, "backup takes no argument b"},
        WrongLine{"EncodingWithoutItsName", {"import", "a.csv", "--encoding"}, "--encoding needs a value"},
        WrongLine{"AnEncodingNotRead",
                  {"import", "--encoding=latin1", "a.csv"},
                  "the encoding latin1 is not known: MODD reads utf-8 and cp1252"},
        WrongLine{"UpdateOfAnExport", {"export", "--update"}, "unknown option --update"},
        WrongLine{"RestoreWithoutArchive", {"restore"}, "restore needs a file"},
        WrongLine{"RestoreOfTwoArchives", {"restore", "a.tar.gz", "b.tar.gz"}, "restore takes no argument b.tar.gz"},
        WrongLine{"AnExportFormatNotWritten",
                  {"export", "--format", "xml"},
                  "the format xml is not known: MODD writes csv, json, xlsx and ods"},
        WrongLine{"AFileNamedForAnotherFormat",
                  {"export", "-o", "c.xlsx", "--format=ods"},
                  "the file c.xlsx is named for another format than the one asked for"},
        WrongLine{"JsonAndAnotherFormat",
                  {"export", "--json", "--format", "csv"},
                  "--json and --format csv ask for two formats"},
        WrongLine{"ASpreadsheetFileToStandardOutput",
                  {"export", "--format", "xlsx"},
                  "a spreadsheet's own file is written with -o FILE, not to standard output"},
        WrongLine{"AByteOrderMarkOfJson", {"export", "--json", "--bom"}, "--bom is for a CSV export"},
        WrongLine{"NewWithoutItsIdentifier", {"import", "a.csv", "--new"}, "--new needs a value"}),
    [](const auto& named) { return std::string(named.param.name); });

struct ExportChoice {
  const char* name;
  std::vector<std::string> options;  // after "export -o FILE"
  // A name without a folder: the export writes it into the club folder, where the test reads it
  // back.
  const char* file;
  std::string begins;  // the bytes the file begins with, after a zip's first 30
  // True where the file has to begin with a zip's signature, false where it must not; it also
  // decides where the comparison with begins starts.
  bool zip;
};

void PrintTo(const ExportChoice& choice, std::ostream* out) { *out << choice.name; }

class ExportFormat : public ::testing::TestWithParam<ExportChoice> {};

// The file's name chooses a spreadsheet's own format, in any case; --format where the
// name does not say; any other name keeps the CSV, a byte order mark only when asked.
TEST_P(ExportFormat, IsTheOneTheNameOrTheOptionSays) {
  const ExportChoice& choice = GetParam();
  test_support::TempFolder club;
  club.Write(course::kCourseFileName, CourseFileBytes({Course("1", "ONE")}));
  DataRun run(club.path());
  // The options go after the file's name, so the format can be settled only once the whole line is
  // read.
  std::vector<std::string> arguments = {"export", "-o", choice.file};
  arguments.insert(arguments.end(), choice.options.begin(), choice.options.end());
  ASSERT_EQ(run.Run(arguments), 0) << run.err.str();
  const std::string bytes = club.Read(choice.file);
  EXPECT_EQ(bytes.substr(0, 4) == "PK\x03\x04", choice.zip);
  // A zip's first local header has 30 fixed bytes and then the member's name. For courses.ods the
  // 8 bytes from offset 30 have to be "mimetype", the member that an OpenDocument file puts first;
  // for a CSV or JSON the comparison starts at byte 0.
  EXPECT_EQ(bytes.substr(choice.zip ? 30 : 0, choice.begins.size()), choice.begins);
}

// The cases cover both spellings of the option, "--format ods" and "--format=XLSX", and capitals
// in the name and in the value. courses.json without an option stays a CSV: that ending chooses
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Choices, ExportFormat,
    ::testing::Values(ExportChoice{"XlsxByName", {}, "Courses.XLSX", "[Content_Types].xml", true},
                      ExportChoice{"OdsByName", {}, "courses.ods", "mimetype", true},
                      ExportChoice{"OdsByOption", {"--format", "ods"}, "courses", "mimetype", true},
                      ExportChoice{"XlsxByOption", {"--format=XLSX"}, "courses.dat", "[Content_Types].xml", true},
                      ExportChoice{"CsvWhateverTheName", {}, "courses.json", "identifier,name,", false},
                      ExportChoice{
                          "CsvWithAByteOrderMark", {"--bom"}, "courses.csv", "\xEF\xBB\xBFidentifier,name,", false},
                      ExportChoice{"JsonByOption", {"--format", "json"}, "courses.txt", "{\n  \"courses\"", false}),
    [](const auto& named) { return std::string(named.param.name); });

// Standard output takes the CSV a part at a time; the mark comes first there too.
TEST(DataCourseFileEdges, AByteOrderMarkBeginsTheCsvOnStandardOutput) {
  // With no course file the output is the mark and the header alone, so the comparison also shows
  // that the mark comes only once.
  test_support::TempFolder club;
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export", "--bom"}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(),
            "\xEF\xBB\xBFidentifier,name,location,date,deletion mark,tee count,last correction,RED,YEL,BLU,WHT,SLV,"
            "GLD\r\n");
}

TEST(DataCourseFileEdges, NoCourseFileExportsTheHeaderAloneAndMakesNoFile) {
  test_support::TempFolder club;
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"export"}), 0) << run.err.str();
  EXPECT_EQ(run.out.str(),
            "identifier,name,location,date,deletion mark,tee count,last correction,RED,YEL,BLU,WHT,SLV,GLD\r\n");
  // Reading must not create the file: an export leaves a folder without courses as it was.
  EXPECT_FALSE(club.Exists(course::kCourseFileName));
}

TEST(DataCourseFileEdges, ImportOverATrailingPieceStartsAtTheNextWholeRecord) {
  test_support::TempFolder club;
  robustness_test::WriteSettings(club.path());
  const std::string kept = CourseFileBytes({Course("1", "ONE")});
  // Four bytes, less than a record, after one whole record.
  club.Write(course::kCourseFileName, kept + "torn");
  // The deletion mark, tee count and last correction columns are left out, yet the record has to
  // equal the helper's course byte for byte; the values here therefore have to match those of
  // Course.
  club.Write("in.csv",
             "identifier,name,location,date,RED,YEL,BLU,WHT,SLV,GLD\r\n"
             "2,TWO,\"BEAUFORT, SC\",12-22-2026,68.8,70.1,71.4,72.0,73.3,74.6\r\n");
  DataRun run(club.path());
  ASSERT_EQ(run.Run({"import", club.PathOf("in.csv")}), 0) << run.err.str();
  // The new record takes the place of the piece. Added after the four bytes, it would be out of
  // step with the record length.
  EXPECT_EQ(club.Read(course::kCourseFileName), kept + CourseFileBytes({Course("2", "TWO")}));
  EXPECT_NE(run.out.str().find("The piece of 4 bytes after the last record is gone"), std::string::npos)
      << run.out.str();
}

TEST(DataCourseFileEdges, AMissingImportFileIsError53NamingIt) {
  test_support::TempFolder club;
  DataRun run(club.path());
  EXPECT_EQ(run.Run({"import", club.PathOf("nowhere.csv")}), 53);
  // The part that is the same on every system; the system's own reason and the closing bracket
  // follow it.
  const std::string told = "MODD: error 53: file not found (open " + club.PathOf("nowhere.csv") + ": ";
#ifdef _WIN32
  // After the file's name, the system's own words, which differ between Windows and Wine.
  EXPECT_EQ(run.err.str().substr(0, told.size()), told);
  EXPECT_TRUE(run.err.str().ends_with(")\n")) << run.err.str();
  // The first newline is also the last character, so the message is a single line whatever the
  // system's words are.
  EXPECT_EQ(run.err.str().find('\n'), run.err.str().size() - 1) << run.err.str();
#else
  EXPECT_EQ(run.err.str(), told + "No such file or directory)\n");
#endif
}

}  // namespace
}  // namespace data_test
