#pragma once
// What the serving virtual printer needs from the machine: the pipe it reads, the clock
// for its log, and the place each job's PDF goes. The loop itself (serve.h) is plain
// logic over these, so that it runs the same over a test's doubles.

#include <optional>
#include <string>
#include <string_view>

namespace lptpdf {

class SpoolPort {
 public:
  virtual ~SpoolPort() = default;
  // What the printer file held before the pipe took its place (its listings, printed
  // first); empty when there was none.
  virtual std::string Collected() = 0;
  // The next bytes sent to the printer, waiting at most `wait_ms` (-1: no limit).
  // Empty after a quiet spell of that length; none when the printer is told to stop.
  virtual std::optional<std::string> Read(int wait_ms) = 0;
  // Date and time for the log, "mm-dd-yyyy hh:mm:ss".
  virtual std::string Now() = 0;
  virtual void Log(std::string_view line) = 0;
};

class JobOutlet {
 public:
  virtual ~JobOutlet() = default;
  // Hands one job's PDF on; says where it went ("sent to the print queue", a file's
  // name). Throws std::runtime_error when it could not.
  virtual std::string Deliver(const std::string& pdf) = 0;
};

}  // namespace lptpdf
