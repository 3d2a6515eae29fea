// The printed course listing: the mode screen, the bytes sent to the printer and the
// screen while it prints.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "course/listing_lines.h"
#include "kit/errors.h"
#include "platform/failure.h"
#include "platform/headless/headless_run.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using course::CourseRecord;

const std::string kElite = "\x1b@\x1bM\r\n";
const std::string kCondensed = "\x1b@\x1b\x0f\r\n";
// The heading of the settings that WriteSettings writes.
const std::string kHeading = " The TEEWISE" + std::string(27, ' ') + "Tallowmere, South Carolina\r\n";

CourseRecord Augusta() {
  CourseRecord course = Course("1234", "AUGUSTA NATIONAL GOLF COURSE", "AUGUSTA, GEORGIA");
  course::LSet(course.RecordDate, course::kDateWidth, "04-11-1991");
  course.Ratings = {68.8f, 70.0f, 71.3f, 72.9f, 74.1f, 5.0f};
  return course;
}

// The block of Augusta() printed on 12-22-2026, written out column by column.
std::string AugustaBlock() {
  const std::string rule = "   " + std::string(70, '=') + "\r\n";
  std::string block = "\r\n\r\n" + rule;
  block += std::string("   ") + " Course I.D. :  " + "1234" + "      " +
           " Name     : " + "AUGUSTA NATIONAL GOLF COURSE" + "\r\n";
  block += std::string("   ") + " # of Courses: " + " 6 " + "        " + " Location : " + "AUGUSTA, GEORGIA" + "\r\n";
  block += std::string("   ") + " Origin Date :  " + "04-11-1991" + "          " +
           " Current Date    : " + "12-22-2026" + "\r\n";
  block += "   " + std::string(70, '-') + "\r\n";
  block += std::string("   ") + "RED / 1" + "  " + "Crs Rtg: 68.8" + "  " + "YEL / 2" + "  " + "Crs Rtg: 70.0" + "  " +
           "BLU / 3" + "  " + "Crs Rtg: 71.3" + "\r\n";
  block += std::string("   ") + "WHT / 4:" + " " + "Crs Rtg: 72.9" + "  " + "SLV / 5:" + " " + "Crs Rtg: 74.1" + "  " +
           "GOLD / 6:" + "Crs Rtg:  5.0" + "\r\n";
  block += rule;
  return block;
}

// The names printed, in the order of their blocks.
std::vector<std::string> PrintedNames(const std::string& bytes) {
  std::vector<std::string> names;
  const std::string label = " Name     : ";
  for (auto at = bytes.find(label); at != std::string::npos; at = bytes.find(label, at + 1)) {
    const auto start = at + label.size();
    names.push_back(bytes.substr(start, bytes.find('\r', start) - start));
  }
  return names;
}

// A printer that copies the screen as each piece is sent, and can fail at a chosen
// piece with a chosen failure.
class WatchingPrinter : public platform::PrinterPort {
 public:
  void Send(std::string_view bytes) override {
    ++sends;
    if (fail_at && sends == *fail_at) throw platform::Failure(fail_with);
    if (screen != nullptr) shots.push_back(*screen);
    received.append(bytes);
  }
  const pc::TextScreen* screen = nullptr;
  std::optional<int> fail_at;
  int fail_with = 0;
  int sends = 0;
  std::string received;
  std::vector<pc::TextScreen> shots;
};

// A display that keeps what the user was last shown.
class ShownDisplay : public platform::Display {
 public:
  void Present(const pc::TextScreen& screen) override { shown = screen; }
  pc::TextScreen shown;
};

class ListingTest : public CourseTest {
 protected:
  ListingTest() { WriteSettings(); }
  const std::string& Printed() const { return machine.printer.bytes; }
  bool ShowsMainMenu() const { return Text(2, 31, 17) == "M A I N   M E N U"; }
};

