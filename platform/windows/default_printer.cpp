#include "platform/windows/default_printer.h"

#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/windows/failures.h"
#include "platform/windows/sheets.h"
#include "platform/windows/text.h"

namespace platform::windows {
namespace {

[[noreturn]] void Fail(DWORD code) { throw Failure(PrinterFailureFromWin32(code), "the printer: " + ErrorText(code)); }

// The user said no to the document where the printer asks (as "Microsoft Print to PDF"
// asks for the file's name): nothing is printed, and that is no failure.
struct Cancelled {};

// The default printer's name; empty when Windows has none.
std::wstring DefaultPrinterName() {
  DWORD length = 0;
  GetDefaultPrinterW(nullptr, &length);
  if (length == 0) return {};
  std::vector<wchar_t> name(length);
  if (!GetDefaultPrinterW(name.data(), &length)) return {};
  return name.data();
}

// The pages of one document: the document is begun with its first page, so that a job
// without text leaves nothing in the print queue, and taken back when a page fails.
class PrinterSheets : public Sheets {
 public:
  PrinterSheets(HDC dc, const DOCINFOW& document) : dc_(dc), document_(document) {}
  ~PrinterSheets() override {
    if (started_ && !ended_) AbortDoc(dc_);
  }
  PrinterSheets(const PrinterSheets&) = delete;
  PrinterSheets& operator=(const PrinterSheets&) = delete;

  HDC Begin() override {
    if (!started_) {
      if (StartDocW(dc_, &document_) <= 0) {
        const DWORD code = GetLastError();
        if (code == ERROR_CANCELLED) throw Cancelled{};
        Fail(code);
      }
      started_ = true;
    }
    if (StartPage(dc_) <= 0) Fail(GetLastError());
    return dc_;
  }
  void End() override {
    if (EndPage(dc_) <= 0) Fail(GetLastError());
  }
  void Finish() {
    if (!started_) return;
    ended_ = true;
    if (EndDoc(dc_) <= 0) Fail(GetLastError());
  }

 private:
  HDC dc_;
  const DOCINFOW& document_;
  bool started_ = false;
  bool ended_ = false;
};

class PrinterContext {
 public:
  explicit PrinterContext(const std::wstring& printer)
      : dc_(CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, nullptr)) {
    if (dc_ == nullptr) Fail(GetLastError());
  }
  ~PrinterContext() { DeleteDC(dc_); }
  PrinterContext(const PrinterContext&) = delete;
  PrinterContext& operator=(const PrinterContext&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace

bool DefaultPrinter::Present() { return !DefaultPrinterName().empty(); }

void DefaultPrinter::Print(std::string_view name, std::string_view bytes) {
  const std::wstring printer = DefaultPrinterName();
  if (printer.empty()) Fail(ERROR_INVALID_PRINTER_NAME);  // gone since it was asked for
  PrinterContext dc(printer);
  const std::wstring document_name = Wide(name);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = document_name.c_str();
  PrinterSheets sheets(dc.get(), document);
  try {
    pages_(bytes, GeometryOf(dc.get()), sheets);
  } catch (const Cancelled&) {
    return;
  }
  sheets.Finish();
}

}  // namespace platform::windows
