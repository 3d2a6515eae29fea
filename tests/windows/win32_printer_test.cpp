// The printer port on Windows: a mapped port gets the bytes itself; where nothing is
// mapped, each listing is a document for the default printer; printers without a default
// refuse the listing, and where Windows has no printer either, every listing is left in a
// file of the club folder.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/windows/failures.h"
#include "platform/windows/printer_port.h"
#include "platform/windows/text.h"
#include "tests/support/failure_number.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::windows::DocumentFailureFromWin32;
using platform::windows::DocumentPrinter;
using platform::windows::DocumentStep;
using platform::windows::kPrinterFileName;
using platform::windows::Printers;
using platform::windows::Wide;
using platform::windows::Win32PrinterPort;
using test_support::FailureNumberOf;
using test_support::TempFolder;
namespace error = pc::error;

// The bytes of a listing with a NUL and a byte above 127 among them.
const std::string kListing = std::string("COURSE\r\n\x1b") + "E\x0c" + '\0' + "\xff";

// Windows' printers as the port sees them, and the documents the default one printed.
class RecordingDocuments : public DocumentPrinter {
 public:
  explicit RecordingDocuments(Printers printers) : installed(printers) {}
  Printers Installed() override { return installed; }
  void Print(std::string_view name, std::string_view bytes) override { printed.emplace_back(name, bytes); }
  Printers installed;
  std::vector<std::pair<std::string, std::string>> printed;
};

TEST(Win32PrinterTest, WithoutAMappedPortEverySendIsAppendedToTheFileByteForByte) {
  TempFolder folder;
  folder.Write(kPrinterFileName, "earlier\r\n");
  RecordingDocuments no_printer(Printers::kNone);
  Win32PrinterPort printer(no_printer, folder.path(), Wide(folder.PathOf("NO-SUCH-DIR/LPT1")));
  printer.Send(kListing);
  printer.Send("");
  printer.Send("more");
  EXPECT_EQ(folder.Read(kPrinterFileName), "earlier\r\n" + kListing + "more");
}

TEST(Win32PrinterTest, AMappedPortGetsTheBytesAndNoFileIsMade) {
  TempFolder folder;
  TempFolder port;  // a file stands for the printer mapped to the port
  port.Write("PRINTER", "");
  RecordingDocuments default_printer(Printers::kDefault);
  Win32PrinterPort printer(default_printer, folder.path(), Wide(port.PathOf("PRINTER")));
  printer.Send(kListing);
  printer.EndDocument("Course Listing");
  EXPECT_EQ(port.Read("PRINTER"), kListing);
  EXPECT_FALSE(folder.Exists(kPrinterFileName));
  EXPECT_TRUE(default_printer.printed.empty());
}

TEST(Win32PrinterTest, AFileThatCannotBeWrittenIsTheDevicesFailure) {
  TempFolder folder;
  // A folder where the printer's file belongs: neither a device nor a file to write.
  std::filesystem::create_directory(folder.PathOf(kPrinterFileName));
  RecordingDocuments no_printer(Printers::kNone);
  Win32PrinterPort printer(no_printer, folder.path(), Wide(folder.PathOf("NO-SUCH-DIR/LPT1")));
  EXPECT_EQ(FailureNumberOf([&] { printer.Send(kListing); }), pc::error::kDeviceUnavailable);
}

TEST(Win32PrinterTest, WithoutAMappedPortEachListingIsOneDocumentOfTheDefaultPrinter) {
  TempFolder folder;
  RecordingDocuments default_printer(Printers::kDefault);
  Win32PrinterPort printer(default_printer, folder.path(), Wide(folder.PathOf("NO-SUCH-DIR/LPT1")));
  printer.Send(kListing);
  printer.Send("more");
  EXPECT_TRUE(default_printer.printed.empty());  // printed at the listing's end, whole
  printer.EndDocument("Course Listing");
  printer.EndDocument("Course Listing");  // an end without bytes prints nothing
  printer.Send("second");
  printer.EndDocument("Course Listing");
  const std::vector<std::pair<std::string, std::string>> expected = {{"Course Listing", kListing + "more"},
                                                                     {"Course Listing", "second"}};
  EXPECT_EQ(default_printer.printed, expected);
  EXPECT_FALSE(folder.Exists(kPrinterFileName));
}

