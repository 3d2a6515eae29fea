#pragma once
// The printed course listing as bytes for the printer: the line of control codes, the
// heading and the ten-line block of a course. Pure functions, so that every byte of the
// layout can be checked without a printer.

#include <string>
#include <string_view>

#include "course/course_record.h"

namespace course {

// One printer line being put together, the head at column `head` (from 1).
struct PrinterLine {
  std::string bytes;
  int head = 1;
};

// Moves the head to `column` with blanks. Where the head already stands past it, the
// stop is taken on the next line, as the printer's tab has always done.
void TabTo(PrinterLine& line, int column);
void Print(PrinterLine& line, std::string_view text);
// The line's bytes ended by CR LF.
std::string Ended(const PrinterLine& line);

// A number as the listing prints it: a blank in place of the sign unless negative,
// then the digits and one blank (6 as " 6 ").
std::string ListedNumber(int value);

// "Crs Rtg: " and the value rounded to one decimal, right-aligned in four characters; a
// value too wide for them whole, after a percent sign.
std::string ListedRating(float rating);

// The first line of a listing: printer reset and the type of the choice, 'E' for elite
// (12 characters per inch) or 'C' for condensed (17).
std::string ModeCodes(char choice);

std::string HeadingLine(std::string_view title, std::string_view location);

// The ten lines of one course; `today` is the date printed as the current one.
std::string CourseBlock(const CourseRecord& course, std::string_view today);

}  // namespace course
