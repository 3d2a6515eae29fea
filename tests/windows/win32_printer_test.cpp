// The printer port on Windows: a port nothing is mapped to leaves every listing in a file
// of the club folder; a mapped port gets the bytes itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/failure.h"
#include "platform/windows/win32_printer.h"
#include "platform/windows/win32_text.h"
#include "tests/support/failure_number.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::windows::kPrinterFileName;
using platform::windows::Wide;
using platform::windows::Win32PrinterPort;
using test_support::FailureNumberOf;
using test_support::TempFolder;

// The bytes of a listing with a NUL and a byte above 127 among them.
const std::string kListing = std::string("COURSE\r\n\x1b") + "E\x0c" + '\0' + "\xff";

TEST(Win32PrinterTest, WithoutAMappedPortEverySendIsAppendedToTheFileByteForByte) {
  TempFolder folder;
  folder.Write(kPrinterFileName, "earlier\r\n");
  Win32PrinterPort printer(folder.path(), Wide(folder.PathOf("NO-SUCH-DIR/LPT1")));
  printer.Send(kListing);
  printer.Send("");
  printer.Send("more");
  EXPECT_EQ(folder.Read(kPrinterFileName), "earlier\r\n" + kListing + "more");
}

TEST(Win32PrinterTest, AMappedPortGetsTheBytesAndNoFileIsMade) {
  TempFolder folder;
  TempFolder port;  // a file stands for the printer mapped to the port
  port.Write("PRINTER", "");
  Win32PrinterPort printer(folder.path(), Wide(port.PathOf("PRINTER")));
  printer.Send(kListing);
  EXPECT_EQ(port.Read("PRINTER"), kListing);
  EXPECT_FALSE(folder.Exists(kPrinterFileName));
}

TEST(Win32PrinterTest, AFileThatCannotBeWrittenIsTheDevicesFailure) {
  TempFolder folder;
  // A folder where the printer's file belongs: neither a device nor a file to write.
  std::filesystem::create_directory(folder.PathOf(kPrinterFileName));
  Win32PrinterPort printer(folder.path(), Wide(folder.PathOf("NO-SUCH-DIR/LPT1")));
  EXPECT_EQ(FailureNumberOf([&] { printer.Send(kListing); }), platform::error::kDeviceUnavailable);
}

}  // namespace
