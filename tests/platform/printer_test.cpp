/*
 * Puts a regular file, a link, a pipe or a folder under the name LPT1 in a temporary folder, sends
 * bytes through LptPrinterPort, and checks either the bytes that arrive or the failure number that
 * FailureNumberOf reports. Waits run in real time, so the timing tests measure a steady clock and
 * allow wide margins. In the pipe tests with a reader, that end has to be open before Send runs,
 * because its presence is what separates them from the test without one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/failure.h"
#include "platform/lpt_printer.h"
#include "tests/support/failure_number.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::LptPrinterPort;
using test_support::FailureNumberOf;
using test_support::TempFolder;

TEST(PrinterTest, EverySendIsAppendedToLpt1ByteForByte) {
  TempFolder folder;
  LptPrinterPort printer(folder.path(), 50);
  const std::string first = std::string("\x1b@\x1bM", 4) + "COURSE LISTING\r\n";
  // The literal is split after \x0f because a following A would be read as another hex digit of
  // the escape. The explicit length of 8 keeps the zero byte and what follows it; without it the
  // string would end after \x0f and A.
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
  folder.Write("LPT1", "earlier listing\r\n");
  LptPrinterPort printer(folder.path(), 50);
  printer.Send("next\r\n");
  EXPECT_EQ(folder.Read("LPT1"), "earlier listing\r\nnext\r\n");
  struct stat status {};
  ASSERT_EQ(stat(folder.PathOf("LPT1").c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
}

TEST(PrinterTest, AFullDeviceIsOutOfPaper27) {
  TempFolder folder;
  // Linux lets /dev/full be opened for writing but fails each write with ENOSPC, so the error
  // comes from the write and not from the open.
  ASSERT_EQ(symlink("/dev/full", folder.PathOf("LPT1").c_str()), 0);
  LptPrinterPort printer(folder.path(), 50);
  EXPECT_EQ(FailureNumberOf([&] { printer.Send("line\r\n"); }), 27);
}

TEST(PrinterTest, APipeWithoutReaderIsTimeout24) {
  TempFolder folder;
  ASSERT_EQ(mkfifo(folder.PathOf("LPT1").c_str(), 0600), 0);
  LptPrinterPort printer(folder.path(), 50);
  EXPECT_EQ(FailureNumberOf([&] { printer.Send("line\r\n"); }), 24);
}

TEST(PrinterTest, APipeWhoseReaderNeverReadsIsTimeout24AfterTheTimeout) {
  TempFolder folder;
  ASSERT_EQ(mkfifo(folder.PathOf("LPT1").c_str(), 0600), 0);
  // O_NONBLOCK lets the read end open at once although no writer exists yet; a blocking open would
  // hang the test here.
  int reader = open(folder.PathOf("LPT1").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  LptPrinterPort printer(folder.path(), 50);
  const std::string listing(4 << 20, 'x');  // far more than any pipe holds

  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(FailureNumberOf([&] { printer.Send(listing); }), 24);
  auto waited = std::chrono::steady_clock::now() - start;
  // The lower bound shows that the printer waited its 50 ms before giving up; the upper one leaves
  // room for a slow machine while still catching a wait that does not end.
  EXPECT_GE(waited, std::chrono::milliseconds(50));
  EXPECT_LT(waited, std::chrono::seconds(5));
  int queued = 0;
  ASSERT_EQ(ioctl(reader, FIONREAD, &queued), 0);
  EXPECT_GT(queued, 0);  // the pipe took what it could before the printer was given up
  close(reader);
}

TEST(PrinterTest, AReaderThatGoesAwayIsTimeout24WithoutSigpipe) {
  TempFolder folder;
  ASSERT_EQ(mkfifo(folder.PathOf("LPT1").c_str(), 0600), 0);
  int reader = open(folder.PathOf("LPT1").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const int capacity = fcntl(reader, F_GETPIPE_SZ);
  ASSERT_GT(capacity, 0);
  // The reader leaves once the pipe is full, while the printer waits for room.
  std::thread leaving([reader, capacity] {
    int queued = 0;
    // The bytes queued are polled against the pipe's capacity, so the close comes after some
    // writes have succeeded and not before the printer opens the pipe.
    while (ioctl(reader, FIONREAD, &queued) == 0 && queued < capacity) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close(reader);
  });
  sigset_t mask_before;
  // With a null set the call only reads the calling thread's mask, which is compared after Send to
  // show that SIGPIPE is blocked or unblocked just as before.
  pthread_sigmask(SIG_SETMASK, nullptr, &mask_before);

  // The time-out of 20 s is twice the 10 s limit checked below, so running into it could not pass
  // for the broken pipe.
  LptPrinterPort printer(folder.path(), 20000);
  auto start = std::chrono::steady_clock::now();
  auto number = FailureNumberOf([&] { printer.Send(std::string(4 << 20, 'x')); });
  auto waited = std::chrono::steady_clock::now() - start;
  leaving.join();

  EXPECT_EQ(number, 24);
  EXPECT_LT(waited, std::chrono::seconds(10));  // the broken pipe, not the time-out
  sigset_t mask_after;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask_after);
  EXPECT_EQ(sigismember(&mask_after, SIGPIPE), sigismember(&mask_before, SIGPIPE));
  // A SIGPIPE left pending would stay unnoticed while blocked and strike once unblocked, so its
  // absence is checked separately from the mask.
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST(PrinterTest, AnEmptySendTouchesNothing) {
  TempFolder folder;
  LptPrinterPort printer(folder.path(), 50);
  printer.Send("");
  EXPECT_FALSE(folder.Exists("LPT1"));
}

TEST(PrinterTest, ALinkToADeviceThatIsNotThereIsDeviceUnavailable68) {
  TempFolder folder;
  // The folder dev exists and only lp0 is missing, so an open that creates files would succeed
  // through the link and leave an ordinary file there.
  ASSERT_EQ(mkdir(folder.PathOf("dev").c_str(), 0755), 0);
  ASSERT_EQ(symlink(folder.PathOf("dev/lp0").c_str(), folder.PathOf("LPT1").c_str()), 0);
  LptPrinterPort port(folder.path());
  EXPECT_EQ(FailureNumberOf([&] { port.Send("listing"); }), platform::error::kDeviceUnavailable);
  // Nothing was made where the printer should be.
  EXPECT_FALSE(folder.Exists("dev/lp0"));
}

TEST(PrinterTest, AFolderNamedLpt1IsDeviceError57) {
  TempFolder folder;
  ASSERT_EQ(mkdir(folder.PathOf("LPT1").c_str(), 0755), 0);
  LptPrinterPort printer(folder.path(), 50);
  EXPECT_EQ(FailureNumberOf([&] { printer.Send("line\r\n"); }), 57);
}

}  // namespace
