#include "printer/gdi/gdi_pages.h"

#include <cstdint>
#include <cwchar>

#include "pc/cp437.h"
#include "platform/failure.h"
#include "platform/windows/failures.h"
#include "platform/windows/text.h"

namespace printer {

using platform::Failure;
using platform::windows::ErrorText;
using platform::windows::PrinterFailureFromWin32;
using platform::windows::SheetGeometry;
using platform::windows::Sheets;

int SheetLength(const SheetGeometry& sheet) {
  if (sheet.dots_y <= 0) return 0;
  return static_cast<int>(static_cast<long long>(sheet.height) * kLineUnitsPerInch / sheet.dots_y);
}

GdiPages::~GdiPages() {
  for (auto& [style, font] : fonts_) DeleteObject(font);
}

HFONT GdiPages::FontFor(const TypeStyle& style) {
  const auto key = std::make_tuple(style.pitch, style.bold, style.italic, style.underline);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  LOGFONTW font{};
  // In the page model's units: the height down in line units, the width across in
  // column units, so that the type is narrowed to the pitch and no wider.
  font.lfHeight = -kTypeHeight;
  font.lfWidth = CharacterWidth(style.pitch);
  font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = style.italic ? TRUE : FALSE;
  font.lfUnderline = style.underline ? TRUE : FALSE;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::wcsncpy(font.lfFaceName, kListingFace, LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectW(&font);
  if (made != nullptr) fonts_.emplace(key, made);
  return made;
}

bool GdiPages::Draw(HDC dc, const Page& page) {
  // The page model's own units map onto the device, its origin at the sheet's top left
  // (the device's own origin is the printable area's).
  if (SetMapMode(dc, MM_ANISOTROPIC) == 0 || !SetWindowExtEx(dc, kColumnUnitsPerInch, kLineUnitsPerInch, nullptr) ||
      !SetViewportExtEx(dc, sheet_.dots_x, sheet_.dots_y, nullptr) ||
      !SetViewportOrgEx(dc, -sheet_.offset_x, -sheet_.offset_y, nullptr)) {
    return false;
  }
  SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // The device context's own font comes back at the end, so that none of ours is still
  // selected into it when they are deleted.
  HGDIOBJ own_font = GetCurrentObject(dc, OBJ_FONT);
  bool drawn = true;
  for (const TextRun& run : page.runs) {
    HFONT font = FontFor(run.style);
    if (font == nullptr || SelectObject(dc, font) == nullptr) {
      drawn = false;
      break;
    }
    text_.clear();
    for (const char byte : run.text) text_ += static_cast<wchar_t>(pc::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    // Each character advances by its width at the pitch, whatever the font's own.
    advances_.assign(text_.size(), CharacterWidth(run.style.pitch));
    if (!ExtTextOutW(dc, kLeftMarginUnits + run.x, run.y + kBaseLine, 0, nullptr, text_.data(),
                     static_cast<UINT>(text_.size()), advances_.data())) {
      drawn = false;
      break;
    }
  }
  const DWORD failure = drawn ? 0 : GetLastError();
  if (own_font != nullptr) SelectObject(dc, own_font);
  if (!drawn) SetLastError(failure);
  return drawn;
}

int PrintPages(std::string_view bytes, const SheetGeometry& sheet, Sheets& sheets) {
  GdiPages pages(sheet);
  PrinterState state;
  const JobSummary summary = PrintJob(bytes, state, SheetLength(sheet), [&](Page&& page) {
    HDC dc = sheets.Begin();
    if (!pages.Draw(dc, page)) {
      const DWORD code = GetLastError();
      throw Failure(PrinterFailureFromWin32(code), "the printer: " + ErrorText(code));
    }
    sheets.End();
  });
  return summary.pages;
}

}  // namespace printer
