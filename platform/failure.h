#pragma once
// Numbered failures: every failure of a platform service (a file, the printer, memory,
// a malformed music string) reaches the programs as an exception carrying the DOS error
// number, so that each program's single error trap can decide what to do with it.

#include <stdexcept>
#include <string>

#include "pc/dos_errors.h"

namespace platform {

class Failure : public std::runtime_error {
 public:
  explicit Failure(int number);
  Failure(int number, const std::string& detail);
  int number() const { return number_; }

 private:
  int number_;
};

// The DOS wording of a failure number ("file not found"), for fatal reports.
const char* FailureMeaning(int number);

}  // namespace platform
