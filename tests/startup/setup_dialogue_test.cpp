// The setup dialogue from the first-run window to the review: what each step stores,
// which entries it refuses, and the screens it leaves.

#include "startup/setup_dialogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/startup/startup_fixture.h"

namespace startup_test {
namespace {

using settings::SystemSettings;

// Ratings are compared as text, not as numbers. For 18 holes the entry must sort after "63.9" and
// before "79.0": "7" passes because it is a prefix of "79.0" and so sorts before it, while "6"
// sorts before "63.9" and "100" fails on its first character. For 9 holes the limits are "28.9"
// and "44.0", so "3" passes and "10" does not. An empty length accepts nothing.
TEST(RatingLimitsTest, TextsAreComparedByteByByteAndTheLimitsAreExclusive) {
  struct Case {
    std::string length, rating;
    bool accepted;
  };
  for (const Case& rating : std::vector<Case>{
           {"18", "64", true},
           {"18", "78.9", true},
           {"18", "7", true},
           {"18", "70.0", true},
           {"18", "63.9", false},
           {"18", "79.0", false},
           {"18", "100", false},
           {"18", "6", false},
           {"18", "-70", false},
           {"9", "29", true},
           {"9", "43.9", true},
           {"9", "3", true},
           {"9", "28.9", false},
           {"9", "44.0", false},
           {"9", "10", false},
           {"9", "1", false},
           {"", "70.0", false},
       }) {
    EXPECT_EQ(startup::RatingWithinLimits(rating.length, rating.rating), rating.accepted)
        << rating.length << " holes, " << rating.rating;
  }
}

// The first C leaves the first-run window; the last one is typed at the suite menu and starts
// MODC. The file is checked twice, as exact bytes and as decoded values, and no error tune may
// have sounded on the way.
TEST_F(StartupTest, EnterOnEveryStepGivesTheDefaults) {
  Run("C" + DialogueScript() + "C");
  EXPECT_EQ(run.started_program, "MODC");
  EXPECT_EQ(run.machine.launcher.started, std::vector<std::string>{"MODC"});
  EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(DefaultSettings()));
  EXPECT_EQ(WrittenSettings(), DefaultSettings());
  EXPECT_EQ(run.ErrorTunes(), 0);
}

// One step typed differently from the defaults: what is stored and how many entries
// were refused with the error tune.
struct StepCase {
  std::string name;
  // Only the steps named here differ; the others keep the default answers of SetupKeys.
  SetupKeys keys;
  // Turns the default settings into the expected ones. An empty body means that the entry finally
  // accepted equals the default.
  std::function<void(SystemSettings&)> change;
  int refused;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the bytes of the struct.
void PrintTo(const StepCase& step, std::ostream* out) { *out << step.name; }

// Capitals, digits and a space only, because the title and location steps store upper case and the
// text must come back unchanged.
constexpr std::string_view kThirtySix = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 123456789";
// The notice keeps its case, and the comma and the quotes also put the encoding of the file to the
// test.
constexpr std::string_view kThirtyEight = "Tee times, \"early\" & late; 123456789!?";
static_assert(kThirtySix.size() == 36 && kThirtyEight.size() == 38);
// The cases join these to other script text with +, which needs std::string; the views above exist
// so that the lengths can be checked at compile time.
const std::string k36(kThirtySix);
const std::string k38(kThirtyEight);

// A refused entry leaves the dialogue at the same step, so a script lists its refused entries
// first and ends with the accepted one: "8", "0" and "12" before "7" make 3 refusals. Some entries
// fail for their length alone: "70.05" sorts between the limits for 18 holes but has five
// characters.
std::vector<StepCase> StepCases() {
  return {
      {"DisplayRefusesEightZeroAndTwelveAndStoresSevenAsMonochrome",
       {.display = "8{Enter}0{Enter}12{Enter}7{Enter}"},
       [](SystemSettings& s) {
         s.VideoChoice = "7";
         s.VideoSystemName = "Mda (Monochrome) Display";
         // The flags hold -1 for set and 0 for clear. The default display has both of these set,
         // so a choice outside that group must clear them as well as set its own flag.
         s.EgaVgaColorFlag = s.EgaVgaColorFlag2 = 0;
         s.MonochromeFlag = -1;
       },
       3},
      {"DisplayFourIsCgaColour",
       {.display = "4{Enter}"},
       [](SystemSettings& s) {
         s.VideoChoice = "4";
         s.VideoSystemName = "Cga 16 Color Display";
         s.EgaVgaColorFlag = s.EgaVgaColorFlag2 = 0;
         s.CgaColorFlag = -1;
       },
       0},
      {"DisplayRefusesPointAndMinus",
       {.display = ".{Enter}-{Enter}6{Enter}"},
       [](SystemSettings& s) {
         // Choice 6 changes only the number and the name: its flags are the same as those of the
         // default display.
         s.VideoChoice = "6";
         s.VideoSystemName = "Vga 256 Color Display";
       },
       2},
      {"AssociationOfSevenRefusedOfSixAccepted",
       {.association = "ABCDEFG{Enter}R&A 'S{Enter}"},
       [](SystemSettings& s) { s.AssociationAbbreviation = "R&A 'S"; },
       1},
      {"TitleOfThirtySevenRefusedOfThirtySixAccepted",
       {.title = k36 + "0{Enter}" + k36 + "{Enter}"},
       [](SystemSettings& s) { s.ProgramTitle = k36; },
       1},
      {"LocationOfThirtySevenRefusedOfThirtySixAccepted",
       {.location = k36 + "0{Enter}augusta, ga.{Enter}"},
       [](SystemSettings& s) { s.HomeLocation = "AUGUSTA, GA."; },
       1},
      {"NineHolesRefuseTenAndOneAndDefaultToThirtyFive",
       {.course_length = "9{Enter}", .course_rating = "10{Enter}1{Enter}{Enter}"},
       [](SystemSettings& s) {
         // The rating offered on a bare Enter depends on the course length: 35.0 after 9, where 18
         // holes would give 70.0. "10" and "1" are refused first because as text they sort before
         // "28.9".
         s.CourseLength = "9";
         s.CourseRating = "35.0";
       },
       2},
      {"NineHolesAcceptWithinTheirLimits",
       {.course_length = "9{Enter}", .course_rating = "44.0{Enter}28.9{Enter}43.9{Enter}"},
       [](SystemSettings& s) {
         // Both limits are refused themselves, and 43.9, just below the upper one, is taken.
         s.CourseLength = "9";
         s.CourseRating = "43.9";
       },
       2},
      {"CourseLengthOtherThanNineOrEighteenRefused",
       {.course_length = "8{Enter}180{Enter}09{Enter}18{Enter}"},
       [](SystemSettings&) {},
       3},
      {"EighteenHolesRefuseTheLimitsAndAcceptSixtyFour",
       {.course_rating = "79.0{Enter}63.9{Enter}64{Enter}"},
       [](SystemSettings& s) { s.CourseRating = "64"; },
       2},
      {"EighteenHolesAcceptSeventyEightNine",
       {.course_rating = "78.9{Enter}"},
       [](SystemSettings& s) { s.CourseRating = "78.9"; },
       0},
      {"EighteenHolesAcceptSevenAsText",
       {.course_rating = "7{Enter}"},
       [](SystemSettings& s) { s.CourseRating = "7"; },
       0},
      {"EighteenHolesRefuseHundredSixAndFiveCharacters",
       {.course_rating = "100{Enter}6{Enter}70.05{Enter}66.6{Enter}"},
       [](SystemSettings& s) { s.CourseRating = "66.6"; },
       3},
      {"PrinterZ",
       {.printer = "Z{Enter}"},
       [](SystemSettings& s) {
         s.PrinterLetter = "Z";
         s.PrinterName = "Toshiba P300 Series";
       },
       0},
      {"PrinterRefusesEnterBlankAmpersandAndTwoLettersAndTakesLowerCase",
       {.printer = "{Enter} {Enter}&{Enter}AB{Enter}n{Enter}"},
       [](SystemSettings& s) {
         s.PrinterLetter = "N";
         s.PrinterName = "IBM Graphics";
       },
       4},
      {"PrinterNotConnected",
       {.printer_status = "n"},
       [](SystemSettings& s) {
         // The printer status is answered by a single key: the script has no Enter after the n,
         // which is stored in upper case.
         s.PrinterReady = "N";
         s.PrinterStatusText = "Not Ready - OFF LINE";
       },
       0},
      {"PrinterConnectedByY", {.printer_status = "Y"}, [](SystemSettings&) {}, 0},
      {"NoticeOfThirtyNineRefusedOfThirtyEightAccepted",
       {.notice = k38 + "x{Enter}" + k38 + "{Enter}"},
       [](SystemSettings& s) { s.GolferNotice = k38; },
       1},
      {"NoticeKeepsCommasQuotesAndCaseAndBackspaceEdits",
       {.notice = "Hi, \"all\"; bye,{Bksp}!{Enter}"},
       [](SystemSettings& s) { s.GolferNotice = "Hi, \"all\"; bye!"; },
       0},
      {"AccessKeyRefusesEnterAmpersandAndTwoLettersAndTakesLowerCase",
       {.access_key = "{Enter}&{Enter}KL{Enter}m{Enter}"},
       [](SystemSettings& s) { s.AccessKeyLetter = "M"; },
       3},
      {"AccessKeyLowerCaseK", {.access_key = "k{Enter}"}, [](SystemSettings&) {}, 0},
  };
}

class StepTest : public StartupTest, public testing::WithParamInterface<StepCase> {};

// Runs the whole dialogue with one step changed and compares the complete settings, so a step that
// disturbs another step's value fails too. The number of error tunes must equal the refusals
// exactly; a retry that went unnoticed or an extra refusal would show there.
TEST_P(StepTest, StoresTheAcceptedEntry) {
  const StepCase& step = GetParam();
  Run("C" + DialogueScript(step.keys) + "C");
  ASSERT_EQ(run.started_program, "MODC");
  SystemSettings expected = DefaultSettings();
  step.change(expected);
  EXPECT_EQ(WrittenSettings(), expected);
  EXPECT_EQ(folder.Read("ITEM.003"), settings::EncodeSettings(expected));
  EXPECT_EQ(run.ErrorTunes(), step.refused);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Steps, StepTest, testing::ValuesIn(StepCases()),
                         [](const testing::TestParamInfo<StepCase>& test) { return test.param.name; });

// Every key of the script typed before the program looks at the keyboard again: the
// user types the next answers while the accepted ones stand for their second.
std::string TypedAhead(std::string_view script) {
  std::string ahead;
  for (std::size_t i = 0; i < script.size(); ++i) {
    // A key in braces is copied as one unit, any other character by itself: "9{Enter}" becomes
    // "{Ahead}9{Ahead}{Enter}". Each opening brace must have its closing one further on in the
    // script.
    const std::size_t end = script[i] == '{' ? script.find('}', i) : i;
    ahead += "{Ahead}" + std::string(script.substr(i, end - i + 1));
    i = end;
  }
  return ahead;
}

// The user types on through every pause of the setup, "usga" right after the Enter of
// the display step among them: each character lands in the step it was typed for.
TEST_F(StartupTest, TypedAheadThroughEveryPauseEachKeyReachesItsStep) {
  // The answers differ from the defaults wherever they can reveal a misplaced key. The rating 40
  // is accepted for 9 holes only, so it would be refused if the 9 had not reached the length step
  // before it.
  const SetupKeys keys{.display = "4{Enter}",
                       .association = "usga{Enter}",
                       .title = "tee time{Enter}",
                       .location = "augusta{Enter}",
                       .course_length = "9{Enter}",
                       .course_rating = "40{Enter}",
                       .printer = "z{Enter}",
                       .printer_status = "y",
                       .notice = "Hi all{Enter}",
                       .access_key = "m{Enter}",
                       .review = "y"};
  Run("C" + TypedAhead(DialogueScript(keys)) + "C");
  ASSERT_EQ(run.started_program, "MODC");
  SystemSettings expected = DefaultSettings();
  expected.VideoChoice = "4";
  expected.VideoSystemName = "Cga 16 Color Display";
  expected.EgaVgaColorFlag = expected.EgaVgaColorFlag2 = 0;
  expected.CgaColorFlag = -1;
  expected.AssociationAbbreviation = "USGA";
  expected.ProgramTitle = "TEE TIME";
  expected.HomeLocation = "AUGUSTA";
  expected.CourseLength = "9";
  expected.CourseRating = "40";
  expected.PrinterLetter = "Z";
  expected.PrinterName = "Toshiba P300 Series";
  // Unlike the association, title and location above, the notice is not turned into capitals.
  expected.GolferNotice = "Hi all";
  expected.AccessKeyLetter = "M";
  EXPECT_EQ(WrittenSettings(), expected);
  // A key that strayed into a step which refuses it would have sounded the tune.
  EXPECT_EQ(run.ErrorTunes(), 0);
}

}  // namespace
}  // namespace startup_test
