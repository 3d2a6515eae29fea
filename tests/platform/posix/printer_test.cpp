#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/failure.h"
#include "platform/headless/virtual_clock.h"
#include "platform/posix/printer_port.h"
#include "tests/support/failure_number.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::Millis;
using platform::posix::LptPrinterPort;
using test_support::FailureNumberOf;
using test_support::TempFolder;

constexpr Millis kTimeout = 10000;

// The virtual clock, with something that happens each time the printer rests, as a
// printer or a reader at the other end of a pipe does its part meanwhile.
class RestingClock : public platform::headless::VirtualClock {
 public:
  void SleepUntil(Millis deadline) override {
    ++rests;
    if (at_rest) at_rest();
    VirtualClock::SleepUntil(deadline);
  }
  std::function<void()> at_rest;
  int rests = 0;
};

// A pipe named LPT1 in `folder` and the end that reads it, which never blocks.
int PipeReader(const TempFolder& folder) {
  if (mkfifo(folder.PathOf("LPT1").c_str(), 0600) != 0) return -1;
  return open(folder.PathOf("LPT1").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

TEST(PrinterTest, EverySendIsAppendedToLpt1ByteForByte) {
  TempFolder folder;
  RestingClock clock;
  LptPrinterPort printer(clock, folder.path(), kTimeout);
  const std::string first = std::string("\x1b@\x1bM", 4) + "COURSE LISTING\r\n";
  const std::string second = std::string(
      "\x0f"
      "A\0B\xff\r\n\x0c",
      8);
  printer.Send(first);
  printer.Send(second);
  EXPECT_EQ(folder.Read("LPT1"), first + second);
}

TEST(PrinterTest, AnExistingLpt1KeepsWhatItHolds) {
  TempFolder folder;
  RestingClock clock;
  folder.Write("LPT1", "earlier listing\r\n");
  LptPrinterPort printer(clock, folder.path(), kTimeout);
  printer.Send("next\r\n");
  EXPECT_EQ(folder.Read("LPT1"), "earlier listing\r\nnext\r\n");
  struct stat status {};
  ASSERT_EQ(stat(folder.PathOf("LPT1").c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
}

TEST(PrinterTest, AFullDeviceIsOutOfPaper27) {
  TempFolder folder;
  RestingClock clock;
  ASSERT_EQ(symlink("/dev/full", folder.PathOf("LPT1").c_str()), 0);
  LptPrinterPort printer(clock, folder.path(), kTimeout);
  EXPECT_EQ(FailureNumberOf([&] { printer.Send("line\r\n"); }), 27);
}

// Nobody reads the pipe: it cannot be opened, and that is a printer not there, 68, at
// once (a time-out of a minute shows it is not waited for).
TEST(PrinterTest, APipeWithoutReaderIsDeviceUnavailable68) {
  TempFolder folder;
  RestingClock clock;
  ASSERT_EQ(mkfifo(folder.PathOf("LPT1").c_str(), 0600), 0);
  LptPrinterPort printer(clock, folder.path(), kTimeout);
  EXPECT_EQ(FailureNumberOf([&] { printer.Send("line\r\n"); }), 68);
  EXPECT_EQ(clock.Now(), 0);  // at once: nobody will ever read
}

TEST(PrinterTest, APipeWhoseReaderNeverReadsIsTimeout24AfterTheTimeout) {
  TempFolder folder;
  RestingClock clock;
  const int reader = PipeReader(folder);
  ASSERT_GE(reader, 0);
  LptPrinterPort printer(clock, folder.path(), kTimeout);
  const std::string listing(4 << 20, 'x');  // far more than any pipe holds

  EXPECT_EQ(FailureNumberOf([&] { printer.Send(listing); }), 24);
  EXPECT_EQ(clock.Now(), kTimeout);  // the last try comes when the time-out is up, not later
  EXPECT_GT(clock.rests, 1);         // tried again and again meanwhile
  int queued = 0;
  ASSERT_EQ(ioctl(reader, FIONREAD, &queued), 0);
  EXPECT_GT(queued, 0);  // the pipe took what it could before the printer was given up
  close(reader);
}

TEST(PrinterTest, APrinterThatTakesBytesSlowlyGetsTheWholeListing) {
  TempFolder folder;
  RestingClock clock;
  const int reader = PipeReader(folder);
  ASSERT_GE(reader, 0);
  std::string received;
  // Reads what the pipe holds, at most `most` bytes; says whether there was any.
  auto take = [&](std::size_t most) {
    char buffer[4096];
    const ssize_t got = read(reader, buffer, std::min(most, sizeof buffer));
    if (got > 0) received.append(buffer, static_cast<std::size_t>(got));
    return got > 0;
  };
  // A few kilobytes a rest: the listing takes far longer than the time-out, but no
  // single wait does.
  clock.at_rest = [&] { take(4096); };
  const Millis timeout = 100;
  LptPrinterPort printer(clock, folder.path(), timeout);
  std::string listing;
  for (int line = 0; listing.size() < (1 << 20); ++line) listing += "COURSE " + std::to_string(line) + "\r\n";

  printer.Send(listing);
  EXPECT_GT(clock.Now(), 10 * timeout);
  while (take(4096)) {
  }
  EXPECT_TRUE(received == listing) << received.size() << " of " << listing.size() << " bytes";
  close(reader);
}

TEST(PrinterTest, AReaderThatGoesAwayIsTimeout24WithoutSigpipe) {
  TempFolder folder;
  RestingClock clock;
  const int reader = PipeReader(folder);
  ASSERT_GE(reader, 0);
  // The reader leaves once the pipe is full and the printer rests for room.
  clock.at_rest = [&] {
    close(reader);
    clock.at_rest = nullptr;
  };
  sigset_t mask_before;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask_before);

  LptPrinterPort printer(clock, folder.path(), kTimeout);
  const auto number = FailureNumberOf([&] { printer.Send(std::string(4 << 20, 'x')); });

  EXPECT_EQ(number, 24);
  EXPECT_EQ(clock.rests, 1);  // the broken pipe, not the time-out
  EXPECT_LT(clock.Now(), kTimeout);
  sigset_t mask_after;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask_after);
  EXPECT_EQ(sigismember(&mask_after, SIGPIPE), sigismember(&mask_before, SIGPIPE));
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST(PrinterTest, AnEmptySendTouchesNothing) {
  TempFolder folder;
  RestingClock clock;
  LptPrinterPort printer(clock, folder.path(), kTimeout);
  printer.Send("");
  EXPECT_FALSE(folder.Exists("LPT1"));
}

TEST(PrinterTest, ALinkToADeviceThatIsNotThereIsDeviceUnavailable68) {
  TempFolder folder;
  RestingClock clock;
  ASSERT_EQ(mkdir(folder.PathOf("dev").c_str(), 0755), 0);
  ASSERT_EQ(symlink(folder.PathOf("dev/lp0").c_str(), folder.PathOf("LPT1").c_str()), 0);
  LptPrinterPort port(clock, folder.path());
  EXPECT_EQ(FailureNumberOf([&] { port.Send("listing"); }), pc::error::kDeviceUnavailable);
  // Nothing was made where the printer should be.
  EXPECT_FALSE(folder.Exists("dev/lp0"));
}

TEST(PrinterTest, AFolderNamedLpt1IsDeviceError57) {
  TempFolder folder;
  RestingClock clock;
  ASSERT_EQ(mkdir(folder.PathOf("LPT1").c_str(), 0755), 0);
  LptPrinterPort printer(clock, folder.path(), kTimeout);
  EXPECT_EQ(FailureNumberOf([&] { printer.Send("line\r\n"); }), 57);
}

}  // namespace
