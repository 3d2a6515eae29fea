#pragma once
// Windows' default printer, through the spooler: a listing is printed as one document
// of pages drawn with GDI, whatever the printer speaks (PCL, PostScript, a PDF writer),
// as Windows programs print. Failures are the printer's DOS numbers.

#include <string_view>
#include <utility>

#include "platform/windows/sheets.h"

namespace platform::windows {

// A printer that takes whole documents.
class DocumentPrinter {
 public:
  virtual ~DocumentPrinter() = default;
  // Whether there is a printer to print on at all.
  virtual bool Present() = 0;
  // Prints `bytes`, a whole listing, as one document called `name`.
  virtual void Print(std::string_view name, std::string_view bytes) = 0;
};

class DefaultPrinter : public DocumentPrinter {
 public:
  // `pages` draws a listing onto the printer's sheets.
  explicit DefaultPrinter(PageRenderer pages) : pages_(std::move(pages)) {}
  bool Present() override;
  void Print(std::string_view name, std::string_view bytes) override;

 private:
  PageRenderer pages_;
};

}  // namespace platform::windows
