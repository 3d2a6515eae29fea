/*
 * Parses CSV text in one forward pass and writes single records back as lines. The reader shares
 * one position and one line count between its nested loops: the inner ones take a field, the
 * middle one a record, the outer one the text. The first fault throws CsvError, so a caller gets
 * all records or none.
 */
#include "data/csv.h"

#include "data/spreadsheet_dialect.h"

namespace data {

namespace {

bool NeedsQuotes(std::string_view field) { return field.find_first_of(",\"\r\n") != std::string_view::npos; }

}  // namespace

std::vector<CsvRecord> ParseCsv(std::string_view text, char separator) {
  std::vector<CsvRecord> records;
  std::size_t at = 0;
  int line = 1;
  auto ends_field = [&](char c) { return c == separator || c == '\r' || c == '\n'; };
  while (at < text.size()) {
    CsvRecord record{line, {}};
    for (;;) {
      const std::size_t field_number = record.fields.size();
      std::string field;
      if (at < text.size() && text[at] == '"') {
        // Line breaks inside the quotes move `line` on, so an unclosed field is reported where it
        // opened.
        const int opened = line;
        ++at;
        for (;;) {
          if (at >= text.size()) throw CsvError(opened, field_number, "a quoted field is never closed");
          const char c = text[at++];
          if (c == '"') {
            // Two quotes in a row stand for one: "a""b" reads as a"b.
            if (at < text.size() && text[at] == '"') {
              field += '"';
              ++at;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          field += c;
        }
        if (at < text.size() && !ends_field(text[at])) {
          throw CsvError(line, field_number,
                         "a quoted field is followed by more than " + SeparatorName(separator) + " or the line's end");
        }
      } else {
        while (at < text.size() && !ends_field(text[at])) {
          if (text[at] == '"') throw CsvError(line, field_number, "a double quote inside a field that is not quoted");
          field += text[at++];
        }
      }
      record.fields.push_back(std::move(field));
      // A separator promises another field even at the end of the text: "a," gives two fields, the
      // second empty.
      if (at < text.size() && text[at] == separator) {
        ++at;
        continue;
      }
      break;
    }
    // The record's end: CR LF, LF, or the end of the text. A CR alone ends nothing.
    if (at < text.size() && text[at] == '\r') {
      if (at + 1 < text.size() && text[at + 1] == '\n') {
        // Steps onto the LF, which the check below consumes and counts, so CR LF adds one line and
        // not two.
        ++at;
      } else {
        throw CsvError(line, record.fields.size() - 1, "a carriage return that does not end the line");
      }
    }
    if (at < text.size() && text[at] == '\n') {
      ++at;
      ++line;
    }
    // An empty line arrives here as a record of one empty field.
    records.push_back(std::move(record));
  }
  return records;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    if (!NeedsQuotes(fields[i])) {
      line += fields[i];
      continue;
    }
    // Quotes inside are doubled, so say "hi" goes out as "say ""hi""".
    line += '"';
    for (char c : fields[i]) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

}  // namespace data