TEST_F(ListingTest, ModeScreen) {
  WriteCourses({Augusta()});
  Run("CP");
  EXPECT_EQ(Text(2, 20, 39), "P R I N T   C O U R S E   L I S T I N G");
  EXPECT_EQ(Text(3, 3, 26), "Elite mode  Condensed mode");
  EXPECT_EQ(CellAt(3, 3).foreground, 15);
  EXPECT_EQ(CellAt(3, 15).foreground, 15);
  EXPECT_EQ(CellAt(3, 16).foreground, 1);
  EXPECT_EQ(CellAt(7, 18).character, 0xC9);
  EXPECT_EQ(CellAt(7, 18).foreground, 15);
  EXPECT_EQ(CellAt(7, 18).background, 3);
  struct Line {
    int row, column;
    const char* text;
    int foreground, background;
  };
  const Line lines[] = {
      {8, 26, " To print the golf list: ", 13, 3},
      {9, 20, "  Press <E> for elite mode  (12 CPI) ", 14, 3},
      {10, 19, "  Press <C> for condensed mode (17 CPI)", 10, 3},
      {15, 24, "\xDD CAUTION: \xDE", 29, 6},
      {16, 24, " A Printer MUST BE CONNECTED ", 12, 6},
      {17, 24, " to this System and TURNED ON", 12, 6},
      {18, 24, " to print Course Listing!    ", 12, 6},
  };
  for (const auto& line : lines) {
    EXPECT_EQ(Text(line.row, line.column, static_cast<int>(std::string(line.text).size())), line.text) << line.row;
    EXPECT_EQ(CellAt(line.row, line.column + 1).foreground, line.foreground) << line.row;
    EXPECT_EQ(CellAt(line.row, line.column + 1).background, line.background) << line.row;
  }
  EXPECT_EQ(CellAt(15, 22).foreground, 29);  // the caution box blinks
  EXPECT_EQ(CellAt(15, 22).background, 6);
}

TEST_F(ListingTest, EscOrQOnTheModeScreenPrintsNothing) {
  WriteCourses({Augusta()});
  for (const std::string script : {"CP{Esc}", "CPQ", "CPq"}) {
    CourseStart fresh(folder.path());
    EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd(script)), "script ended");
    EXPECT_EQ(platform::headless::TextAt(fresh.machine.platform.screen, 2, 31, 17), "M A I N   M E N U") << script;
    EXPECT_EQ(fresh.machine.printer.bytes, "") << script;
  }
}

TEST_F(ListingTest, WrongKeyGivesMessageEightAndTheModeScreenAgain) {
  WriteCourses({Augusta()});
  Run("CPX");
  EXPECT_NE(Row(18).find(kit::ErrorMessage(kit::Message::kImproperSelection)), std::string::npos);

  test_support::TempFolder other;
  other.Write("ITEM.003", folder.Read("ITEM.003"));
  other.Write("ITEM.002", CourseFileBytes({Augusta()}));
  CourseStart fresh(other.path());
  EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd("CPX{Enter}")), "script ended");
  EXPECT_EQ(platform::headless::TextAt(fresh.machine.platform.screen, 8, 26, 25), " To print the golf list: ");
  EXPECT_EQ(fresh.machine.printer.bytes, "");
}

TEST_F(ListingTest, OneCourseInEachModeIsPrintedByteForByte) {
  WriteCourses({Augusta()});
  struct Case {
    const char* key;
    const std::string& codes;
  };
  const Case cases[] = {{"E", kElite}, {"c", kCondensed}};
  for (const auto& c : cases) {
    CourseStart fresh(folder.path());
    EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd(std::string("CP") + c.key)), "script ended");
    EXPECT_EQ(fresh.machine.printer.bytes, c.codes + kHeading + AugustaBlock()) << c.key;
    // The listing ends on the main menu; the course last looked up is in the buffer.
    EXPECT_EQ(platform::headless::TextAt(fresh.machine.platform.screen, 2, 31, 17), "M A I N   M E N U") << c.key;
    EXPECT_EQ(fresh.program.CourseBuffer, Augusta()) << c.key;
  }
}

// Control codes in a damaged course's text fields reach the printer as blanks, so that
// they neither drive the printer nor a terminal showing "LPT1": with each code in place
// of the blanks of the name and the location, the block is Augusta's own.
TEST_F(ListingTest, ControlCodesInTheTextFieldsArePrintedAsBlanks) {
  for (const char code : {'\x00', '\x07', '\x0a', '\x0d', '\x1b', '\x1f', '\x7f'}) {
    CourseRecord damaged = Augusta();
    std::string name = "AUGUSTA NATIONAL GOLF COURSE";
    std::string location = "AUGUSTA, GEORGIA";
    std::replace(name.begin(), name.end(), ' ', code);
    std::replace(location.begin(), location.end(), ' ', code);
    course::LSet(damaged.CourseName, course::kNameWidth, name);
    course::LSet(damaged.CourseLocation, course::kLocationWidth, location);
    WriteCourses({damaged});
    CourseStart fresh(folder.path());
    EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd("CPE")), "script ended");
    EXPECT_EQ(fresh.machine.printer.bytes, kElite + kHeading + AugustaBlock()) << int{code};
  }
}

