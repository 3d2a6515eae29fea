// The help box of each setup field.

#include "startup/review_and_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/startup/startup_fixture.h"

namespace startup_test {
namespace {

// One help topic and what its box must show. The last field is the column where the word Enter
// begins on row 19: topic 1 starts that row at column 20 and has Enter at offset 2 of the text, so
// 22.
struct HelpCase {
  int topic;
  std::vector<std::pair<int, std::string>> lines;  // column and text of rows 17, 18, 19
  int enter_column;
};

TEST_F(StartupTest, EveryHelpTopicWithItsCentringAndTheWhiteEnter) {
  const std::vector<HelpCase> topics = {
      {1,
       {{22, " Name limited to 36 characters!"},
        {19, " Example: Augusta National Golf Course"},
        {20, " <Enter> = The Teewise "}},
       22},
      {2,
       {{20, " Location limited to 36 characters!"},
        {24, " Example: Augusta, Georgia "},
        {19, " <Enter> = Tallowmere, South Carolina"}},
       21},
      {4,
       {{21, " Selection limited to 1 choice ! "},
        {19, " Example: 9=(9 holes) or 18=(18 holes) "},
        {21, " <Enter> = 18 "}},
       23},
      {5,
       {{19, " Course Rating limited to 4 numbers ! "}, {23, " Example: 68.8 ( 18 Holes ) "}, {20, " <Enter> = 70.0 "}},
       22},
      {6,
       {{19, " Course Rating limited to 4 numbers ! "}, {24, " Example: 34.3 ( 9 Holes ) "}, {20, " <Enter> = 35.0 "}},
       22},
      {7, {{19, " Selection limited to 6 characters!"}, {30, " Example: USGA "}, {30, " <Enter> = USGA"}}, 32},
  };
  for (const HelpCase& help : topics) {
    // A fresh session for each topic, so that no cell left by an earlier box can satisfy a check.
    StartupSession session(folder.path());
    startup::ShowSetupHelp(session.program, static_cast<startup::SetupHelpTopic>(help.topic));
    const auto& shown = session.screen();
    EXPECT_TRUE(CellsAre(shown, 16, 17, "\xC9\xCD\xCD", 14, 0)) << help.topic;
    EXPECT_TRUE(CellsAre(shown, 21, 19, "\xDB\xDB", 0, 0)) << help.topic;
    for (int i = 0; i < 3; ++i) {
      const auto& [column, text] = help.lines[static_cast<std::size_t>(i)];
      const int row = 17 + i;
      // Only the third line is split at Enter. For the other two npos makes substr(0, enter) the
      // whole text, so one comparison serves all three rows.
      const std::size_t enter = i == 2 ? text.find("Enter") : std::string::npos;
      EXPECT_TRUE(CellsAre(shown, row, column, text.substr(0, enter), 11, 0)) << help.topic << " row " << row;
      if (i == 2) {
        EXPECT_EQ(column + static_cast<int>(enter), help.enter_column);
        EXPECT_TRUE(CellsAre(shown, row, help.enter_column, "Enter", 15, 0)) << help.topic;
        // Colour 11 resumes after the five letters of Enter; the white must not run on into the
        // default value.
        EXPECT_TRUE(CellsAre(shown, row, help.enter_column + 5, text.substr(enter + 5), 11, 0)) << help.topic;
      }
    }
    // These are the colours the screen is left set to, not those of a cell: 11 on 1, although the
    // box itself is drawn on 0.
    EXPECT_EQ(shown.foreground(), 11);
    EXPECT_EQ(shown.background(), 1);
  }
}

TEST_F(StartupTest, AnUnknownHelpTopicShowsOnlyItsOneLine) {
  // 0 and 8 lie just outside the topics 1 to 7, 3 is the gap among them, and -1 is a negative
  // number.
  for (int topic : {0, 3, 8, -1}) {
    StartupSession session(folder.path());
    startup::ShowSetupHelp(session.program, static_cast<startup::SetupHelpTopic>(topic));
    const auto& shown = session.screen();
    EXPECT_TRUE(CellsAre(shown, 18, 18, " No Help Available For That Function !", 10, 0)) << topic;
    EXPECT_TRUE(CellsAre(shown, 17, 18, std::string(41, ' '), 14, 0)) << topic;
    EXPECT_TRUE(CellsAre(shown, 19, 18, std::string(41, ' '), 14, 0)) << topic;
    EXPECT_EQ(shown.foreground(), 11);
    EXPECT_EQ(shown.background(), 1);
  }
}

}  // namespace
}  // namespace startup_test
