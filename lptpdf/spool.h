#pragma once
// What the serving virtual printer needs from the machine: the pipe it reads, the clock
// for its log, the spool its jobs wait in, and the place each job's PDF goes. The loop
// itself (serve.h) is plain logic over these, so that it runs the same over a test's
// doubles.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lptpdf {

// A refusal that passes: the print server is not running, the disk is full. What was
// refused is offered again after a while, never given up.
class NotNow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SpoolPort {
 public:
  virtual ~SpoolPort() = default;
  // What the printer file held before the pipe took its place (its listings, printed
  // first); empty when there was none.
  virtual std::string Collected() = 0;
  // The next bytes sent to the printer, waiting at most `wait_ms` (-1: no limit).
  // Empty after a quiet spell of that length. Once the printer is told to stop, the
  // bytes still in the pipe come first; then none.
  virtual std::optional<std::string> Read(int wait_ms) = 0;
  // Date and time for the log, "mm-dd-yyyy hh:mm:ss".
  virtual std::string Now() = 0;
  // Called by the reading and by the hand-over alike.
  virtual void Log(std::string_view line) = 0;
  // Called on the hand-over's thread as it starts: printing PDFs is work that can wait,
  // so that the programs printing and the reading get the processor first.
  virtual void YieldThisThread() {}
  // The hand-over's rest of `wait_ms` before a job refused for now is offered again;
  // false, at once, when the printer is told to stop meanwhile or was already.
  virtual bool RestBeforeRetry(int wait_ms) = 0;
  // The reading's rest of `wait_ms` while the spool has no room, the pipe unread; false
  // when the printer is told to stop meanwhile.
  virtual bool RestForRoom(int wait_ms) = 0;
};

// The jobs on their way to paper, on disk: a job leaves only once it was handed over or
// kept. The job being read is written as its bytes come, so that what a server stopped
// by force had read is still there for the next. Jobs are named by their place in it.
// The reading calls Append, Complete and Discard; the hand-over the rest.
class JobStore {
 public:
  virtual ~JobStore() = default;

  struct Left {
    std::string job;
    bool whole = true;  // false: the job a server stopped by force was still reading
  };
  // What a stopped server left, oldest first.
  virtual std::vector<Left> LeftOver() = 0;

  // Adds bytes to the job being read (a new one when none is). Throws NotNow, with none
  // of the bytes added, when the disk has no room for them.
  virtual void Append(std::string_view bytes) = 0;
  // The job being read is whole: it waits for its hand-over under the name given.
  // Throws NotNow, the job still being read, when the disk has no room.
  virtual std::string Complete() = 0;
  // The job being read held no text (codes waiting for a listing that never came).
  virtual void Discard() = 0;

  virtual std::string Bytes(const std::string& job) = 0;
  virtual void Remove(const std::string& job) = 0;
  // Writes the PDF of a job that was not printed beside the pipe, under a name that says
  // when the job was read ("LISTING-2026-12-25-0930.pdf"); gives its path.
  virtual std::string Keep(const std::string& job, const std::string& pdf) = 0;
};

class JobOutlet {
 public:
  virtual ~JobOutlet() = default;
  // Hands the PDF of the spool's `job` on; says where it went ("sent to the print
  // queue", a file's name). Throws NotNow when it cannot for now (the print server is
  // not running, the disk is full), std::runtime_error when it never can (no such
  // queue).
  virtual std::string Deliver(const std::string& pdf, const std::string& job) = 0;
  // Where `job` went, when a server stopped by force had handed it over already but not
  // yet taken it out of the spool; none when it did not, or when that cannot be known.
  virtual std::optional<std::string> DeliveredBefore(const std::string& /*job*/) { return std::nullopt; }
};

}  // namespace lptpdf
