/*
 * Checks the numbered error texts and the box that shows them over the screen until a key comes,
 * for both programs. ErrorBoxTest builds a machine for its program and holds the random number at
 * 0.5, so that the message colour is known beforehand. Keys are scripted before ShowError is
 * called, because the call comes back only with a key; when none is to come, the script throws
 * ScriptEnded. The pacing tests let the machine's clock run for ten seconds and count passes and
 * waits.
 */
#include "kit/errors.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

using kit::Program;
using platform::headless::ScriptEnded;

// Fourteen notes, A to G in octave 3 and again in octave 2. The pacing test relies on that count
// when it cuts the recorded tones into tunes.
constexpr std::string_view kTune = "MB T240L64o3ABCDEFGo2ABCDEFG";

TEST(ErrorMessageTest, CatalogueHoldsTheNumberedTexts) {
  using kit::Message;
  const struct {
    Message message;
    int number;
    std::string_view text;
  } cases[] = {
      {Message::kCorrectInformationRequired, 1, " You must enter the correct information !"},
      {Message::kProperPasswordRequired, 2, " You MUST enter a proper password !"},
      {Message::kCourseNotFound, 3, " The name of the course was not found! Try again!"},
      {Message::kChangeNotAllowed, 5, " Changes to this area are not allowed !"},
      {Message::kNoRecords, 6, " There are NO RECORDS in the database !"},
      {Message::kNoPrinter, 7, " There is NO PRINTER connected to your system !"},
      {Message::kImproperSelection, 8, " You have made an improper selection !"},
      {Message::kYesOrNoRequired, 9, " Your input requires a (Y)es or (N)o response !"},
      {Message::kEmptyAreaChangeNotAllowed, 10, " Changes to empty areas are not allowed !"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.message), c.number) << c.text;
    EXPECT_EQ(kit::ErrorMessage(c.message), c.text) << c.number;
  }
  // Number 4 has no text, so the catalogue must answer with an empty one.
  EXPECT_EQ(kit::ErrorMessage(static_cast<Message>(4)), "");
}

struct BoxCase {
  Program program;
  int bottom;
  int frame_colour;
  int shadow;
  std::string title;
  int message_colour;  // with the random number 0.5
  int continue_row;
  int continue_colour;
  bool tune;
};

class ErrorBoxTest : public testing::TestWithParam<BoxCase> {
 protected:
  // GoogleTest sets the parameter before it builds the fixture, so GetParam works already in this
  // initialiser.
  KitMachine m{GetParam().program};
  void SetUp() override { m.machine.clock.SetRandomValues({0.5}); }
};

TEST_P(ErrorBoxTest, BoxShowsTheMessageAndTheContinueLine) {
  const BoxCase& c = GetParam();
  // A mark to look for afterwards: the key that closes the box must not replace it.
  m.kit.LastKey = "M";
  m.machine.keys.Append("{Ahead}x");
  kit::ShowError(m.kit, kit::Message::kCourseNotFound);
  const auto& screen = m.screen();
  EXPECT_TRUE(CellsAre(screen, 17, 10, "\xC9\xCD", c.frame_colour, 0));
  EXPECT_TRUE(CellsAre(screen, 17, 12, "\xDD" + c.title + "\xDE", c.frame_colour, 0));
  EXPECT_TRUE(CellsAre(screen, c.bottom, 10, "\xC8", c.frame_colour, 0));
  EXPECT_TRUE(CellsAre(screen, c.bottom, 65, "\xBC", c.frame_colour, 0));
  EXPECT_TRUE(CellsAre(screen, 18, 66, "\xDB\xDB", c.shadow, 0));
  // The shadow starts two columns right of the box's left edge, one row below it: 65 - 10 = 55
  // cells, columns 12 to 66.
  EXPECT_TRUE(CellsAre(screen, c.bottom + 1, 12, Repeat('\xDB', 55), c.shadow, 0));
  EXPECT_TRUE(CellsAre(screen, 18, 13, " The name of the course was not found! Try again!", c.message_colour, 0));
  // The message brings its own leading blank in column 13, so column 12 must still be the frame's.
  // In the startup box the colours, 31 against 15, tell the two blanks apart.
  EXPECT_TRUE(CellsAre(screen, 18, 12, " ", c.frame_colour, 0));
  EXPECT_TRUE(CellsAre(screen, c.continue_row, 25, " Press any key to continue. ", c.continue_colour, 0));
  EXPECT_EQ(screen.foreground(), 11);
  EXPECT_EQ(screen.background(), 1);
  // The key is dropped; the last key of the key wait stays.
  EXPECT_EQ(m.kit.LastKey, "M");
  EXPECT_EQ(m.machine.keys.keys_waiting(), 0u);
  // Ended after the first pass, without waiting.
  EXPECT_EQ(m.machine.keys.waits(), 0);
  const std::vector<std::string> tunes =
      c.tune ? std::vector<std::string>{std::string(kTune)} : std::vector<std::string>{};
  EXPECT_EQ(m.machine.tones.strings, tunes);
}

