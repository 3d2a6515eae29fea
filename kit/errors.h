#pragma once
// The numbered messages for refused entries, and the error box that shows them until
// a key is pressed. The look and sound of the box come from the program's Variant.

#include <string_view>

#include "kit/kit.h"

namespace kit {

// The text of message `number`; empty for a number the catalogue does not have.
std::string_view ErrorMessage(int number);

// Shows message `number` in the error box until a key is pressed. The key is dropped
// (LastKey keeps its value); the box stays on the screen; the colours are 11 on 1.
void ShowError(Kit& kit, int number);

}  // namespace kit
