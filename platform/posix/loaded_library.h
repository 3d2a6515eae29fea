#pragma once
// A shared library loaded for the time of one use and let go at its end, so that the
// commands that never need it map none of its pages and take no time to relocate it.

#include <string>

namespace platform::posix {

class LoadedLibrary {
 public:
  // Throws the caller's own failure, given the reason: `fail` does not return.
  using Fail = void (*)(const std::string& why);

  // `name` is what a message calls the library; `soname` the name its package gives it.
  LoadedLibrary(const char* name, const char* soname, Fail fail);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  // The library's function `symbol`, in the type of `function`; `fail` when it has none.
  template <typename Function>
  void Find(const char* symbol, Function& function) const {
    function = reinterpret_cast<Function>(Address(symbol));  // NOLINT: dlsym gives a function as an object address
  }

 private:
  void* Address(const char* symbol) const;

  const char* name_;
  Fail fail_;
  void* handle_;
};

}  // namespace platform::posix
