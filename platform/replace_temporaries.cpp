/*
 * Builds the names of temporary files and takes them apart again. TemporaryBaseOf alone decides
 * what counts as such a name; IsTemporaryOf compares its answer with the name asked about, and no
 * answer equals no name, not even an empty one.
 */
#include "platform/replace_temporaries.h"

#include <algorithm>

namespace platform {

namespace {

// Between a file's name and the process id in the names of its temporary files.
constexpr std::string_view kTemporaryMark = ".~";

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string TemporaryNameOf(std::string_view name, unsigned long process, int attempt) {
  return std::string(name) + std::string(kTemporaryMark) + std::to_string(process) + "." + std::to_string(attempt);
}

bool IsTemporaryOf(std::string_view name, std::string_view entry) { return TemporaryBaseOf(entry) == name; }

std::optional<std::string_view> TemporaryBaseOf(std::string_view entry) {
  // The last mark counts, so a name that holds a mark itself comes back whole: "a.~1.2.~7.0" gives
  // "a.~1.2".
  const std::size_t mark = entry.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view tail = entry.substr(mark + kTemporaryMark.size());
  const std::size_t dot = tail.find('.');
  if (dot == std::string_view::npos || !AllDigits(tail.substr(0, dot)) || !AllDigits(tail.substr(dot + 1))) {
    return std::nullopt;
  }
  return entry.substr(0, mark);
}

}  // namespace platform
