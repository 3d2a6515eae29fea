/*
 * Fills SheetGeometry by position from driver queries, so the order here must match the struct's
 * field order.
 */
#include "platform/windows/sheets.h"

namespace platform::windows {

SheetGeometry GeometryOf(HDC printer) {
  return {GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY),
          GetDeviceCaps(printer, PHYSICALOFFSETX), GetDeviceCaps(printer, PHYSICALOFFSETY),
          GetDeviceCaps(printer, PHYSICALHEIGHT)};
}

}  // namespace platform::windows
