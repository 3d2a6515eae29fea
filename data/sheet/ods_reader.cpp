/*
 * Reads one sheet of an unpacked OpenDocument spreadsheet into a SheetGatherer. ReadOds parses
 * content.xml and finds the table, RowReader walks its rows and counts them, and CellOf turns each
 * cell into a number, a date or text. The format stores runs of equal rows and cells once with a
 * repeat count, so the reader expands the filled runs and merely steps over the empty ones. IsOds
 * should be asked first, since ReadOds takes content.xml as present.
 */
#include "data/sheet/ods_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "data/sheet/read_cells.h"
#include "data/sheet/xml_tree.h"

namespace sheet {

namespace {

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kMediaType = "application/vnd.oasis.opendocument.spreadsheet";

// A missing attribute means once. The whole text must be a number of at least 1, so "0" and "3x"
// are both refused.
long Repeated(const XmlNode& node, std::string_view name) {
  const std::string text = node.Attribute(kTable, name);
  if (text.empty()) return 1;
  long count = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), count);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size() || count < 1) {
    throw SheetUnreadable("the sheet repeats a row or a cell " + text + " times");
  }
  return count;
}

// The text of a paragraph: its text, its spaces, tabs and line breaks, and the text of
// its spans and links; notes and annotations are none of it.
void AppendParagraph(const XmlNode& node, std::string& text) {
  for (const auto& child : node.children) {
    if (child.IsText()) {
      text += child.text;
    } else if (child.Is(kText, "s")) {
      const std::string count = child.Attribute(kText, "c");
      long blanks = 1;
      // A count that can't be read leaves blanks at 1. The clamp then bounds what one element can
      // add: "-2" gives 1 blank and "5000" gives 1000.
      if (!count.empty()) std::from_chars(count.data(), count.data() + count.size(), blanks);
      text.append(static_cast<std::size_t>(std::clamp(blanks, 1L, 1000L)), ' ');
    } else if (child.Is(kText, "tab")) {
      text += '\t';
    } else if (child.Is(kText, "line-break")) {
      // Other text elements are entered for the text inside them. Elements of other namespaces,
      // such as office annotations, match no branch and are dropped.
      text += '\n';
    } else if (child.space == kText && child.name != "note" && child.name != "bookmark-ref") {
      AppendParagraph(child, text);
    }
  }
}

std::string CellText(const XmlNode& cell) {
  std::string text;
  bool first = true;
  for (const auto& child : cell.children) {
    if (!child.Is(kText, "p") && !child.Is(kText, "h")) continue;
    // The flag, rather than a test for empty text, keeps the line break after an empty first
    // paragraph.
    if (!first) text += '\n';
    first = false;
    AppendParagraph(child, text);
  }
  return text;
}

// Gives none for an empty cell, which lets Row skip it without storing anything.
std::optional<CellIn> CellOf(const XmlNode& cell) {
  const std::string type = cell.Attribute(kOffice, "value-type");
  CellIn in;
  if (type == "float" || type == "percentage" || type == "currency") {
    // The stored value is used, not the displayed paragraph, which may be rounded or carry a
    // currency sign.
    const std::string value = cell.Attribute(kOffice, "value");
    const auto number = NumberText(value);
    if (!number) throw SheetUnreadable("a cell holds " + value + ", which is no number");
    in.kind = CellKind::kNumber;
    in.text = *number;
    return in;
  }
  if (type == "date") {
    // A date that DayOfIso can't read falls through and is taken as the text the cell shows.
    if (const auto day = DayOfIso(cell.Attribute(kOffice, "date-value"))) {
      in.kind = CellKind::kDate;
      in.year = day->year;
      in.month = day->month;
      in.day = day->day;
      return in;
    }
  }
  in.text = type == "string" && cell.HasAttribute(kOffice, "string-value") ? cell.Attribute(kOffice, "string-value")
                                                                           : CellText(cell);
  if (in.text.empty()) return std::nullopt;
  return in;
}

// Keeps the row count while walking nested groups, so rows inside a header or a group continue the
// numbering of those before them.
class RowReader {
 public:
  explicit RowReader(SheetGatherer& gathered) : gathered_(gathered) {}

  // The rows of a table, or of a group of its rows, header rows included.
  void Rows(const XmlNode& node) {
    for (const auto& child : node.children) {
      if (child.Is(kTable, "table-row")) {
        Row(child);
      } else if (child.Is(kTable, "table-header-rows") || child.Is(kTable, "table-rows") ||
                 child.Is(kTable, "table-row-group")) {
        Rows(child);
      }
    }
  }

 private:
  void Row(const XmlNode& row) {
    const long repeats = Repeated(row, "number-rows-repeated");
    std::vector<CellIn> cells;
    std::size_t column = 0;
    for (const auto& cell : row.children) {
      if (!cell.Is(kTable, "table-cell") && !cell.Is(kTable, "covered-table-cell")) continue;
      const long count = Repeated(cell, "number-columns-repeated");
      const auto in = CellOf(cell);
      if (!in) {
        // An empty run only moves the column on, even past the limit, because sheets often end a
        // row with a long one. It is an error only if a filled cell follows.
        column += static_cast<std::size_t>(std::min(count, static_cast<long>(kMostColumns)));
        continue;
      }
      for (long i = 0; i < count; ++i) {
        // Checked before each copy, so a huge repeat count stops at the column limit instead of
        // filling memory. The row is number_ + 1 because number_ is still that of the row before.
        if (column >= kMostColumns) throw SheetUnreadable("row " + std::to_string(number_ + 1) + " is too wide");
        cells.push_back(*in);
        cells.back().column = column++;
      }
    }
    // The rows after the last one filled are repeated empty ones, to the sheet's end.
    if (cells.empty()) {
      number_ += std::min(repeats, static_cast<long>(kMostRows));
      return;
    }
    for (long i = 0; i < repeats; ++i) {
      // The count rises before the test and the add, so the first row is 1. Empty rows may have
      // carried it past the limit already; the next filled row is then refused.
      if (++number_ > kMostRows)
        throw SheetUnreadable("the sheet has more than " + std::to_string(kMostRows) + " rows");
      for (const auto& cell : cells) gathered_.Add(static_cast<int>(number_), cell);
    }
  }

  SheetGatherer& gathered_;
  long number_ = 0;
};

}  // namespace

bool IsOds(const std::map<std::string, std::string>& files) {
  const auto type = files.find("mimetype");
  // A prefix is enough, so a type with something after it, such as a line end or a template
  // suffix, is accepted too.
  return type != files.end() && type->second.starts_with(kMediaType) && files.contains("content.xml");
}

SheetIn ReadOds(const std::map<std::string, std::string>& files) {
  XmlNode root;
  try {
    root = ParseXml(files.at("content.xml"));
  } catch (const XmlUnreadable& unreadable) {
    throw SheetUnreadable(std::string("the spreadsheet's content.xml cannot be read: ") + unreadable.what());
  }
  const XmlNode* body = root.Child(kOffice, "body");
  // Each step allows for the one before having found nothing, so a missing body, spreadsheet or
  // table all end in the same refusal.
  const XmlNode* spreadsheet = body == nullptr ? nullptr : body->Child(kOffice, "spreadsheet");
  const XmlNode* table = spreadsheet == nullptr ? nullptr : spreadsheet->Child(kTable, "table");
  if (table == nullptr) throw SheetUnreadable("the spreadsheet has no sheet");
  SheetGatherer gathered;
  RowReader(gathered).Rows(*table);
  return gathered.Done();
}

}  // namespace sheet
