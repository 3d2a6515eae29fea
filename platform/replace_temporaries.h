#pragma once
// The names of the temporary files that a text file's atomic replace writes beside it:
// the file's name, ".~", the process id, ".", the attempt. Both machines' files name
// them so, and find the ones a stopped replace left behind by the same rule.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The name of attempt `attempt` of process `process` to replace `name`.
std::string TemporaryNameOf(std::string_view name, unsigned long process, int attempt);

// Whether `entry` is named as a temporary file of `name`.
bool IsTemporaryOf(std::string_view name, std::string_view entry);

// The name that `entry` is a temporary file of, or nothing when it is named as none.
std::optional<std::string_view> TemporaryBaseOf(std::string_view entry);

}  // namespace platform
