// The key screens of both programs, each compared whole, every cell's character and
// colours, with its golden screen in this folder (NAME.txt). `make goldens` writes them
// anew from the programs as they are; look at the change before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/golden_screen.h"
#include "tools/sample_club/script_end_screen.h"

namespace {

using sample_club::Program;
using sample_club::Seeds;

// A screen kept: its name, and what shows it.
struct Golden {
  const char* name;
  Program program;
  Seeds seeds;
  const char* script;
};

// A screen's case is named by its name in the test's messages.
void PrintTo(const Golden& golden, std::ostream* out) { *out << golden.name; }

constexpr Seeds kClub{.courses = true, .settings = true};
constexpr Seeds kSetUpOnly{.courses = false, .settings = true};
constexpr Seeds kNothing{};

const Golden kScreens[] = {
    {"CourseMainMenu", Program::kCourse, kClub, ""},
    {"ManagersMenu", Program::kCourse, kClub, "C"},
    {"CourseCard", Program::kCourse, kClub, "CB{PgDn}"},
    {"NoRecordsErrorBox", Program::kCourse, kSetUpOnly, "CB"},
    {"ImproperSelectionErrorBox", Program::kCourse, kClub, "CZ"},
    {"PurgeWarning", Program::kCourse, kClub, "CD"},
    {"SuiteMenu", Program::kStartup, kSetUpOnly, ""},
    {"SetupReview", Program::kStartup, kNothing,
     "C{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}G{Enter}{Enter}{Enter}K{Enter}"},
};

std::string GoldenPath(const std::string& name) { return std::string(TEEWISE_GOLDEN_DIR) + "/" + name + ".txt"; }

bool Rewriting() {
  const char* rewrite = std::getenv("TEEWISE_WRITE_GOLDENS");
  return rewrite != nullptr && *rewrite != '\0';
}

class GoldenScreen : public testing::TestWithParam<Golden> {};

TEST_P(GoldenScreen, EveryCellIsAsKept) {
  const Golden& screen = GetParam();
  const std::string got =
      test_support::GoldenText(sample_club::ScreenAtScriptEnd(screen.program, screen.seeds, screen.script));
  const std::string path = GoldenPath(screen.name);
  if (Rewriting()) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << got;
    out.close();
    ASSERT_TRUE(out) << "cannot write " << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden screen " << path << " (make goldens writes it)";
  std::ostringstream wanted;
  wanted << in.rdbuf();
  const std::string difference = test_support::GoldenDifference(wanted.str(), got);
  EXPECT_TRUE(difference.empty()) << screen.name << " differs from " << path << "\n" << difference;
}

INSTANTIATE_TEST_SUITE_P(KeyScreens, GoldenScreen, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Golden>& test) { return test.param.name; });

}  // namespace
