#pragma once
// Windows' default printer, through the spooler: a listing is printed as one document
// of pages drawn with GDI, whatever the printer speaks (PCL, PostScript, a PDF writer),
// as Windows programs print. Failures are the printer's DOS numbers.

#include <string_view>
#include <utility>

#include "platform/windows/sheets.h"

namespace platform::windows {

// What Windows has to print a listing on: no printer at all, printers of which none is
// the default (the user has to choose one, as for any Windows program), or a default.
enum class Printers { kNone, kNoDefault, kDefault };

// A printer that takes whole documents.
class DocumentPrinter {
 public:
  virtual ~DocumentPrinter() = default;
  virtual Printers Installed() = 0;
  // Prints `bytes`, a whole listing, as one document called `name`.
  virtual void Print(std::string_view name, std::string_view bytes) = 0;
};

class DefaultPrinter : public DocumentPrinter {
 public:
  // `pages` draws a listing onto the printer's sheets.
  explicit DefaultPrinter(PageRenderer pages) : pages_(std::move(pages)) {}
  Printers Installed() override;
  void Print(std::string_view name, std::string_view bytes) override;

 private:
  PageRenderer pages_;
};

}  // namespace platform::windows
