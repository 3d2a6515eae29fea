#pragma once
// The notice that every backend shows instead of the screen while the window is too
// small for 80 x 25 cells, and while it shows drops every key.

#include <string>
#include <vector>

namespace platform {

// Its two sentences, each on a line of its own.
inline constexpr const char* kEnlargeNotice = "Please enlarge the window to 80 x 25.";
inline constexpr const char* kKeysIgnoredNotice = "Keys are ignored until the window is large enough.";

// The lines of the notice in a window `columns` wide: each sentence from the start of a
// line, broken between words where the window is narrower (a word wider than the
// window is cut).
std::vector<std::string> NoticeLines(int columns);

}  // namespace platform
