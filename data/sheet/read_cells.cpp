#include "data/sheet/read_cells.h"

#include <charconv>
#include <cmath>

namespace sheet {

namespace {

// Howard Hinnant's days-to-civil: the proleptic Gregorian date of a day counted from
// 1970-01-01.
Day CivilOf(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long of_era = days - era * 146097;
  const long long year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const long long day_of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long long shifted_month = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

constexpr long long kDaysFrom1899To1970 = 25569;  // 1899-12-30 to 1970-01-01
constexpr long long kDaysFrom1904To1970 = 24107;  // 1904-01-01 to 1970-01-01

}  // namespace

void SheetGatherer::Add(int row, CellIn cell) {
  if (++cells_ > kMostCells) {
    throw SheetUnreadable("the sheet holds more than " + std::to_string(kMostCells) +
                          " cells, far more than a sheet of courses");
  }
  if (sheet_.rows.empty() || sheet_.rows.back().number != row) sheet_.rows.push_back({row, {}});
  sheet_.rows.back().cells.push_back(std::move(cell));
}

std::optional<std::string> NumberText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  char shortest[32];
  const auto written = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
  if (written.ec != std::errc()) {
    const auto general = std::to_chars(shortest, shortest + sizeof shortest, value);
    return std::string(shortest, general.ptr);
  }
  return std::string(shortest, written.ptr);
}

std::optional<Day> DayOfSerial(double serial, bool from_1904) {
  if (!std::isfinite(serial) || serial < 0 || serial > 3'000'000) return std::nullopt;
  // The whole days: a serial past the checks above is not negative, so the conversion's
  // truncation is its floor, and the data command needs nothing of the maths library
  // (which its every start would otherwise map).
  auto days = static_cast<long long>(serial);
  // The 1900 system counts a 29 February 1900 that never was: its days before it are
  // one fewer than the count from 1899-12-30 says.
  if (!from_1904 && days < 61) {
    if (days == 60 || days == 0) return std::nullopt;
    ++days;
  }
  const Day day = CivilOf(days - (from_1904 ? kDaysFrom1904To1970 : kDaysFrom1899To1970));
  if (day.year < 1 || day.year > 9999) return std::nullopt;
  return day;
}

std::optional<Day> DayOfIso(std::string_view text) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-' || (text.size() > 10 && text[10] != 'T')) {
    return std::nullopt;
  }
  auto number = [&](std::size_t from, std::size_t length) {
    int value = 0;
    const auto read = std::from_chars(text.data() + from, text.data() + from + length, value);
    return read.ec == std::errc() && read.ptr == text.data() + from + length ? value : -1;
  };
  const Day day{number(0, 4), number(5, 2), number(8, 2)};
  if (day.year < 1 || day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31) return std::nullopt;
  return day;
}

}  // namespace sheet
