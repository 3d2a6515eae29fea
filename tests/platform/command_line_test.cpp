/*
 * Checks which command lines are answered with a text, and that the answer is printed with exit
 * code 0. The first of the two known options decides, wherever it stands among the arguments.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr platform::CommandLineTexts kTexts{.help = "the help\n", .version = "the version\n"};

struct AnswerCase {
  std::vector<const char*> arguments;  // after the program's name
  std::optional<std::string_view> answer;
};

TEST(CommandLineTest, OnlyHelpAndVersionAreAnswered) {
  // Options must match in full, so "-h" and "--helpme" get no answer, while a file name ahead of
  // "--version" does not hide it.
  const AnswerCase cases[] = {
      {{}, std::nullopt},
      {{"--help"}, kTexts.help},
      {{"--version"}, kTexts.version},
      {{"-h"}, std::nullopt},
      {{"--helpme"}, std::nullopt},
      {{"COURSE.DAT", "--version"}, kTexts.version},
      {{"--version", "--help"}, kTexts.version},
      {{"--help", "--version"}, kTexts.help},
  };
  for (const AnswerCase& c : cases) {
    // The program's name takes index 0, as in a real argv.
    std::vector<const char*> argv = {"MODC"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const auto answer = platform::CommandLineAnswer(kTexts, static_cast<int>(argv.size()), argv.data());
    std::string shown;
    for (const char* argument : c.arguments) shown += std::string(argument) + " ";
    EXPECT_EQ(answer, c.answer) << shown;
  }
}

TEST(CommandLineTest, AnAnswerIsPrintedWhole) {
  const char* argv[] = {"MODS", "--help"};
  testing::internal::CaptureStdout();
  const std::optional<int> code = platform::AnswerCommandLine(kTexts, 2, argv);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "the help\n");
  // An empty optional does not equal 0, so this also fails if no answer was given.
  EXPECT_EQ(code, 0);
}

}  // namespace