TEST_F(ListingTest, EmptySettingsPrintABlankHeading) {
  std::filesystem::remove(folder.PathOf("ITEM.003"));
  WriteCourses({Augusta()});
  Run("{Enter}CPE");  // the key ends the report of the missing settings
  EXPECT_EQ(Printed(), kElite + std::string(39, ' ') + "\r\n" + AugustaBlock());
}

TEST_F(ListingTest, EscStopsBeforeTheNextBlockAndOtherKeysAreDropped) {
  CourseRecord second = Augusta();
  course::LSet(second.CourseId, course::kIdWidth, "2000");
  WriteCourses({second, Augusta()});
  struct Case {
    const char* script;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"CPE{Ahead}{Esc}", {}},
      {"CPE{Ahead}x{Ahead}{Esc}", {"AUGUSTA NATIONAL GOLF COURSE"}},
      {"CPE{Ahead}x{Ahead}{Down}", {"AUGUSTA NATIONAL GOLF COURSE", "AUGUSTA NATIONAL GOLF COURSE"}},
  };
  for (const auto& c : cases) {
    CourseStart fresh(folder.path());
    EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd(c.script)), "script ended");
    const std::string& bytes = fresh.machine.printer.bytes;
    EXPECT_EQ(bytes.substr(0, kElite.size() + kHeading.size()), kElite + kHeading) << c.script;
    EXPECT_EQ(PrintedNames(bytes), c.names) << c.script;
    EXPECT_EQ(bytes.size(), kElite.size() + kHeading.size() + c.names.size() * AugustaBlock().size()) << c.script;
    // The keys taken while printing never reach the main menu that follows.
    EXPECT_EQ(platform::headless::TextAt(fresh.machine.platform.screen, 2, 31, 17), "M A I N   M E N U") << c.script;
    EXPECT_EQ(platform::headless::RowText(fresh.machine.platform.screen, 18)
                  .find(kit::ErrorMessage(kit::Message::kCorrectInformationRequired)),
              std::string::npos)
        << c.script;
  }
}

// For a printer that prints whole documents (Windows' spooler), whatever ends the
// listing ends one document of everything sent: its last course, Esc, a hot key, a
// failing printer. Leaving the mode screen sends nothing and ends none.
TEST_F(ListingTest, EveryEndOfTheListingEndsOneDocumentOfWhatWasSent) {
  CourseRecord second = Augusta();
  course::LSet(second.CourseId, course::kIdWidth, "2000");
  WriteCourses({second, Augusta()});
  using Document = platform::headless::MemoryPrinter::Document;
  const std::size_t heading = kElite.size() + kHeading.size();
  const std::size_t whole = heading + 2 * AugustaBlock().size();
  struct Case {
    const char* script;
    std::optional<int> failure;
    std::vector<Document> documents;
  };
  const Case cases[] = {
      {"CPE", std::nullopt, {{"Course Listing", whole}}},
      {"CPE{Ahead}x{Ahead}{Esc}", std::nullopt, {{"Course Listing", heading + AugustaBlock().size()}}},
      {"CPE{Ahead}{F10}", std::nullopt, {{"Course Listing", heading}}},
      {"CPE", pc::error::kOutOfPaper, {{"Course Listing", 0}}},
      {"CPECPC", std::nullopt, {{"Course Listing", whole}, {"Course Listing", 2 * whole}}},
      {"CP{Esc}", std::nullopt, {}},
  };
  for (const auto& c : cases) {
    CourseStart fresh(folder.path());
    fresh.machine.printer.fail_with = c.failure;
    fresh.RunToEnd(c.script);
    EXPECT_EQ(fresh.machine.printer.documents, c.documents) << c.script;
    EXPECT_EQ(fresh.machine.printer.bytes.size(), c.documents.empty() ? 0 : c.documents.back().end) << c.script;
  }
}