// A port that goes away part way through a listing is a printer that is not there;
// the next listing, with nothing mapped, goes to the default printer.
TEST(Win32PrinterTest, APortGonePartWayIsAnUnavailableDevice) {
  TempFolder folder;
  TempFolder port;
  port.Write("PRINTER", "");
  RecordingDocuments default_printer(Printers::kDefault);
  Win32PrinterPort printer(default_printer, folder.path(), Wide(port.PathOf("PRINTER")));
  printer.Send(kListing);
  std::filesystem::remove(port.PathOf("PRINTER"));
  EXPECT_EQ(FailureNumberOf([&] { printer.Send("more"); }), pc::error::kDeviceUnavailable);
  printer.EndDocument("Course Listing");
  EXPECT_TRUE(default_printer.printed.empty());
  printer.Send("second");
  printer.EndDocument("Course Listing");
  ASSERT_EQ(default_printer.printed.size(), 1u);
  EXPECT_EQ(default_printer.printed[0].second, "second");
}

// Printers but none the default: the listing is refused as a printer that is not there,
// before any byte is kept, and no file stands in for it; once the user has chosen a
// default, the next listing is printed on it.
TEST(Win32PrinterTest, PrintersWithoutADefaultRefuseTheListingAndLeaveNoFile) {
  TempFolder folder;
  RecordingDocuments printers(Printers::kNoDefault);
  Win32PrinterPort printer(printers, folder.path(), Wide(folder.PathOf("NO-SUCH-DIR/LPT1")));
  EXPECT_EQ(FailureNumberOf([&] { printer.Send(kListing); }), pc::error::kDeviceUnavailable);
  EXPECT_EQ(FailureNumberOf([&] { printer.Send("more"); }), pc::error::kDeviceUnavailable);
  printer.EndDocument("Course Listing");
  EXPECT_TRUE(printers.printed.empty());
  EXPECT_FALSE(folder.Exists(kPrinterFileName));
  printers.installed = Printers::kDefault;
  printer.Send("second");
  printer.EndDocument("Course Listing");
  const std::vector<std::pair<std::string, std::string>> expected = {{"Course Listing", "second"}};
  EXPECT_EQ(printers.printed, expected);
  EXPECT_FALSE(folder.Exists(kPrinterFileName));
}

// What printing a document through the spooler fails with, by the step that failed: the
// printer's own numbers where the code is one of the printer's, and else a printer not
// there (gone, or a port the spooler cannot write) or a device fault, never error 57.
TEST(Win32DocumentFailureTest, EachStepsFailuresAreThePrintersNumbers) {
  struct Case {
    DocumentStep step;
    DWORD code;
    int number;
  };
  const Case cases[] = {
      // A default printer since removed: Wine's CreateDC fails with 126, OpenPrinter with 1801.
      {DocumentStep::kGone, ERROR_MOD_NOT_FOUND, error::kDeviceUnavailable},
      {DocumentStep::kGone, ERROR_INVALID_PRINTER_NAME, error::kDeviceUnavailable},
      {DocumentStep::kGone, ERROR_OUT_OF_PAPER, error::kDeviceUnavailable},
      // A printer the spooler knows whose drawing context cannot be made: its driver fails.
      {DocumentStep::kOpen, ERROR_MOD_NOT_FOUND, error::kDeviceFault},
      {DocumentStep::kOpen, ERROR_INVALID_HANDLE, error::kDeviceFault},
      {DocumentStep::kOpen, ERROR_ACCESS_DENIED, error::kDeviceUnavailable},
      {DocumentStep::kOpen, ERROR_NOT_READY, error::kDeviceTimeout},
      // EndDoc of a document whose port cannot be written fails with 6.
      {DocumentStep::kPrint, ERROR_INVALID_HANDLE, error::kDeviceUnavailable},
      {DocumentStep::kPrint, ERROR_OUT_OF_PAPER, error::kOutOfPaper},
      {DocumentStep::kPrint, ERROR_HANDLE_DISK_FULL, error::kOutOfPaper},
      {DocumentStep::kPrint, ERROR_WRITE_FAULT, error::kDeviceFault},
      {DocumentStep::kPrint, ERROR_SEM_TIMEOUT, error::kDeviceTimeout},
      {DocumentStep::kPrint, ERROR_PRINTER_DELETED, error::kDeviceUnavailable},
      {DocumentStep::kPrint, ERROR_NOT_ENOUGH_MEMORY, error::kDeviceFault},
      {DocumentStep::kPrint, 0, error::kDeviceFault},  // a call that failed and said nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DocumentFailureFromWin32(c.step, c.code), c.number) << static_cast<int>(c.step) << " " << c.code;
  }
  // The port's own writes keep the catch-all for what the printer table does not know.
  EXPECT_EQ(platform::windows::PrinterFailureFromWin32(ERROR_INVALID_HANDLE), error::kDeviceIoError);
}

}  // namespace
