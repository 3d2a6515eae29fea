/*
 * Answers --help and --version with the program's own texts: one function finds the text, the
 * other prints it and turns it into exit code 0.
 */
#include "platform/command_line.h"

#include <cstdio>

namespace platform {

std::optional<std::string_view> CommandLineAnswer(const CommandLineTexts& texts, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return texts.help;
    if (argument == "--version") return texts.version;
  }
  return std::nullopt;
}

std::optional<int> AnswerCommandLine(const CommandLineTexts& texts, int argc, const char* const* argv) {
  const std::optional<std::string_view> answer = CommandLineAnswer(texts, argc, argv);
  if (!answer) return std::nullopt;
  // Written by its length, since a string_view need not end in a zero.
  std::fwrite(answer->data(), 1, answer->size(), stdout);
  return 0;
}

}  // namespace platform