// A printer that cannot end the document (Windows' spooler refusing it) while a hot key
// or a failure is already taking the program out of the listing leaves that to go on:
// F10 still returns to the main menu, a failing port still shows its own error. Only
// where the listing ended by itself is the end's failure the one the error trap shows.
TEST_F(ListingTest, AFailingEndOfTheDocumentNeverReplacesWhatEndsTheListing) {
  CourseRecord second = Augusta();
  course::LSet(second.CourseId, course::kIdWidth, "2000");
  WriteCourses({second, Augusta()});
  struct Case {
    const char* script = nullptr;
    std::optional<int> send_failure;
    const char* title = nullptr;       // row 2 from column 31
    const char* error_line = nullptr;  // row 10 from column 19 of the error box; none without one
  };
  const Case cases[] = {
      {"CPE{Ahead}{F10}", std::nullopt, "M A I N   M E N U", nullptr},
      {"CPE", pc::error::kOutOfPaper, " C O U R S E   L ", " System/program has detected error #:  27"},
      {"CPE", std::nullopt, " C O U R S E   L ", " System/program has detected error #:  25"},
  };
  for (const auto& c : cases) {
    CourseStart fresh(folder.path());
    fresh.machine.printer.fail_with = c.send_failure;
    fresh.machine.printer.end_fails_with = pc::error::kDeviceFault;
    ASSERT_TRUE(fresh.Run(c.script)) << c.script;
    EXPECT_EQ(fresh.Text(2, 31, 17), c.title) << c.script;
    if (c.error_line != nullptr) {
      EXPECT_EQ(fresh.Text(9, 14, 13), "\xDD F L A S H \xDE") << c.script;
      EXPECT_EQ(fresh.Text(10, 19, 41), c.error_line) << c.script;
    } else {
      EXPECT_NE(fresh.Text(9, 14, 13), "\xDD F L A S H \xDE") << c.script;
    }
    EXPECT_TRUE(fresh.machine.printer.documents.empty()) << c.script;
  }
}

// Courses are looked up by identifier for each index position: a doubled identifier
// prints the course the search finds at each of its positions, and one the search
// cannot find (a byte below the blank puts it before a shorter identifier in the index)
// is left out.
TEST_F(ListingTest, EachPositionPrintsTheCourseItsIdentifierFinds) {
  struct Case {
    const char* name;
    std::vector<CourseRecord> stored;
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      {"doubled identifier",
       {Course("10", "FIRST"), Course("10", "SECOND"), Course("20", "THIRD")},
       {"SECOND", "SECOND", "THIRD"}},
      {"identifier not found", {Course("1\x01", "LOW BYTE"), Course("1", "ONE"), Course("2", "TWO")}, {"ONE", "TWO"}},
  };
  for (const auto& c : cases) {
    WriteCourses(c.stored);
    CourseStart fresh(folder.path());
    EXPECT_EQ(platform::headless::Describe(fresh.RunToEnd("CPE")), "script ended");
    EXPECT_EQ(PrintedNames(fresh.machine.printer.bytes), c.printed) << c.name;
  }
}

TEST_F(ListingTest, RatingsZeroSeventyAndHundredAtTheirStops) {
  CourseRecord course = Augusta();
  course.Ratings = {0.0f, 70.0f, 100.0f, 100.0f, 0.0f, 70.0f};
  WriteCourses({course});
  Run("CPE");
  const std::string tees = std::string("   ") + "RED / 1" + "  " + "Crs Rtg:  0.0" + "  " + "YEL / 2" + "  " +
                           "Crs Rtg: 70.0" + "  " + "BLU / 3" + "  " + "Crs Rtg: %100.0" + "\r\n" + "   " +
                           "WHT / 4:" + " " + "Crs Rtg: %100.0" + "SLV / 5:" + " " + "Crs Rtg:  0.0" + "  " +
                           "GOLD / 6:" + "Crs Rtg: 70.0" + "\r\n";
  EXPECT_NE(Printed().find(tees), std::string::npos) << Printed();
}

TEST(ListingLinesTest, NumbersAndRatingsInTheirPrintedForm) {
  struct Number {
    int value;
    const char* text;
  };
  for (const Number& n : {Number{6, " 6 "}, Number{0, " 0 "}, Number{-5, "-5 "}, Number{12345, " 12345 "}}) {
    EXPECT_EQ(course::ListedNumber(n.value), n.text) << n.value;
  }
  struct Rating {
    float value;
    std::string text;
  };
  const Rating ratings[] = {{70.0f, "Crs Rtg: 70.0"},
                            {0.0f, "Crs Rtg:  0.0"},
                            {100.0f, "Crs Rtg: %100.0"},
                            {5.0f, "Crs Rtg:  5.0"},
                            {68.8f, "Crs Rtg: 68.8"},
                            {99.96f, "Crs Rtg: %100.0"},
                            {-5.0f, "Crs Rtg: -5.0"},
                            {-10.0f, "Crs Rtg: %-10.0"},
                            {1234567.0f, "Crs Rtg: %1234567.0"},
                            // Rounded as the card rounds: halves away from zero on the
                            // shortest decimal form.
                            {64.25f, "Crs Rtg: 64.3"},
                            {72.35f, "Crs Rtg: 72.4"},
                            {-0.05f, "Crs Rtg: -0.1"},
                            {-64.25f, "Crs Rtg: %-64.3"},
                            {1234.55f, "Crs Rtg: %1234.6"},
                            {1e30f, "Crs Rtg: %1" + std::string(30, '0') + ".0"}};
  for (const Rating& r : ratings) EXPECT_EQ(course::ListedRating(r.value), r.text) << r.value;
}

