#pragma once
// The furniture every screen shares: the three bars of the title area with their hot
// letters, the double-line frame round the work area, centred titles and the block
// letter logo. Widths, centring and the screen kinds come from the program's Variant.

#include <string_view>

#include "kit/kit.h"

namespace kit {

// Draws the frame of rows 4 to 23 and clears the work area inside it; rows 1 to 3 are
// left alone. Hides the cursor; leaves the colours 15 on 1.
void DrawScreenFrame(Kit& kit);

// Draws the product, title and menu bars, the menu bar's hot texts, the key legend
// where the program has one, and then the frame. Leaves the colours 15 on 1 and the
// cursor hidden.
void DrawTitleBar(Kit& kit, std::string_view title, const MenuBar& menu);

// Draws the three plates of the logo: THE over TEE and WISE.
void DrawLogo(Kit& kit);

// Writes `text` on `row` centred on the whole 80 columns, at floor((80 - length) / 2) + 1.
void CenterText(Kit& kit, int row, Colours colours, std::string_view text);

}  // namespace kit
