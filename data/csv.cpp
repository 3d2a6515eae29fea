#include "data/csv.h"

namespace data {

namespace {

bool NeedsQuotes(std::string_view field) { return field.find_first_of(",\"\r\n") != std::string_view::npos; }

}  // namespace

std::vector<CsvRecord> ParseCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  std::size_t at = 0;
  int line = 1;
  while (at < text.size()) {
    CsvRecord record{line, {}};
    for (;;) {
      std::string field;
      if (at < text.size() && text[at] == '"') {
        const int opened = line;
        ++at;
        for (;;) {
          if (at >= text.size()) throw CsvError(opened, "a quoted field is never closed");
          const char c = text[at++];
          if (c == '"') {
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
        if (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
          throw CsvError(line, "a quoted field is followed by more than a comma or the line's end");
        }
      } else {
        while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
          if (text[at] == '"') throw CsvError(line, "a double quote inside a field that is not quoted");
          field += text[at++];
        }
      }
      record.fields.push_back(std::move(field));
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      break;
    }
    // The record's end: CR LF, LF, or the end of the text. A CR alone ends nothing.
    if (at < text.size() && text[at] == '\r') {
      if (at + 1 < text.size() && text[at + 1] == '\n') {
        ++at;
      } else {
        throw CsvError(line, "a carriage return that does not end the line");
      }
    }
    if (at < text.size() && text[at] == '\n') {
      ++at;
      ++line;
    }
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
