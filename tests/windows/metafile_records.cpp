/*
 * Plays an enhanced metafile through a callback and gathers what the tests compare: the texts with
 * their places and advances, the fonts created, and the mapping from logical units to dots.
 * ReadMetafile owns the page and passes its address to Take, which fills it record by record.
 * Texts and fonts pile up in the order recorded, while a mapping record overwrites the one before,
 * so the last one counts.
 */
#include "tests/windows/metafile_records.h"

#include <cstddef>

namespace windows_test {
namespace {

template <typename Record>
const Record& As(const ENHMETARECORD* record) {
  // Valid only for the record type that iType names, so Take looks at that first.
  return *reinterpret_cast<const Record*>(record);
}

const std::byte* At(const ENHMETARECORD* record, DWORD offset) {
  return reinterpret_cast<const std::byte*>(record) + offset;
}

int CALLBACK Take(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM into) {
  MetafilePage& page = *reinterpret_cast<MetafilePage*>(into);
  switch (record->iType) {
    case EMR_EXTTEXTOUTW: {
      // Both offsets count in bytes from the start of the whole record, not of its EMRTEXT, and
      // nChars gives the length of the text and of its advances.
      const EMRTEXT& text = As<EMREXTTEXTOUTW>(record).emrtext;
      DrawnText drawn{text.ptlReference.x, text.ptlReference.y, {}, {}};
      const auto* characters = reinterpret_cast<const wchar_t*>(At(record, text.offString));
      drawn.text.assign(characters, text.nChars);
      const auto* advances = reinterpret_cast<const INT*>(At(record, text.offDx));
      drawn.advances.assign(advances, advances + text.nChars);
      page.texts.push_back(std::move(drawn));
      break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      const LOGFONTW& font = As<EMREXTCREATEFONTINDIRECTW>(record).elfw.elfLogFont;
      page.fonts.push_back(
          {font.lfFaceName, font.lfHeight, font.lfWidth, font.lfWeight, font.lfItalic != 0, font.lfUnderline != 0});
      break;
    }
    case EMR_SETMAPMODE: page.map_mode = static_cast<int>(As<EMRSETMAPMODE>(record).iMode); break;
    case EMR_SETWINDOWEXTEX: page.window_extent = As<EMRSETWINDOWEXTEX>(record).szlExtent; break;
    case EMR_SETVIEWPORTEXTEX: page.viewport_extent = As<EMRSETVIEWPORTEXTEX>(record).szlExtent; break;
    case EMR_SETVIEWPORTORGEX: page.viewport_origin = As<EMRSETVIEWPORTORGEX>(record).ptlOrigin; break;
    default: break;
  }
  // A zero here would end the enumeration at this record.
  return 1;
}

}  // namespace

MetafilePage ReadMetafile(HENHMETAFILE metafile) {
  MetafilePage page;
  EnumEnhMetaFile(nullptr, metafile, Take, &page, nullptr);
  return page;
}

}  // namespace windows_test
