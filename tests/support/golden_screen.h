#pragma once
// The text form of a screen page that a test compares whole with a file kept beside
// it (a golden screen), and the difference of two of them told so that a person can
// read it.
//
// The form is 75 lines of 80 columns: the characters as UTF-8 (the glyphs of code page
// 437; byte 0, which the screen shows as a blank, as U+2400), then the foreground of
// every cell as a hex digit, then the high half of the cell's attribute as a hex digit:
// the background 0-7, with 8 added when the character blinks. Column c of each block
// is the same cell.

#include <string>

#include "pc/screen.h"

namespace test_support {

std::string GoldenText(const pc::Page& page);

// Every line where the two forms differ, named by its block and row ("text row 5",
// "foreground row 5", "background row 5"), as wanted and got with carets under the
// columns that differ; empty when the forms are the same.
std::string GoldenDifference(const std::string& wanted, const std::string& got);

}  // namespace test_support
