#pragma once
// The programs take no arguments: configuration lives in the settings file. Only
// --help and --version are answered, before the terminal is taken; anything else is
// ignored, as it always was. Each program brings its own texts for the two.

#include <optional>
#include <string_view>

namespace platform {

struct CommandLineTexts {
  std::string_view help;
  std::string_view version;
};

// The text asked for by the first --help or --version among the arguments; nothing
// when the program is to run.
std::optional<std::string_view> CommandLineAnswer(const CommandLineTexts& texts, int argc, const char* const* argv);

// Prints the text asked for to standard output and gives the exit code; gives nothing
// when the program is to run.
std::optional<int> AnswerCommandLine(const CommandLineTexts& texts, int argc, const char* const* argv);

}  // namespace platform
