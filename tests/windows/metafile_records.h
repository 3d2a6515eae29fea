#pragma once
// An enhanced metafile read back record by record: what GDI was asked to draw, the text
// with its reference points and per-character advances in logical units, the mapping of
// those units onto the device, and the fonts made.

#include <windows.h>

#include <string>
#include <vector>

namespace windows_test {

struct DrawnText {
  long x = 0;  // the reference point, in logical units
  long y = 0;
  std::wstring text;
  std::vector<int> advances;  // one a character
};

struct MadeFont {
  std::wstring face;
  long height = 0;
  long width = 0;
  long weight = 0;
  bool italic = false;
  bool underline = false;
};

struct MetafilePage {
  std::vector<DrawnText> texts;
  std::vector<MadeFont> fonts;
  int map_mode = 0;
  SIZE window_extent{};
  SIZE viewport_extent{};
  POINTL viewport_origin{};
};

MetafilePage ReadMetafile(HENHMETAFILE metafile);

}  // namespace windows_test
