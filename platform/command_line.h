#pragma once
// The programs take no arguments: configuration lives in the settings file. Only
// --help and --version are answered, before the terminal is taken; anything else is
// ignored, as it always was.

#include <optional>
#include <string_view>

namespace platform {

// Prints the help or the version to standard output when asked for and gives the exit
// code; gives nothing when the program is to run.
std::optional<int> AnswerCommandLine(std::string_view program, std::string_view summary, int argc,
                                     const char* const* argv);

}  // namespace platform
