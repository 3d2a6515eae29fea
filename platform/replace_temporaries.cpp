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

bool IsTemporaryOf(std::string_view name, std::string_view entry) {
  if (entry.size() <= name.size() + kTemporaryMark.size() || entry.substr(0, name.size()) != name) return false;
  entry.remove_prefix(name.size());
  if (entry.substr(0, kTemporaryMark.size()) != kTemporaryMark) return false;
  entry.remove_prefix(kTemporaryMark.size());
  const std::size_t dot = entry.find('.');
  return dot != std::string_view::npos && AllDigits(entry.substr(0, dot)) && AllDigits(entry.substr(dot + 1));
}

}  // namespace platform
