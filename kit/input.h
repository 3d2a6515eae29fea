#pragma once
// Everything the programs read from the keyboard: the key wait with its running clock,
// the field editors, the yes/no answer, the plain line input, and the beeps. Every key
// is taken through the platform keyboard, so the trapped keys act in all of them.
// None of them spins: between two looks at the keyboard they sleep until a key comes
// (or, in the key wait, until the clock's next second).

#include <string>
#include <string_view>

#include "kit/kit.h"

namespace kit {

// Letters a to z of a key text changed to A to Z, wherever they stand: in an extended
// key the scan code byte is changed too (Alt+F4, scan code 107, becomes Left, 75).
std::string UpperCaseKey(std::string_view key);

// The text of the next waiting key, without waiting; empty when there is none. A key
// that brings no text counts as none.
std::string TakeKey(Kit& kit);

// Waits for one key, keeping the date and time running on row 2 (unless ClockHidden),
// and leaves it upper-cased in LastKey. Leaves the colours 11 on 1.
void WaitKey(Kit& kit);

// The field editors: read a field at the current position, echoing each character of
// their allowed set and beeping at every other key, until Enter. They neither limit the
// length nor allow corrections; the text comes back upper-cased.
std::string InputAlpha(Kit& kit);
std::string InputNumeric(Kit& kit);
std::string InputText(Kit& kit);

// Sets LengthExceeded. A text longer than `maximum` is answered with a box and a key
// wait, after which rows 16 to 18 and the field typed at (`row`, `column`) are blanked.
void CheckLength(Kit& kit, int row, int column, std::string_view text, int maximum);

// Returns "Y" or "N" (echoed), or the Enter key text (not echoed). Other keys beep.
std::string AskYesNo(Kit& kit);

// The plain line input: writes `prompt`, then echoes the characters typed in the
// current colours, Backspace taking back the last one, until Enter, after which the
// position is at column 1 of the next row. Extended keys and Esc are ignored;
// `accepts` says which characters are taken (default: codes 32 and up but 127).
std::string LineInput(Kit& kit, std::string_view prompt, bool (*accepts)(unsigned char) = nullptr);

// A pause of one second that a key press ends early. The key stays for the next input;
// a trapped key acts.
void PauseOneSecond(Kit& kit);

// Takes every key typed so far and drops it; a trapped key among them still acts.
void DiscardTypedKeys(Kit& kit);

// The beep of a refused key.
void PlayRefusalBeep(Kit& kit);

// Plays a music string on the tone generator.
void PlayMusic(Kit& kit, std::string_view music);

}  // namespace kit
