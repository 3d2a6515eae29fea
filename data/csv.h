#pragma once
// Comma-separated values as RFC 4180 has them: fields quoted with double quotes when
// they hold a comma, a quote or a line break, a quote inside doubled, records ended by
// CR LF. Reading also takes records ended by LF alone, as many editors write them, and
// another separator in place of the comma, as spreadsheets save them in many countries.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct CsvRecord {
  int line;  // the line of the text the record starts on, from 1
  std::vector<std::string> fields;
};

// A text that is no well-formed CSV, at the line and the field (from 0) where the fault is.
class CsvError : public std::runtime_error {
 public:
  CsvError(int line, std::size_t field, const std::string& reason)
      : std::runtime_error(reason), line_(line), field_(field) {}
  int line() const { return line_; }
  std::size_t field() const { return field_; }

 private:
  int line_;
  std::size_t field_;
};

// The records of `text`, whose fields `separator` parts; a line break after the last
// record adds none.
std::vector<CsvRecord> ParseCsv(std::string_view text, char separator = ',');

// One record as a line of the text, CR LF included.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace data