TEST_P(ErrorBoxTest, MessageSevenLandsAtColumnFourteen) {
  // An extended key closes the box just as a letter does.
  m.machine.keys.Append("{Ahead}{PgDn}");
  kit::ShowError(m.kit, kit::Message::kNoPrinter);
  // The column fits centring between the frame's sides, columns 11 to 64: (54 - 47) / 2 is 3, and
  // 11 + 3 = 14. Message 3, two characters longer, starts at 13.
  EXPECT_TRUE(
      CellsAre(m.screen(), 18, 14, " There is NO PRINTER connected to your system !", GetParam().message_colour, 0));
  EXPECT_TRUE(CellsAre(m.screen(), 18, 13, " ", GetParam().frame_colour, 0));
  EXPECT_EQ(m.machine.keys.keys_waiting(), 0u);
}

TEST_P(ErrorBoxTest, BoxWaitsForAKey) {
  // No key to come: the box stays up and waits.
  EXPECT_THROW(kit::ShowError(m.kit, kit::Message::kCorrectInformationRequired), ScriptEnded);
  EXPECT_TRUE(CellsAre(m.screen(), 18, 17, " You must enter the correct information !", GetParam().message_colour, 0));
}

INSTANTIATE_TEST_SUITE_P(Programs, ErrorBoxTest,
                         testing::Values(BoxCase{Program::kCourse, 20, 12, 6, " E R R O R : ", 12, 19, 12, true},
                                         BoxCase{Program::kStartup, 21, 31, 1, " <<<  E R R O R  >>> ", 15, 20, 31,
                                                 false}),
                         [](const auto& test) { return NameOf(test.param.program); });

TEST(ErrorBoxPacingTest, CourseBoxFlashesInTimeWithItsTune) {
  KitMachine m{Program::kCourse};
  const std::vector<double> randoms = {0.0, 0.3, 0.5, 0.99};
  // The four pairs fit 9 + int(7 * random): 0.3 gives 2.1 and so 11, 0.99 gives 6.93 and so 15.
  const std::vector<int> colours = {9, 11, 12, 15};
  m.machine.clock.SetRandomValues(randoms);
  m.machine.keys.Append("{Wait 10}x");
  kit::ShowError(m.kit, kit::Message::kImproperSelection);

  const auto& tones = m.machine.tones;
  const int passes = static_cast<int>(tones.strings.size());
  ASSERT_GT(passes, 0);
  for (const std::string& played : tones.strings) EXPECT_EQ(played, kTune);
  ASSERT_EQ(tones.tones.size() % 14, 0u);
  const platform::Millis tune_length =
      std::accumulate(tones.tones.begin(), tones.tones.begin() + 14, platform::Millis{0},
                      [](platform::Millis sum, const pc::Tone& tone) { return sum + tone.duration; });
  ASSERT_GT(tune_length, 0);

  // The queue of 32 entries takes two tunes at once; after that every pass waits for
  // the room of one more: one pass per tune played, never a pass without one.
  const platform::Millis elapsed = m.machine.clock.Now();
  EXPECT_GE(elapsed, 10000);
  EXPECT_GE(passes, elapsed / tune_length);
  // With a tune of 200 ms and 10000 ms gone, 50 to 53 passes would be accepted. The spare three
  // cover the tunes queued ahead and the remainder that the division drops.
  EXPECT_LE(passes, elapsed / tune_length + 3);
  EXPECT_LE(m.machine.keys.waits(), passes);

  // Every pass drew the message in a colour of its own random number.
  const int last = colours[static_cast<std::size_t>(passes - 1) % colours.size()];
  EXPECT_TRUE(CellsAre(m.screen(), 18, 19, " You have made an improper selection !", last, 0));
  EXPECT_TRUE(CellsAre(m.screen(), 19, 25, " Press any key to continue. ", last, 0));
  // The frame keeps its fixed 12 while the two texts change colour.
  EXPECT_TRUE(CellsAre(m.screen(), 17, 10, "\xC9", 12, 0));
}

TEST(ErrorBoxPacingTest, StartupBoxLooksAtTheKeyboardWithoutSpinning) {
  KitMachine m{Program::kStartup};
  m.machine.keys.Append("{Wait 10}x");
  kit::ShowError(m.kit, kit::Message::kCorrectInformationRequired);
  // The clock must stand exactly at the key's arrival. Two waits or more show that the box wakes
  // up in between, and 100 at most that a wait lasts 100 ms or longer on average.
  EXPECT_EQ(m.machine.clock.Now(), 10000);
  EXPECT_GE(m.machine.keys.waits(), 2);
  EXPECT_LE(m.machine.keys.waits(), 10000 / 100);
  EXPECT_TRUE(m.machine.tones.strings.empty());
}

}  // namespace
}  // namespace kit_test
