/*
 * Turns the unzipped members of a workbook into the rows and cells of its first sheet. WorkbookOf
 * follows the package's relations to the workbook part, and from there to the sheet, the shared
 * strings and the styles, and keeps what the cells need in a Workbook. ReadXlsx then walks the
 * sheet's rows and cells in document order, checks that places only move forward, has CellOf
 * settle each value, and hands the filled cells to a SheetGatherer. Members are parsed through
 * ParsedMember, so a broken one surfaces as SheetUnreadable.
 */
#include "data/sheet/xlsx_reader.h"

#include <array>
#include <charconv>
#include <set>

#include "data/sheet/cell_names.h"
#include "data/sheet/read_cells.h"
#include "data/sheet/xml_tree.h"

namespace sheet {

namespace {

// The namespaces of the two editions, the transitional first.
constexpr std::array<std::string_view, 2> kMain = {"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                                                   "http://purl.oclc.org/ooxml/spreadsheetml/main"};
constexpr std::array<std::string_view, 2> kRelationIds = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships"};
constexpr std::string_view kPackageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";

// Takes the namespace of either edition for any element, so the rest of the reader need not know
// which one it is reading.
bool IsMain(const XmlNode& node, std::string_view local) {
  return node.name == local && (node.space == kMain[0] || node.space == kMain[1]);
}

// The pointer leads into `node`'s own children, so the tree it came from must outlive its use.
const XmlNode* MainChild(const XmlNode& node, std::string_view local) {
  for (const auto& child : node.children) {
    if (IsMain(child, local)) return &child;
  }
  return nullptr;
}

// Both a missing member and bad XML become SheetUnreadable, the one kind of failure ReadSheetTable
// catches. Callers for whom a part is optional test files.contains first.
XmlNode ParsedMember(const std::map<std::string, std::string>& files, const std::string& name) {
  const auto found = files.find(name);
  if (found == files.end()) throw SheetUnreadable("the workbook has no " + name);
  try {
    return ParseXml(found->second);
  } catch (const XmlUnreadable& unreadable) {
    throw SheetUnreadable("the workbook's " + name + " cannot be read: " + unreadable.what());
  }
}

// A part's name from a target in the relations of `base` ("xl/workbook.xml"): relative
// to its folder, or from the package's root when it starts with "/".
std::string PartNamed(const std::string& base, const std::string& target) {
  // Member names in the zip carry no leading slash, so "/xl/styles.xml" is looked up as
  // "xl/styles.xml".
  if (target.starts_with('/')) return target.substr(1);
  std::string folder = base.substr(0, base.rfind('/') + 1);
  std::string rest = target;
  while (rest.starts_with("../")) {
    rest.erase(0, 3);
    // Drops the folder's last step; the search starts before its closing slash. From
    // "xl/worksheets/", "../styles.xml" gives "xl/styles.xml". From "xl/" the search finds
    // nothing, npos + 1 is 0, and the folder becomes empty, the package's root.
    if (!folder.empty()) folder.erase(folder.rfind('/', folder.size() - 2) + 1);
  }
  return folder + rest;
}

struct Relation {
  std::string type;  // the last word of the type: "worksheet", "sharedStrings", "styles"
  std::string part;
};

// The relations of a part by their Id, with targets already made into member names. A part without
// a relations member has none, which is no error; of two relations with the same Id the later one
// stays.
std::map<std::string, Relation> RelationsOf(const std::map<std::string, std::string>& files, const std::string& part) {
  // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty part name stands for the
  // package itself and gives "_rels/.rels", since npos + 1 is 0.
  const std::string name = part.substr(0, part.rfind('/') + 1) + "_rels/" + part.substr(part.rfind('/') + 1) + ".rels";
  std::map<std::string, Relation> relations;
  if (!files.contains(name)) return relations;
  const XmlNode root = ParsedMember(files, name);
  for (const auto& child : root.children) {
    if (!child.Is(kPackageRelations, "Relationship")) continue;
    const std::string type = child.Attribute("", "Type");
    // Only the last word of the type is kept, because the two editions put different addresses
    // before the same word.
    relations[child.Attribute("", "Id")] = {type.substr(type.rfind('/') + 1),
                                            PartNamed(part, child.Attribute("", "Target"))};
  }
  return relations;
}

// The text of a string item (<si>, <is>): its own <t>, or the runs' <t> one after the
// other; the phonetic guides of East Asian texts are left out.
std::string StringItem(const XmlNode& item) {
  std::string text;
  for (const auto& child : item.children) {
    if (IsMain(child, "t")) {
      // Texts are joined as they stand, blanks included, so words split over several runs meet
      // again exactly as typed.
      for (const auto& piece : child.children) text += piece.text;
    } else if (IsMain(child, "r")) {
      if (const XmlNode* run = MainChild(child, "t")) {
        for (const auto& piece : run->children) text += piece.text;
      }
    }
  }
  return text;
}

// Null gives an empty text, so a caller that must tell a missing element from an empty one has to
// test the pointer itself, as CellOf does for numbers.
std::string TextOf(const XmlNode* node) {
  std::string text;
  if (node == nullptr) return text;
  for (const auto& piece : node->children) text += piece.text;
  return text;
}

// Whether a number format shows a date: a day, a month or a year outside quoted text
// and the brackets of colours and conditions. "mm" beside hours or seconds is minutes.
bool ShowsDate(std::string_view code) {
  bool quoted = false;
  bool bracket = false;
  bool date = false;
  for (std::size_t at = 0; at < code.size(); ++at) {
    const char c = code[at];
    if (c == '\\' || c == '_' || c == '*') {
      // Each of these signs takes the next character as a literal, a width or a filler, so that
      // character is skipped: the d in "0\d" makes no date.
      ++at;
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '[') bracket = true;
    if (c == ']') bracket = false;
    // Without this the d of "[Red]0" would count as a day. A closing bracket goes on to the test
    // below, where it matches neither letter.
    if (bracket) continue;
    // Setting this bit makes an ASCII capital small, so "DD" and "dd" count alike.
    const char lower = static_cast<char>(c | 0x20);
    if (lower == 'd' || lower == 'y') date = true;
  }
  return date;
}

// Excel's own date formats, which a styles part names by number alone.
bool BuiltInDate(int id) {
  // Numbers 18 to 21 between these ranges show a time of day alone, so their cells stay numbers.
  return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// For each cell format (by its place), whether it shows a date.
std::vector<bool> DateFormats(const std::map<std::string, std::string>& files, const std::string& part) {
  // An empty list makes CellOf read every numeric cell as a plain number, which is how a workbook
  // without styles reads.
  std::vector<bool> dates;
  if (part.empty() || !files.contains(part)) return dates;
  const XmlNode root = ParsedMember(files, part);
  std::set<int> custom_dates;
  if (const XmlNode* formats = MainChild(root, "numFmts")) {
    for (const auto& format : formats->children) {
      if (!IsMain(format, "numFmt")) continue;
      int id = 0;
      const std::string text = format.Attribute("", "numFmtId");
      // A text that is no number leaves `id` at 0.
      std::from_chars(text.data(), text.data() + text.size(), id);
      if (ShowsDate(format.Attribute("", "formatCode"))) custom_dates.insert(id);
    }
  }
  if (const XmlNode* cell_formats = MainChild(root, "cellXfs")) {
    for (const auto& format : cell_formats->children) {
      if (!IsMain(format, "xf")) continue;
      int id = 0;
      const std::string text = format.Attribute("", "numFmtId");
      std::from_chars(text.data(), text.data() + text.size(), id);
      // One entry for each xf, date or not, because a cell's "s" counts places in this list.
      // Number 14 is a date by itself; 164 and above are dates only if numFmts gave them a date
      // code.
      dates.push_back(custom_dates.contains(id) || (id < 164 && BuiltInDate(id)));
    }
  }
  return dates;
}

struct Workbook {
  std::string sheet;  // the part of the first sheet
  std::vector<std::string> strings;
  std::vector<bool> dates;
  bool from_1904 = false;
};

Workbook WorkbookOf(const std::map<std::string, std::string>& files) {
  // The usual place, kept when the package's relations name no main document.
  std::string main = "xl/workbook.xml";
  for (const auto& [id, relation] : RelationsOf(files, "")) {
    if (relation.type == "officeDocument") main = relation.part;
  }
  const XmlNode root = ParsedMember(files, main);
  const auto relations = RelationsOf(files, main);
  Workbook workbook;
  if (const XmlNode* properties = MainChild(root, "workbookPr")) {
    const std::string date1904 = properties->Attribute("", "date1904");
    workbook.from_1904 = date1904 == "1" || date1904 == "true";
  }
  const XmlNode* sheets = MainChild(root, "sheets");
  const XmlNode* first = sheets == nullptr ? nullptr : MainChild(*sheets, "sheet");
  if (first == nullptr) throw SheetUnreadable("the workbook has no sheet");
  // The id attribute belongs to the relations' namespace, which differs between the editions, so
  // the second is tried when the first gives nothing.
  std::string id = first->Attribute(kRelationIds[0], "id");
  if (id.empty()) id = first->Attribute(kRelationIds[1], "id");
  const auto sheet = relations.find(id);
  if (sheet == relations.end()) throw SheetUnreadable("the workbook's first sheet is missing from it");
  workbook.sheet = sheet->second.part;
  for (const auto& [key, relation] : relations) {
    if (relation.type == "sharedStrings") {
      const XmlNode strings = ParsedMember(files, relation.part);
      for (const auto& item : strings.children) {
        // An empty item is stored too: cells name strings by place, and leaving one out would
        // shift all those after it.
        if (IsMain(item, "si")) workbook.strings.push_back(StringItem(item));
      }
    } else if (relation.type == "styles") {
      workbook.dates = DateFormats(files, relation.part);
    }
  }
  return workbook;
}

std::size_t Index(const std::string& text) {
  std::size_t value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  // The largest size_t stands for text that is empty or not wholly digits. It lies past the end of
  // any list, so the callers' range checks turn it away without a test of its own.
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return static_cast<std::size_t>(-1);
  return value;
}

// A cell's value; none for an empty one.
std::optional<CellIn> CellOf(const XmlNode& cell, const Workbook& workbook, const std::string& where) {
  const std::string type = cell.Attribute("", "t");
  const std::string value = TextOf(MainChild(cell, "v"));
  CellIn in;
  if (type == "s") {
    const std::size_t at = Index(value);
    // Also catches a cell of this type without a value, as Index gives the largest number for
    // empty text.
    if (at >= workbook.strings.size()) throw SheetUnreadable("cell " + where + " names a string the workbook lacks");
    in.text = workbook.strings[at];
  } else if (type == "inlineStr") {
    const XmlNode* item = MainChild(cell, "is");
    if (item == nullptr) return std::nullopt;
    in.text = StringItem(*item);
  } else if (type == "str" || type == "e") {
    // The cached result of a formula or the code of an error, kept as text just as the file holds
    // it.
    in.text = value;
  } else if (type == "b") {
    in.text = value == "1" ? "TRUE" : "FALSE";
  } else if (type == "d") {
    const auto day = DayOfIso(value);
    if (!day) {
      in.text = value;
    } else {
      in.kind = CellKind::kDate;
      in.year = day->year;
      in.month = day->month;
      in.day = day->day;
    }
  } else {
    // A cell can be there for its format alone; without a value it counts as empty, not as a bad
    // number.
    if (MainChild(cell, "v") == nullptr) return std::nullopt;
    const auto number = NumberText(value);
    if (!number) throw SheetUnreadable("cell " + where + " holds " + value + ", which is no number");
    // A cell that names no style has the first one, at place 0. An unreadable or too large index
    // fails the range check below and leaves the cell a number.
    const std::size_t style = cell.HasAttribute("", "s") ? Index(cell.Attribute("", "s")) : 0;
    std::optional<Day> day;
    if (style < workbook.dates.size() && workbook.dates[style]) {
      double serial = 0;
      std::from_chars(number->data(), number->data() + number->size(), serial);
      // The same serial means another day in a workbook that counts from 1904. When no day comes
      // back, the cell is kept as a number.
      day = DayOfSerial(serial, workbook.from_1904);
    }
    if (day) {
      in.kind = CellKind::kDate;
      in.year = day->year;
      in.month = day->month;
      in.day = day->day;
    } else {
      in.kind = CellKind::kNumber;
      in.text = *number;
    }
  }
  // Only text can be empty here: a date has no text of its own, so the kind is tested first.
  if (in.kind == CellKind::kText && in.text.empty()) return std::nullopt;
  return in;
}

}  // namespace

// Other Office documents pass as well; they are refused later, when WorkbookOf finds no sheet in
// their main part.
bool IsXlsx(const std::map<std::string, std::string>& files) {
  return files.contains("[Content_Types].xml") && files.contains("_rels/.rels");
}

SheetIn ReadXlsx(const std::map<std::string, std::string>& files) {
  const Workbook workbook = WorkbookOf(files);
  const XmlNode root = ParsedMember(files, workbook.sheet);
  const XmlNode* data = MainChild(root, "sheetData");
  SheetGatherer gathered;
  if (data == nullptr) return gathered.Done();
  int row_number = 0;
  for (const auto& row : data->children) {
    if (!IsMain(row, "row")) continue;
    const std::string number = row.Attribute("", "r");
    // A row may leave out its number and then follows the one before. Gaps are fine, so row 7 may
    // come after row 3, but a second row 3 is refused.
    const int next = number.empty() ? row_number + 1 : static_cast<int>(Index(number));
    if (next <= row_number || next > kMostRows) throw SheetUnreadable("the sheet's rows are out of order");
    row_number = next;
    std::size_t column = 0;
    bool first = true;
    for (const auto& cell : row.children) {
      if (!IsMain(cell, "c")) continue;
      const std::string name = cell.Attribute("", "r");
      // An unnamed cell sits right of the one before it: after B2 it is C2. `first` is needed
      // because column 0 is both the starting value and the real column A.
      std::size_t at = first ? 0 : column + 1;
      if (!name.empty()) {
        const auto place = CellNamed(name);
        if (!place || place->row != row_number || (!first && place->column <= column)) {
          throw SheetUnreadable("the sheet's cell " + name + " is out of its place in row " +
                                std::to_string(row_number));
        }
        at = place->column;
      }
      if (at >= kMostColumns) throw SheetUnreadable("row " + std::to_string(row_number) + " is too wide");
      first = false;
      // Moves on even when the cell turns out empty, so that unnamed cells after it keep their
      // places.
      column = at;
      if (auto in = CellOf(cell, workbook, ColumnName(at) + std::to_string(row_number))) {
        in->column = at;
        gathered.Add(row_number, std::move(*in));
      }
    }
  }
  return gathered.Done();
}

}  // namespace sheet
