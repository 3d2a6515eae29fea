// teewise_wine_printer PORT: gives Wine a PostScript printer that prints to PORT and
// makes it the default printer, as an office's printer would be. Wine without CUPS has
// no printer at all; its PostScript driver needs only a PPD, and Wine's winspool.drv
// carries a generic one. A port that is a file's path gets each document as that file
// (the port FILE: would ask for the file's name in a dialog that a machine without a
// display cannot show).

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

#include "platform/windows/text.h"

namespace {

constexpr const wchar_t* kDriver = L"TEEWISE Test PostScript";
constexpr const wchar_t* kPrinter = L"TEEWISE Test Printer";

int Fail(const char* what) {
  const DWORD code = GetLastError();
  std::fprintf(stderr, "teewise_wine_printer: %s: %s\n", what, platform::windows::ErrorText(code).c_str());
  return 1;
}

// Wine's generic PPD, written into the printer drivers' folder.
bool WriteGenericPpd(std::wstring& path) {
  HMODULE winspool = GetModuleHandleW(L"winspool.drv");
  HRSRC found = winspool != nullptr ? FindResourceW(winspool, MAKEINTRESOURCEW(1), L"PPDFILE") : nullptr;
  if (found == nullptr) return false;
  const void* data = LockResource(LoadResource(winspool, found));
  const DWORD size = SizeofResource(winspool, found);
  wchar_t folder[MAX_PATH];
  DWORD needed = 0;
  if (data == nullptr ||
      !GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed)) {
    return false;
  }
  path = std::wstring(folder) + L"\\teewise-generic.ppd";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole = WriteFile(file, data, size, &written, nullptr) && written == size;
  return CloseHandle(file) && whole;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: teewise_wine_printer PORT\n", stderr);
    return 2;
  }
  std::wstring port = platform::windows::Wide(argv[1]);
  std::wstring ppd;
  if (!WriteGenericPpd(ppd)) return Fail("Wine's generic PPD");

  std::wstring driver_file = L"wineps.drv";
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<wchar_t*>(kDriver);
  driver.pDriverPath = driver_file.data();
  driver.pConfigFile = driver_file.data();
  driver.pDataFile = ppd.data();
  if (!AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES)) {
    return Fail("the PostScript driver");
  }

  std::wstring processor = L"WinPrint";
  std::wstring datatype = L"RAW";
  PRINTER_INFO_2W printer{};
  printer.pPrinterName = const_cast<wchar_t*>(kPrinter);
  printer.pPortName = port.data();
  printer.pDriverName = const_cast<wchar_t*>(kDriver);
  printer.pPrintProcessor = processor.data();
  printer.pDatatype = datatype.data();
  printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  if (added == nullptr) return Fail("the printer");
  ClosePrinter(added);
  if (!SetDefaultPrinterW(kPrinter)) return Fail("the default printer");
  return 0;
}
