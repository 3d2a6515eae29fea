#include "course/listing_lines.h"

#include <cmath>

#include "course/rating_text.h"

namespace course {

namespace {

constexpr std::string_view kEndOfLine = "\r\n";

struct TeeLabel {
  const char* text;
  int label_column;
  int value_column;
};

// Two lines of three tees; the last three labels carry a colon, and gold is spelled out.
constexpr TeeLabel kTeeLabels[kRatingCount] = {
    {"RED / 1", 4, 13},  {"YEL / 2", 28, 37},  {"BLU / 3", 52, 61},
    {"WHT / 4:", 4, 13}, {"SLV / 5:", 28, 37}, {"GOLD / 6:", 52, 61},
};

std::string RuleLine(char character) {
  PrinterLine line;
  TabTo(line, 4);
  Print(line, std::string(70, character));
  return Ended(line);
}

std::string TeeLine(const CourseRecord& course, int first) {
  PrinterLine line;
  for (int k = first; k < first + 3; ++k) {
    const TeeLabel& tee = kTeeLabels[k];
    TabTo(line, tee.label_column);
    Print(line, tee.text);
    TabTo(line, tee.value_column);
    Print(line, ListedRating(course.Ratings[static_cast<std::size_t>(k)]));
  }
  return Ended(line);
}

}  // namespace

void TabTo(PrinterLine& line, int column) {
  if (line.head > column) {
    line.bytes += kEndOfLine;
    line.head = 1;
  }
  if (line.head < column) {
    line.bytes.append(static_cast<std::size_t>(column - line.head), ' ');
    line.head = column;
  }
}

void Print(PrinterLine& line, std::string_view text) {
  line.bytes += text;
  line.head += static_cast<int>(text.size());
}

std::string Ended(const PrinterLine& line) { return line.bytes + std::string(kEndOfLine); }

std::string ListedNumber(int value) { return (value < 0 ? "" : " ") + std::to_string(value) + " "; }

std::string ListedRating(float rating) {
  // The card's form where it fits, so that screen and paper agree.
  std::string value = RatingText(rating);
  if (value.size() > 4 && std::isfinite(rating)) value = "%" + RoundedRating(rating);
  return "Crs Rtg: " + value;
}

std::string ModeCodes(char choice) {
  const char type = choice == 'E' ? 'M' : '\x0F';
  return std::string{'\x1B', '@', '\x1B', type} + std::string(kEndOfLine);
}

namespace {

// A line of the course block: a label and its value from tab 4, another from `second`.
std::string PairLine(std::string_view first_label, std::string_view first_value, int second,
                     std::string_view second_label, std::string_view second_value) {
  PrinterLine line;
  TabTo(line, 4);
  Print(line, first_label);
  Print(line, first_value);
  TabTo(line, second);
  Print(line, second_label);
  Print(line, second_value);
  return Ended(line);
}

}  // namespace

std::string HeadingLine(std::string_view title, std::string_view location) {
  PrinterLine line;
  TabTo(line, 2);
  Print(line, title);
  TabTo(line, 40);
  Print(line, location);
  return Ended(line);
}

namespace {

// A course's text field as it goes to the printer. Only a damaged course file holds
// control codes there; on paper (or in a terminal showing "LPT1") they would act, as
// ESC sequences and bells, instead of being printed, so they go as blanks.
std::string OnPaper(std::string_view field) {
  std::string text(TrimTrailingBlanks(field));
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = ' ';
  }
  return text;
}

}  // namespace

std::string CourseBlock(const CourseRecord& course, std::string_view today) {
  std::string block;
  block += kEndOfLine;
  block += kEndOfLine;
  block += RuleLine('=');

  block += PairLine(" Course I.D. :  ", OnPaper(course.CourseId), 30, " Name     : ", OnPaper(course.CourseName));
  block +=
      PairLine(" # of Courses: ", ListedNumber(course.TeeCount), 30, " Location : ", OnPaper(course.CourseLocation));
  block += PairLine(" Origin Date :  ", OnPaper(course.RecordDate), 40, " Current Date    : ", today);

  block += RuleLine('-');
  block += TeeLine(course, 0);
  block += TeeLine(course, 3);
  block += RuleLine('=');
  return block;
}

}  // namespace course
