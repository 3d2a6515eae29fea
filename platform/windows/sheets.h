#pragma once
// The sheets of a Windows printer: the geometry of a device context and the pages of a
// job, begun and ended, that a page renderer draws on. The renderer itself is the
// printer's; the program's start hands it to the printer port.

#include <windows.h>

#include <functional>
#include <string_view>

namespace platform::windows {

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

// Where the pages of a job go: one device context a page, begun and ended.
class Sheets {
 public:
  virtual ~Sheets() = default;
  // The device context the next page is drawn on; throws where none can be begun.
  virtual HDC Begin() = 0;
  virtual void End() = 0;
};

// Prints one job of printer bytes onto `sheets`, a page a sheet, and says how many
// pages were printed; a failure is the printer's, with its DOS number.
using PageRenderer = std::function<int(std::string_view bytes, const SheetGeometry& sheet, Sheets& sheets)>;

}  // namespace platform::windows
