#pragma once
// Comma-separated values as RFC 4180 has them: fields quoted with double quotes when
// they hold a comma, a quote or a line break, a quote inside doubled, records ended by
// CR LF. Reading also takes records ended by LF alone, as many editors write them.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct CsvRecord {
  int line;  // the line of the text the record starts on, from 1
  std::vector<std::string> fields;
};

// A text that is no well-formed CSV, at the line where the fault is.
class CsvError : public std::runtime_error {
 public:
  CsvError(int line, const std::string& reason) : std::runtime_error(reason), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// The records of `text`; a line break after the last record adds none.
std::vector<CsvRecord> ParseCsv(std::string_view text);

// One record as a line of the text, CR LF included.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace data
