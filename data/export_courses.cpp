#include "data/export_courses.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "data/csv.h"
#include "data/formula_cells.h"

namespace data {

namespace {

// What is gathered before it is handed on: few calls of the writer, little memory.
constexpr std::size_t kPart = std::size_t{64} << 10;

// The text gathered for the writer, handed on a part at a time and at the end.
class PartBuffer {
 public:
  explicit PartBuffer(const TextWriter& write) : write_(write) { text_.reserve(kPart + 4096); }
  std::string& text() { return text_; }
  // Hands the text on once a part has gathered.
  void Filled() {
    if (text_.size() >= kPart) Flush();
  }
  void Flush() {
    if (!text_.empty()) write_(text_);
    text_.clear();
  }

 private:
  const TextWriter& write_;
  std::string text_;
};

// A JSON string as the JSON library writes one: quotes, backslashes and control
// characters escaped, every other byte of the UTF-8 as it is.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[static_cast<unsigned char>(c) >> 4];
          out += kHex[static_cast<unsigned char>(c) & 0x0F];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// A number column as a JSON number, as the card rounds it, written as the JSON library
// writes the double it reads as (its shortest form, ".0" after a whole number); null for
// a damaged record's value that is no number (NaN, an infinity), which `MODD check`
// names by its record. A rating too wide for the card ("%100.0") is still its number.
void AppendNumberOrNull(std::string& out, std::string_view text) {
  if (text.starts_with('%')) text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
    out += "null";
    return;
  }
  char number[64];
  out.append(number, nlohmann::detail::to_chars(number, number + sizeof number, value));
}

// One key of an object at `indent`, its value to follow.
void AppendKey(std::string& out, std::string_view indent, std::string_view key) {
  out += indent;
  out += '"';
  out += key;
  out += "\": ";
}

void AppendJsonCourse(std::string& out, const course::CourseRecord& record) {
  const auto columns = CourseColumns(record);
  constexpr std::string_view kField = "      ";
  out += "    {\n";
  for (std::size_t column : {kId, kName, kLocation, kDate, kMark}) {
    AppendKey(out, kField, kColumns[column]);
    AppendJsonString(out, columns[column]);
    out += ",\n";
  }
  AppendKey(out, kField, kColumns[kTeeCount]);
  out += std::to_string(record.TeeCount);
  out += ",\n";
  AppendKey(out, kField, kColumns[kLastCorrection]);
  AppendNumberOrNull(out, columns[kLastCorrection]);
  out += ",\n";
  AppendKey(out, kField, "ratings");
  out += "{\n";
  for (std::size_t k = 0; k < course::kRatingCount; ++k) {
    AppendKey(out, "        ", kColumns[kFirstRatingColumn + k]);
    AppendNumberOrNull(out, columns[kFirstRatingColumn + k]);
    out += k + 1 < course::kRatingCount ? ",\n" : "\n";
  }
  out += "      }\n    }";
}

// The texts of a course's columns as cells that no spreadsheet runs as a formula.
std::vector<std::string> SafeCells(std::vector<std::string> columns) {
  for (std::size_t column : {kId, kName, kLocation, kDate, kMark}) columns[column] = FormulaSafe(columns[column]);
  return columns;
}

std::string Gathered(const CourseFileContent& content, void (*write)(const CourseFileContent&, const TextWriter&)) {
  std::string text;
  write(content, [&text](std::string_view part) { text += part; });
  return text;
}

}  // namespace

void WriteCsv(const CourseFileContent& content, const TextWriter& write) {
  PartBuffer buffer(write);
  buffer.text() += CsvLine(std::vector<std::string>(kColumns.begin(), kColumns.end()));
  for (std::size_t at : IdentifierOrder(content.records)) {
    buffer.text() += CsvLine(SafeCells(CourseColumns(content.records[at])));
    buffer.Filled();
  }
  buffer.Flush();
}

// Laid out as the JSON library lays out a document indented by two: a key and its
// value on a line, an empty array as "[]". Texts stay UTF-8 as they are.
void WriteJson(const CourseFileContent& content, const TextWriter& write) {
  PartBuffer buffer(write);
  const std::vector<std::size_t> order = IdentifierOrder(content.records);
  buffer.text() += order.empty() ? "{\n  \"courses\": []" : "{\n  \"courses\": [\n";
  for (std::size_t i = 0; i < order.size(); ++i) {
    AppendJsonCourse(buffer.text(), content.records[order[i]]);
    buffer.text() += i + 1 < order.size() ? ",\n" : "\n  ]";
    buffer.Filled();
  }
  buffer.text() += "\n}\n";
  buffer.Flush();
}

std::string ExportCsv(const CourseFileContent& content) { return Gathered(content, WriteCsv); }
std::string ExportJson(const CourseFileContent& content) { return Gathered(content, WriteJson); }

}  // namespace data
