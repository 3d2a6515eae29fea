#include "data/csv_table.h"

#include <algorithm>

#include "data/formula_cells.h"

namespace data {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool WhollyEmpty(const CsvRecord& record) {
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& field) { return field.find_first_not_of(' ') == std::string::npos; });
}

std::string NotDecoded(Encoding encoding, const std::string& problem) {
  if (encoding == Encoding::kUtf8) {
    return "the text " + problem +
           "; a spreadsheet on Windows saves CSV in code page 1252, which MODD reads with --encoding cp1252";
  }
  return "the text " + problem;
}

}  // namespace

TableRead ReadCsvTable(std::string_view bytes, Encoding encoding) {
  TableRead read;
  // A file that says it is UTF-8 is taken as UTF-8, whatever the command line says,
  // and so is one that says it is UTF-16 ("Unicode text"), once made UTF-8.
  if (bytes.starts_with(kByteOrderMark)) {
    bytes.remove_prefix(kByteOrderMark.size());
    encoding = Encoding::kUtf8;
  }
  std::string from_utf16;
  if (const auto order = Utf16Order(bytes)) {
    DecodedText text = Utf16ToUtf8(bytes.substr(2), *order);
    if (!text.utf8) {
      read.refusals.push_back({0, std::nullopt, "the text " + text.problem});
      return read;
    }
    from_utf16 = std::move(*text.utf8);
    bytes = from_utf16;
    encoding = Encoding::kUtf8;
  }
  // Nothing but separators and empty quoted fields would otherwise be read with the
  // comma, a line of semicolons taken for the name of a column.
  if (!HoldsText(bytes)) {
    read.refusals.push_back({1, std::nullopt, "the file has no header row"});
    return read;
  }
  read.table.dialect = DialectOf(bytes);
  std::vector<CsvRecord> records;
  try {
    records = ParseCsv(bytes, read.table.dialect.separator);
  } catch (const CsvError& error) {
    read.refusals.push_back({error.line(), error.field(), error.what()});
    return read;
  }
  std::erase_if(records, WhollyEmpty);
  if (records.empty()) {
    read.refusals.push_back({1, std::nullopt, "the file has no header row"});
    return read;
  }
  // Each row whose text is none of the encoding is told, its first such field.
  bool decoded = true;
  for (auto& record : records) {
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
      DecodedText text = Decode(record.fields[i], encoding);
      if (!text.utf8) {
        read.refusals.push_back({record.line, i, NotDecoded(encoding, text.problem)});
        decoded = false;
        break;
      }
      record.fields[i] = std::move(*text.utf8);
    }
  }
  if (!decoded) return read;
  read.table.header = std::move(records.front());
  records.erase(records.begin());
  for (auto& record : records) {
    for (auto& field : record.fields) field = WithoutFormulaGuard(field);
  }
  read.table.rows = std::move(records);
  return read;
}

}  // namespace data
