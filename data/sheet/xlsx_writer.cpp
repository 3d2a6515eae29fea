/*
 * Builds the whole workbook as strings of XML and packs them into one zip. XlsxBytes asks one
 * function for each part and gives it its member name; ContentTypes and the two relation parts
 * must name the same members, or a spreadsheet cannot find them. The sheet's cells point into the
 * format list of Styles by number. Texts from the SheetOut pass through XmlEscaped, while number
 * cells are written as they come.
 */
#include "data/sheet/xlsx_writer.h"

#include <cstdio>

#include "data/sheet/cell_names.h"
#include "data/sheet/workbook_zip.h"
#include "data/sheet/xml_tree.h"

namespace sheet {

namespace {

constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kPackageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";
// Serves twice: as the start of each relation's type, and as the namespace of the r:id that ties
// the sheet to its relation.
constexpr const char* kRelationTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The cell formats of styles.xml, by their place in its list.
enum Format { kPlain, kText, kHeader, kOneDecimal, kWhole };

// The rels and xml extensions have defaults, and each part with a type of its own is named by an
// Override with a leading slash. A part added to XlsxBytes needs an Override here as well.
std::string ContentTypes() {
  return std::string(kHead) +
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
         "</Types>";
}

// The arguments go in unescaped, so they must be literals free of XML's special characters.
std::string Relation(const char* id, const char* type, const char* target) {
  return std::string("<Relationship Id=\"") + id + "\" Type=\"" + kRelationTypes + "/" + type + "\" Target=\"" +
         target + "\"/>";
}

std::string PackageRelations() {
  return std::string(kHead) + "<Relationships xmlns=\"" + kPackageRelations + "\">" +
         Relation("rId1", "officeDocument", "xl/workbook.xml") + "</Relationships>";
}

// Targets are relative to the folder of the workbook part, so "styles.xml" means "xl/styles.xml".
// The id rId1 must stay the one Workbook gives its sheet.
std::string WorkbookRelations() {
  return std::string(kHead) + "<Relationships xmlns=\"" + kPackageRelations + "\">" +
         Relation("rId1", "worksheet", "worksheets/sheet1.xml") + Relation("rId2", "styles", "styles.xml") +
         "</Relationships>";
}

std::string Workbook(const SheetOut& sheet) {
  return std::string(kHead) + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelationTypes +
         "\"><sheets><sheet name=\"" + XmlEscaped(sheet.name) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

// The xf entries under cellXfs stand in the order of Format, whose values are written into the
// cells: kHeader is 2, the third entry, with the bold font 1. A change to either needs the same
// change to the other and to the count. Number format 49 is text and 1 is a whole number, both
// built in; 164 is the first number free for a custom format, here "0.0". The fills begin with
// none and gray125 because Excel keeps the first two places for them.
std::string Styles() {
  return std::string(kHead) + "<styleSheet xmlns=\"" + kMain +
         "\">"
         "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0.0\"/></numFmts>"
         "<fonts count=\"2\"><font><sz val=\"10\"/><name val=\"Arial\"/></font>"
         "<font><b/><sz val=\"10\"/><name val=\"Arial\"/></font></fonts>"
         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
         "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
         "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
         "<cellXfs count=\"5\">"
         "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
         "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
         "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" "
         "applyFont=\"1\"/>"
         "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
         "<xf numFmtId=\"1\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
         "</cellXfs>"
         "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
         "</styleSheet>";
}

// The text sits in the cell itself, so the workbook needs no shared strings part. Without
// xml:space, blanks at either end could be lost on opening.
std::string TextCell(const std::string& place, const std::string& text, Format format) {
  return "<c r=\"" + place + "\" s=\"" + std::to_string(format) + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
         XmlEscaped(text) + "</t></is></c>";
}

// Two decimals whatever the width, so 12.5 is written as 12.50.
std::string Width(double width) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", width);
  return text;
}

// The order of views, columns and data is fixed by the format; Excel takes a sheet with them in
// another order for damaged.
std::string Worksheet(const SheetOut& sheet) {
  std::string xml = std::string(kHead) + "<worksheet xmlns=\"" + kMain +
                    "\"><sheetViews><sheetView workbookViewId=\"0\">"
                    "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
                    "<selection pane=\"bottomLeft\" activeCell=\"A2\" sqref=\"A2\"/>"
                    "</sheetView></sheetViews><cols>";
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    // Columns count from 1 here but from 0 in the vector; min and max are the same because each
    // entry covers a single column.
    const std::string at = std::to_string(i + 1);
    xml.append("<col min=\"").append(at).append("\" max=\"").append(at).append("\" width=\"");
    xml.append(Width(sheet.columns[i].width)).append("\" customWidth=\"1\"/>");
  }
  xml += "</cols><sheetData><row r=\"1\">";
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    xml += TextCell(ColumnName(i) + "1", sheet.columns[i].title, kHeader);
  }
  xml += "</row>";
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    // Row 1 is the header, so rows[0] becomes row 2.
    const std::string row = std::to_string(r + 2);
    xml += "<row r=\"" + row + "\">";
    for (std::size_t i = 0; i < sheet.rows[r].size(); ++i) {
      const CellOut& cell = sheet.rows[r][i];
      const std::string place = ColumnName(i) + row;
      if (!cell.number) {
        // An empty text is left out of the XML. The cells after it keep their places, since each
        // one carries its own name: with B2 empty, C2 still says "C2".
        if (!cell.text.empty()) xml += TextCell(place, cell.text, kText);
        continue;
      }
      const Format format = cell.shown == Shown::kOneDecimal ? kOneDecimal : kWhole;
      // With no type given the cell is a number, so its text must be a plain decimal number; it is
      // not escaped here.
      xml += "<c r=\"" + place + "\" s=\"" + std::to_string(format) + "\"><v>" + cell.text + "</v></c>";
    }
    xml += "</row>";
  }
  return xml + "</sheetData></worksheet>";
}

}  // namespace

// The content types come first, as is usual for such packages. The names must match those in
// ContentTypes and the targets of the relations.
std::string XlsxBytes(const SheetOut& sheet) {
  return ZippedWorkbook({{"[Content_Types].xml", ContentTypes()},
                         {"_rels/.rels", PackageRelations()},
                         {"xl/workbook.xml", Workbook(sheet)},
                         {"xl/_rels/workbook.xml.rels", WorkbookRelations()},
                         {"xl/styles.xml", Styles()},
                         {"xl/worksheets/sheet1.xml", Worksheet(sheet)}});
}

}  // namespace sheet
