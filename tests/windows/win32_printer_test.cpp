// The printer port on Windows: a mapped port gets the bytes itself; where nothing is
// mapped, each listing is a document for the default printer, and where Windows has no
// printer either, every listing is left in a file of the club folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/windows/printer_port.h"
#include "platform/windows/text.h"
#include "tests/support/failure_number.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::windows::DocumentPrinter;
using platform::windows::kPrinterFileName;
using platform::windows::Wide;
using platform::windows::Win32PrinterPort;
using test_support::FailureNumberOf;
using test_support::TempFolder;

// The bytes of a listing with a NUL and a byte above 127 among them.
const std::string kListing = std::string("COURSE\r\n\x1b") + "E\x0c" + '\0' + "\xff";

// The default printer as the port sees it: there or not, and the documents it printed.
class RecordingDocuments : public DocumentPrinter {
 public:
  explicit RecordingDocuments(bool present) : present_(present) {}
  bool Present() override { return present_; }
  void Print(std::string_view name, std::string_view bytes) override { printed.emplace_back(name, bytes); }
  std::vector<std::pair<std::string, std::string>> printed;

 private:
  bool present_;
};

TEST(Win32PrinterTest, WithoutAMappedPortEverySendIsAppendedToTheFileByteForByte) {
  TempFolder folder;
  folder.Write(kPrinterFileName, "earlier\r\n");
  RecordingDocuments no_printer(false);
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
  RecordingDocuments default_printer(true);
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
  RecordingDocuments no_printer(false);
  Win32PrinterPort printer(no_printer, folder.path(), Wide(folder.PathOf("NO-SUCH-DIR/LPT1")));
  EXPECT_EQ(FailureNumberOf([&] { printer.Send(kListing); }), pc::error::kDeviceUnavailable);
}

TEST(Win32PrinterTest, WithoutAMappedPortEachListingIsOneDocumentOfTheDefaultPrinter) {
  TempFolder folder;
  RecordingDocuments default_printer(true);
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
  RecordingDocuments default_printer(true);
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

}  // namespace
