#pragma once
// Starting another program of the suite by name, in place of the running one.

#include <string>

namespace platform {

// Raised where the started program ran beside this one and has ended (Windows has no
// exec), to end this one at its top with `code`.
struct StartedProgramEnded {
  int code;
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts `program` (for example "MODC") in place of this program; returns only by
  // raising Failure 53 when the program cannot be found or started.
  virtual void Start(const std::string& program) = 0;
};

}  // namespace platform
