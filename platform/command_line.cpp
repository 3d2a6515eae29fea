#include "platform/command_line.h"

#include <cstdio>
#include <string>

namespace platform {

namespace {
constexpr const char* kVersion = "1.0.0";
}  // namespace

std::optional<int> AnswerCommandLine(std::string_view program, std::string_view summary, int argc,
                                     const char* const* argv) {
  const std::string name(program);
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      std::printf(
          "Usage: %s\n"
          "%.*s\n"
          "Run it in a terminal of at least 80 x 25 from the club's data folder; it takes no\n"
          "options: the installation's choices live in the settings file ITEM.003.\n"
          "Keys everywhere: F2 ends the program, F10 (or Ctrl+C) returns to the menu.\n"
          "  --help     show this text\n"
          "  --version  show the version\n"
          "See %s(1).\n",
          name.c_str(), static_cast<int>(summary.size()), summary.data(), name.c_str());
      return 0;
    }
    if (argument == "--version") {
      std::printf("%s (TEEWISE) %s\n", name.c_str(), kVersion);
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace platform
