#pragma once
// The numbered messages for refused entries, and the error box that shows them until
// a key is pressed. The look and sound of the box come from the program's Variant.

#include <string_view>

#include "kit/kit.h"

namespace kit {

// The messages of the catalogue, by their numbers. Number 4 was never given a text.
enum class Message {
  kCorrectInformationRequired = 1,
  kProperPasswordRequired = 2,
  kCourseNotFound = 3,
  kChangeNotAllowed = 5,
  kNoRecords = 6,
  kNoPrinter = 7,
  kImproperSelection = 8,
  kYesOrNoRequired = 9,
  kEmptyAreaChangeNotAllowed = 10,
};

// The text of `message`; empty for a number the catalogue does not have.
std::string_view ErrorMessage(Message message);

// Shows `message` in the error box until a key is pressed. The key is dropped (LastKey
// keeps its value); the box stays on the screen; the colours are 11 on 1.
void ShowError(Kit& kit, Message message);

// The same box widened to columns kWideErrorLeft to kWideErrorRight, for a message of
// the program's own that carries a number and so is longer than any of the catalogue
// (up to 71 characters). The look, the tune and the wait are those of ShowError.
inline constexpr int kWideErrorLeft = 4;
inline constexpr int kWideErrorRight = 76;
void ShowWideError(Kit& kit, std::string_view text);

}  // namespace kit
