// The tables of the hardware steps: display names and flags, printer names and the
// lines of the printer list.

#include "startup/hardware_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/startup/startup_fixture.h"

namespace startup_test {
namespace {

// Checks the lookups that turn a stored choice into a readable name, and the text of the printer
// list. VideoNameOf and PrinterNameOf both read the choice from the program's Settings and write
// the name back there, so each test sets the choice, calls the function and reads the name. A
// choice outside the table must leave the old name untouched, which the marker "KEPT" makes
// visible. PrinterListLine needs only a line number and is tested without the fixture.
TEST_F(StartupTest, VideoNameOfEveryDisplayChoice) {
  struct Case {
    std::string choice, name;
  };
  for (const Case& display : std::vector<Case>{{"1", "Cga Black & White"},
                                               {"2", "Ega Black & White"},
                                               {"3", "Vga Black & White"},
                                               {"4", "Cga 16 Color Display"},
                                               {"5", "Ega 64 Color Display"},
                                               {"6", "Vga 256 Color Display"},
                                               {"7", "Mda (Monochrome) Display"},
                                               {"8", "KEPT"},
                                               {"", "KEPT"},
                                               {"55", "KEPT"}}) {
    // Set again for every case; otherwise the name from the case before would remain and could
    // hide a lookup that wrote nothing.
    run.program.Settings.VideoSystemName = "KEPT";
    run.program.Settings.VideoChoice = display.choice;
    startup::VideoNameOf(run.program);
    EXPECT_EQ(run.program.Settings.VideoSystemName, display.name) << display.choice;
  }
}

// The list is in letter order, so the position gives the letter: index 6 is 'G', "Epson FX
// Series", and index 25 is 'Z'. Inserting a model shifts every letter after it.
TEST_F(StartupTest, PrinterNameOfEveryLetter) {
  const std::vector<std::string> names = {"ALPS ALQ Series",
                                          "ALPS P2000 Series",
                                          "Brother M-1800 Series",
                                          "Citizen MSP Series",
                                          "Citizen GSX Series",
                                          "Epson EX Series",
                                          "Epson FX Series",
                                          "Epson LQ Series",
                                          "Epson LX Series",
                                          "Epson MX Series",
                                          "Epson RX Series",
                                          "HP Laserjet I, II",
                                          "HP Laserjet III",
                                          "IBM Graphics",
                                          "IBM Proprinter",
                                          "NEC 500 Series",
                                          "Okidata ML Series",
                                          "Okidata 2410",
                                          "Olivetti PR Series",
                                          "Panasonic KX P-1100 Series",
                                          "Panasonic KX P-1600 Series",
                                          "Star Micronics NX Series",
                                          "Star Micronics SG/SR Series",
                                          "Seikosha SK/SP Series",
                                          "Toshiba P1300 Series",
                                          "Toshiba P300 Series"};
  // Stops here on a wrong count, since a longer list would run past 'Z' and a shorter one would
  // leave letters untested.
  ASSERT_EQ(names.size(), 26u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    run.program.Settings.PrinterLetter = std::string(1, static_cast<char>('A' + i));
    startup::PrinterNameOf(run.program);
    EXPECT_EQ(run.program.Settings.PrinterName, names[i]) << run.program.Settings.PrinterLetter;
  }
  // Near misses: a lower-case letter, no letter, two valid letters together and a sign. Only a
  // single capital selects a printer.
  for (const std::string letter : {"a", "", "AB", "&"}) {
    run.program.Settings.PrinterName = "KEPT";
    run.program.Settings.PrinterLetter = letter;
    startup::PrinterNameOf(run.program);
    EXPECT_EQ(run.program.Settings.PrinterName, "KEPT") << letter;
  }
}

TEST(PrinterListTest, ThirteenLinesOfTwoModelsEach) {
  EXPECT_EQ(startup::PrinterListLine(1), " A - ALPS ALQ Series         N - IBM Graphics                ");
  EXPECT_EQ(startup::PrinterListLine(3), " C - Brother M-1800 Series   P - NEC 500 Series              ");
  EXPECT_EQ(startup::PrinterListLine(10), " J - Epson MX Series         W - Star Micronics SG/SR Series ");
  EXPECT_EQ(startup::PrinterListLine(13), " M - HP Laserjet III         Z - Toshiba P300 Series         ");
  // The second model starts after 29 characters; its 4 for letter and dash, the 27 of the longest
  // name, "Star Micronics SG/SR Series", and a closing blank make 61. Equal widths keep the right
  // edge of the table straight.
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(startup::PrinterListLine(k).size(), 61u) << k;
}

}  // namespace
}  // namespace startup_test