// A tab stop fills blanks up to its column; one the head stands past is taken on the
// next line.
TEST(ListingLinesTest, TabStops) {
  struct Case {
    const char* before;
    int stop;
    const char* bytes;
  };
  const Case cases[] = {
      {"", 1, ""},          {"", 4, "   "}, {"abc", 4, "abc"}, {"abc", 6, "abc  "}, {"abcdef", 4, "abcdef\r\n   "},
      {"ab", 2, "ab\r\n "},
  };
  for (const auto& c : cases) {
    course::PrinterLine line;
    course::Print(line, c.before);
    course::TabTo(line, c.stop);
    course::Print(line, "X");
    EXPECT_EQ(course::Ended(line), std::string(c.bytes) + "X\r\n") << c.before << " to " << c.stop;
  }
  // A rating too wide for its place pushes the next label to its stop on a new line.
  CourseRecord course = Augusta();
  course.Ratings[0] = 1.0e6f;
  const std::string block = course::CourseBlock(course, "12-22-2026");
  EXPECT_NE(block.find("   RED / 1  Crs Rtg: %1000000.0\r\n" + std::string(27, ' ') + "YEL / 2  Crs Rtg: 70.0"),
            std::string::npos);
}

// While printing: the title bar with no hot letters, the logo and the Esc box, for
// every course; a port that fails at a block goes to the error trap and the listing is
// not taken up again.
TEST_F(ListingTest, ScreenWhilePrintingAndAPortFailingPartWay) {
  WatchingPrinter printer;
  printer.fail_at = 4;  // the block of the second course
  printer.fail_with = pc::error::kDeviceFault;
  {
    CourseRecord second = Augusta();
    course::LSet(second.CourseId, course::kIdWidth, "2000");
    WriteCourses({second, Augusta()});
  }
  auto& m = machine;
  // What the user sees as each piece goes to the printer, not only what was drawn: the
  // listing waits for no key that would show its screen.
  ShownDisplay display;
  platform::Platform watched(platform::Services{m.clock, display, m.keys, m.tones, printer, m.files, m.launcher});
  printer.screen = &display.shown;
  course::CourseProgram run(watched);
  const auto end = platform::headless::RunHeadless(m.keys, "CPEx", [&] { return course::ProgramStart(run); });
  EXPECT_EQ(platform::headless::Describe(end), "script ended");
  ASSERT_EQ(printer.shots.size(), 3u);
  const pc::TextScreen& shot = printer.shots[2];  // shown as the first block went out
  EXPECT_EQ(platform::headless::TextAt(shot, 2, 20, 39), "P R I N T   C O U R S E   L I S T I N G");
  EXPECT_EQ(platform::headless::TextAt(shot, 3, 1, 68), std::string(68, ' '));
  EXPECT_EQ(platform::headless::TextAt(shot, 3, 69, 8), "F10=Quit");
  EXPECT_EQ(platform::headless::TextAt(shot, 7, 33, 15), " \xDF\xDB\xDF  \xDB \xDB  \xDB\xDF\xDF ");
  EXPECT_EQ(shot.At(10, 22).character, 0xC9);
  EXPECT_EQ(shot.At(10, 22).foreground, 11);
  EXPECT_EQ(shot.At(10, 22).background, 1);
  EXPECT_EQ(platform::headless::TextAt(shot, 11, 25, 29), " Press <Esc> to quit printing");
  EXPECT_EQ(shot.At(11, 25).foreground, 13);
  EXPECT_EQ(shot.At(11, 25).background, 1);
  // The failure went to the error trap; after its key the main menu, nothing more sent.
  EXPECT_EQ(printer.sends, 4);
  EXPECT_EQ(printer.received, kElite + kHeading + AugustaBlock());
  EXPECT_EQ(platform::headless::TextAt(watched.screen, 2, 31, 17), "M A I N   M E N U");
}

TEST_F(ListingTest, OutOfPaperReachesTheErrorTrap) {
  WriteCourses({Augusta()});
  machine.printer.fail_with = pc::error::kOutOfPaper;
  Run("CPE");
  EXPECT_EQ(Text(9, 14, 13), "\xDD F L A S H \xDE");
  EXPECT_EQ(Text(10, 19, 41), " System/program has detected error #:  27");
  EXPECT_EQ(Printed(), "");
}

}  // namespace
}  // namespace course_test
