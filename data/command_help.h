#pragma once
// What `MODD --help` and `MODD COMMAND --help` print: the commands with their options
// and an example each, from one table.

#include <optional>
#include <string>
#include <string_view>

namespace data {

// The help of the whole command, its examples in the words of this machine, the backups'
// archives named with `extension`.
std::string ProgramHelp(const std::string& extension);

// The help of one command; nothing when there is no such command.
std::optional<std::string> CommandHelp(std::string_view command, const std::string& extension);

}  // namespace data
