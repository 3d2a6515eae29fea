#pragma once
// The printer's pages drawn with GDI, beside the virtual printer's PDF pages: every
// character of a run at its place on the form, at the run's pitch, in a monospaced
// TrueType font narrowed to that pitch, so that what the spooler prints (on paper, or
// into "Microsoft Print to PDF") is the listing as the dot-matrix printer laid it out.
// The device context is a printer's, or in tests an enhanced metafile's.

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "printer/core/escp_interpreter.h"
#include "printer/core/page_model.h"

namespace platform::windows {

// Every copy of Windows has it; Wine puts a monospaced font of the machine in its place.
inline constexpr const wchar_t* kListingFace = L"Courier New";
// The height of the type in line units (1/216 inch): about 10.5 points, the same for
// every pitch, as the printer's needles made the narrow types only narrower.
inline constexpr int kTypeHeight = 31;
// The base line below the top of the line, in line units: 9 points.
inline constexpr int kBaseLine = 27;

// A sheet of the device: its dots an inch and where its printable area begins.
struct SheetGeometry {
  int dots_x = 0;    // dots an inch across
  int dots_y = 0;    // dots an inch down
  int offset_x = 0;  // the printable area's left edge from the sheet's, in dots
  int offset_y = 0;  // its top edge from the sheet's
  int height = 0;    // the sheet's length, in dots
};

// The geometry of a printer's device context, as the driver reports it.
SheetGeometry GeometryOf(HDC printer);

// The sheet's length in the page model's line units: no page runs past it.
int SheetLength(const SheetGeometry& sheet);

// Draws pages of the page model. The fonts it makes are kept for the next pages and
// given back at its end.
class GdiPages {
 public:
  explicit GdiPages(const SheetGeometry& sheet) : sheet_(sheet) {}
  ~GdiPages();
  GdiPages(const GdiPages&) = delete;
  GdiPages& operator=(const GdiPages&) = delete;

  // Draws `page` onto `dc` as it stands (a page begun on a printer); false when GDI
  // refused a drawing call.
  bool Draw(HDC dc, const printer::Page& page);

 private:
  HFONT FontFor(const printer::TypeStyle& style);

  SheetGeometry sheet_;
  std::map<std::tuple<int, bool, bool, bool>, HFONT> fonts_;  // by pitch, bold, italic, underline
  std::wstring text_;
  std::vector<INT> advances_;
};

// Where the pages of a job go: one device context a page, begun and ended.
class Sheets {
 public:
  virtual ~Sheets() = default;
  // The device context the next page is drawn on; throws where none can be begun.
  virtual HDC Begin() = 0;
  virtual void End() = 0;
};

// Prints one job of printer bytes onto `sheets`, a page a sheet, from a printer fresh
// from its reset; a job without text begins no sheet. Says how many pages were printed.
// A drawing that GDI refuses is the printer's failure, with its DOS number.
int PrintPages(std::string_view bytes, const SheetGeometry& sheet, Sheets& sheets);

}  // namespace platform::windows
