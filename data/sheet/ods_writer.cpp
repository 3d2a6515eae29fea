/*
 * Turns a SheetOut into the bytes of an .ods file by building each XML member as a string and
 * zipping them together. OdsBytes is the way in: Manifest lists the members, Content holds the
 * styles and the cells, and Settings holds the frozen view. The parts are tied together only by
 * names, those of the sheet and of the styles, so a name changed where it is defined must change
 * where it is used. Nothing is kept between calls.
 */
#include "data/sheet/ods_writer.h"

#include <cstdio>

#include "data/sheet/workbook_zip.h"
#include "data/sheet/xml_tree.h"

namespace sheet {

namespace {

constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Goes out twice, as the mimetype member and as the media type of the manifest's root entry, and
// the two have to agree.
constexpr const char* kMediaType = "application/vnd.oasis.opendocument.spreadsheet";
// Put on the root element of each XML member, so the fragments built below can use these prefixes
// without declaring them.
constexpr const char* kSpaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\""
    " xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
    " office:version=\"1.2\"";

// A character of the default font is about a fifth of a centimetre wide.
std::string Centimetres(double characters) {
  char text[32];
  // The default width of 10 gives 10 * 0.21 + 0.1 = 2.2, written "2.200cm"; the 0.1 is added once
  // for a column, not for each character.
  std::snprintf(text, sizeof text, "%.3fcm", characters * 0.21 + 0.1);
  return text;
}

// The entries repeat the member names given in OdsBytes, so a member added there needs its entry
// here.
std::string Manifest() {
  return std::string(kHead) + "<manifest:manifest" + kSpaces +
         "><manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"" + kMediaType +
         "\"/>"
         "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
         "<manifest:file-entry manifest:full-path=\"settings.xml\" manifest:media-type=\"text/xml\"/>"
         "</manifest:manifest>";
}

// The value goes in as it is: a caller with text that may hold markup characters escapes it first,
// as Settings does with the sheet's name.
std::string Item(const char* name, const char* type, const std::string& value) {
  return std::string("<config:config-item config:name=\"") + name + "\" config:type=\"" + type + "\">" + value +
         "</config:config-item>";
}

// The view of the sheet, where LibreOffice keeps a frozen header row: split below the
// first row, the rows under it scrolling.
std::string Settings(const SheetOut& sheet) {
  // Has to come out the same as the table:name in Content, since the view settings find their
  // sheet by its name.
  const std::string name = XmlEscaped(sheet.name);
  // Vertical mode 2 is a frozen split and position 1 puts it after one row; the lower pane then
  // starts at row 1 counted from 0, the first row under the header.
  return std::string(kHead) + "<office:document-settings" + kSpaces +
         "><office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
         "<config:config-item-map-indexed config:name=\"Views\"><config:config-item-map-entry>" +
         Item("ViewId", "string", "view1") + "<config:config-item-map-named config:name=\"Tables\">" +
         "<config:config-item-map-entry config:name=\"" + name + "\">" + Item("HorizontalSplitMode", "short", "0") +
         Item("VerticalSplitMode", "short", "2") + Item("HorizontalSplitPosition", "int", "0") +
         Item("VerticalSplitPosition", "int", "1") + Item("ActiveSplitRange", "short", "2") +
         Item("PositionLeft", "int", "0") + Item("PositionRight", "int", "0") + Item("PositionTop", "int", "0") +
         Item("PositionBottom", "int", "1") + "</config:config-item-map-entry></config:config-item-map-named>" +
         Item("ActiveTable", "string", name) +
         "</config:config-item-map-entry></config:config-item-map-indexed>"
         "</config:config-item-set></office:settings></office:document-settings>";
}

// Two layers: the data styles N1, N0 and NT say how a value is shown, and the cell styles point to
// them by name. Content uses only the cell styles, "text", "header", "decimal" and "whole", and
// the column styles added below.
std::string Styles(const SheetOut& sheet) {
  std::string xml =
      "<office:automatic-styles>"
      "<number:number-style style:name=\"N1\"><number:number number:decimal-places=\"1\" "
      "number:min-decimal-places=\"1\" number:min-integer-digits=\"1\"/></number:number-style>"
      "<number:number-style style:name=\"N0\"><number:number number:decimal-places=\"0\" "
      "number:min-decimal-places=\"0\" number:min-integer-digits=\"1\"/></number:number-style>"
      "<number:text-style style:name=\"NT\"><number:text-content/></number:text-style>"
      "<style:style style:name=\"text\" style:family=\"table-cell\" style:data-style-name=\"NT\"/>"
      "<style:style style:name=\"header\" style:family=\"table-cell\" style:data-style-name=\"NT\">"
      "<style:text-properties fo:font-weight=\"bold\"/></style:style>"
      "<style:style style:name=\"decimal\" style:family=\"table-cell\" style:data-style-name=\"N1\"/>"
      "<style:style style:name=\"whole\" style:family=\"table-cell\" style:data-style-name=\"N0\"/>";
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    // Numbered from 1 by position, so three columns make co1, co2 and co3; Content counts the same
    // way to give each column its width.
    xml += "<style:style style:name=\"co" + std::to_string(i + 1) +
           "\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"" +
           Centimetres(sheet.columns[i].width) + "\"/></style:style>";
  }
  return xml + "</office:automatic-styles>";
}

// A reader of OpenDocument text collapses runs of white space and takes a raw line break for a
// blank, so lines, tabs and spaces are all written as elements. An empty text still gives one
// empty paragraph.
std::string TextCell(const std::string& text, const char* style) {
  std::string xml = std::string("<table:table-cell table:style-name=\"") + style + "\" office:value-type=\"string\">";
  // Each line its paragraph; blanks kept as the text holds them.
  std::size_t from = 0;
  for (;;) {
    // Without a further line break find gives npos, which min turns into the text's end. "a\n"
    // ends in a second, empty paragraph.
    const std::size_t end = std::min(text.find('\n', from), text.size());
    xml += "<text:p>";
    std::size_t blanks = 0;
    // Writes the spaces counted so far as one element and starts the count again: "a  b" becomes
    // a, <text:s text:c="2"/>, b. It has to run before anything else is added, or the spaces would
    // land after it.
    auto flush = [&] {
      if (blanks == 0) return;
      xml += blanks == 1 ? "<text:s/>" : "<text:s text:c=\"" + std::to_string(blanks) + "\"/>";
      blanks = 0;
    };
    for (std::size_t at = from; at < end; ++at) {
      if (text[at] == ' ') {
        ++blanks;
      } else if (text[at] == '\t') {
        flush();
        xml += "<text:tab/>";
      } else {
        flush();
        // Escaped a byte at a time, so a UTF-8 character of several bytes passes through
        // XmlEscaped in pieces.
        xml += XmlEscaped(text.substr(at, 1));
      }
    }
    // Spaces at the end of a line have no character after them to bring them out.
    flush();
    xml += "</text:p>";
    if (end >= text.size()) break;
    from = end + 1;
  }
  return xml + "</table:table-cell>";
}

std::string Content(const SheetOut& sheet) {
  std::string xml = std::string(kHead) + "<office:document-content" + kSpaces + ">" + Styles(sheet) +
                    "<office:body><office:spreadsheet><table:table table:name=\"" + XmlEscaped(sheet.name) + "\">";
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    xml += "<table:table-column table:style-name=\"co" + std::to_string(i + 1) +
           "\" table:default-cell-style-name=\"text\"/>";
  }
  // Marks the titles as header rows of the table, which repeat on printed pages; keeping them in
  // view on screen is the work of Settings.
  xml += "<table:table-header-rows><table:table-row>";
  for (const auto& column : sheet.columns) xml += TextCell(column.title, "header");
  xml += "</table:table-row></table:table-header-rows>";
  for (const auto& row : sheet.rows) {
    xml += "<table:table-row>";
    for (const CellOut& cell : row) {
      if (!cell.number) {
        // An empty cell still takes its place, or the cells after it would move one column to the
        // left.
        xml += cell.text.empty() ? "<table:table-cell/>" : TextCell(cell.text, "text");
        continue;
      }
      // The style only rounds what is seen: 64.26 as kOneDecimal shows as 64.3, while office:value
      // keeps 64.26. The text is not escaped here, so it must be a plain decimal, as CellOut asks.
      xml += std::string("<table:table-cell table:style-name=\"") +
             (cell.shown == Shown::kOneDecimal ? "decimal" : "whole") +
             "\" office:value-type=\"float\" office:value=\"" + cell.text + "\"><text:p>" + cell.text +
             "</text:p></table:table-cell>";
    }
    xml += "</table:table-row>";
  }
  return xml + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

}  // namespace

std::string OdsBytes(const SheetOut& sheet) {
  // The media type first, as the format asks, so that a reader knows the file by it.
  return ZippedWorkbook({{"mimetype", kMediaType},
                         {"META-INF/manifest.xml", Manifest()},
                         {"content.xml", Content(sheet)},
                         {"settings.xml", Settings(sheet)}});
}

}  // namespace sheet
