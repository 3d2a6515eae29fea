#pragma once
// A console window too small for the screen: when it is, and the notice shown in its
// place, as the terminal backend shows it.

#include <windows.h>

#include "platform/windows/console_cells.h"

namespace platform::windows {

// Whether the console shows less than the whole 80 x 25 screen: its window is smaller,
// or the largest window it can show is. Wine's console in a terminal takes any window
// size asked for and reports the terminal's own size as that largest window.
bool WindowTooSmall(const CONSOLE_SCREEN_BUFFER_INFO& info);
// Whether even the largest window the console can show is smaller than the screen.
bool LargestTooSmall(const CONSOLE_SCREEN_BUFFER_INFO& info);
// The window of the largest size the console can show, up to the screen's: a window
// larger than its terminal would scroll Wine's console, and the notice's top with it.
SMALL_RECT LargestWindow(const CONSOLE_SCREEN_BUFFER_INFO& info);

// The columns the window shows, which the notice's lines are broken to.
int ShownColumns(const CONSOLE_SCREEN_BUFFER_INFO& info);

// The console's cells with the notice's lines from the top left, light grey on black,
// and blanks elsewhere.
ConsoleCells NoticeCells(int columns);

}  // namespace platform::windows
