#pragma once
// Standard output or error of a command-line program of the suite on Windows. To a file
// or a pipe the UTF-8 bytes go as they are, so that a CSV redirected to a file is the
// same file as on Linux. To a console the same text goes as UTF-16 through
// WriteConsoleW, which every console shows whatever its code page, and without setting
// the console's code page to UTF-8, which would stay so for the commands typed after
// the program ends.

#include <streambuf>
#include <string>
#include <vector>

namespace platform::windows {

class ConsoleTextBuffer : public std::streambuf {
 public:
  // `handle` as GetStdHandle gives it; writes to a missing one fail.
  explicit ConsoleTextBuffer(void* handle);
  ~ConsoleTextBuffer() override;
  ConsoleTextBuffer(const ConsoleTextBuffer&) = delete;
  ConsoleTextBuffer& operator=(const ConsoleTextBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Writes what is held, but for the start of a character a console has not all of
  // yet; whether the writes went through.
  bool Flush();

  void* handle_;
  bool console_;
  std::string held_;
};

// The program's arguments after its name, from the command line as Windows keeps it
// (UTF-16), in UTF-8, so that a club folder or a file of any name is reached.
std::vector<std::string> CommandLineArguments();

}  // namespace platform::windows
