#pragma once
// Standard output and standard error as streams that the data command makes when it
// runs, written with write(2) from a buffer of their own: the library's std::cout
// brings its stream set-up into the start of every command, `--version` too, which
// then touches more of the C++ library's pages than the course program's whole start.

#include <cstddef>
#include <streambuf>

namespace platform::posix {

class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) { setp(buffer_, buffer_ + sizeof buffer_); }
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;
  ~DescriptorOutput() override { Drain(); }

 protected:
  int_type overflow(int_type c) override;
  int sync() override { return Drain() ? 0 : -1; }

 private:
  // Writes what the buffer holds; false when the descriptor took it not all.
  bool Drain();

  int descriptor_;
  char buffer_[std::size_t{64} << 10] = {};
};

}  // namespace platform::posix
