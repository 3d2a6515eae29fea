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

#include "platform/windows/sheets.h"
#include "printer/core/escp_interpreter.h"
#include "printer/core/page_model.h"

namespace printer {

// Every copy of Windows has it; Wine puts a monospaced font of the machine in its place.
inline constexpr const wchar_t* kListingFace = L"Courier New";
// The height of the type in line units (1/216 inch): about 10.5 points, the same for
// every pitch, as the printer's needles made the narrow types only narrower.
inline constexpr int kTypeHeight = 31;
// The base line below the top of the line, in line units: 9 points.
inline constexpr int kBaseLine = 27;

// The sheet's length in the page model's line units: no page runs past it.
int SheetLength(const platform::windows::SheetGeometry& sheet);

// Draws pages of the page model. The fonts it makes are kept for the next pages and
// given back at its end.
class GdiPages {
 public:
  explicit GdiPages(const platform::windows::SheetGeometry& sheet) : sheet_(sheet) {}
  ~GdiPages();
  GdiPages(const GdiPages&) = delete;
  GdiPages& operator=(const GdiPages&) = delete;

  // Draws `page` onto `dc` as it stands (a page begun on a printer); false when GDI
  // refused a drawing call.
  bool Draw(HDC dc, const Page& page);

 private:
  HFONT FontFor(const TypeStyle& style);

  platform::windows::SheetGeometry sheet_;
  std::map<std::tuple<int, bool, bool, bool>, HFONT> fonts_;  // by pitch, bold, italic, underline
  std::wstring text_;
  std::vector<INT> advances_;
};

// Prints one job of printer bytes onto `sheets`, a page a sheet, from a printer fresh
// from its reset; a job without text begins no sheet. Says how many pages were printed.
// A drawing that GDI refuses is the printer's failure, with its DOS number.
int PrintPages(std::string_view bytes, const platform::windows::SheetGeometry& sheet,
               platform::windows::Sheets& sheets);

}  // namespace printer
