#pragma once
// A pseudo terminal for the tests of the real terminal backend and for the benchmarks:
// the caller plays the user's terminal on the master side, the program's side is the
// slave. Neither end is inherited by a program the caller starts.

#include <string>
#include <string_view>

namespace test_support {

class Pty {
 public:
  Pty(int rows = 25, int columns = 80);
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }
  // The slave side's device, for a program started with it as its terminal.
  const std::string& slave_name() const { return slave_name_; }
  void Resize(int rows, int columns);
  // Closes the user's side, as closing the terminal window does.
  void HangUp();

  // Types `bytes` as the user's terminal would send them.
  void Send(std::string_view bytes);

  // Everything written to the terminal since the last call: a marker is written after
  // it, and the output is read up to the marker.
  std::string Output();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slave_name_;
};

// Reads the master side until the other end is closed.
std::string ReadToEnd(int master);

}  // namespace test_support
