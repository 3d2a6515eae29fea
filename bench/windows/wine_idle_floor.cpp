// The floor of a console program's idle cost under Wine: what MODC.exe does at its main
// menu and nothing else, one wait a second on the console's input with the time to the
// next second and one WriteConsoleOutputW of the clock's eight cells. It shows the two
// lines bench/wine_idle_ratio.sh waits for ("F L A S H", then on a key "M A I N   M E N U")
// and ends on Esc. Built with the Windows programs (cmake/mingw-w64-x86_64.cmake); no
// test runs it.

#include <windows.h>

#include <cwchar>

namespace {

void Show(HANDLE output, SHORT row, const wchar_t* text) {
  CHAR_INFO cells[80] = {};
  const int length = static_cast<int>(std::wcslen(text));
  for (int i = 0; i < length && i < 80; ++i) {
    cells[i].Char.UnicodeChar = text[i];
    cells[i].Attributes = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
  }
  SMALL_RECT place{0, row, static_cast<SHORT>(length - 1), row};
  WriteConsoleOutputW(output, cells, COORD{static_cast<SHORT>(length), 1}, COORD{0, 0}, &place);
}

// A key pressed (not let go): the Esc key as 27.
int KeyPressed(HANDLE input) {
  INPUT_RECORD record;
  DWORD read = 0;
  if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return 0;
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return 0;
  return record.Event.KeyEvent.wVirtualKeyCode == VK_ESCAPE ? 27 : 1;
}

}  // namespace

int main() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  Show(output, 0, L"F L A S H");
  while (WaitForSingleObject(input, INFINITE) == WAIT_OBJECT_0 && KeyPressed(input) == 0) {
  }
  Show(output, 1, L"M A I N   M E N U");
  for (;;) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const DWORD woke = WaitForSingleObject(input, 1000 - now.wMilliseconds);
    if (woke == WAIT_OBJECT_0) {
      if (KeyPressed(input) == 27) return 0;
      continue;
    }
    GetLocalTime(&now);
    wchar_t clock[9];
    std::swprintf(clock, 9, L"%02u:%02u:%02u", static_cast<unsigned>(now.wHour), static_cast<unsigned>(now.wMinute),
                  static_cast<unsigned>(now.wSecond));
    Show(output, 2, clock);
  }
}
