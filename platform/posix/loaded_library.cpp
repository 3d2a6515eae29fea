/*
 * Loads a shared library and resolves its symbols, reporting each failure through the caller's
 * function; addresses obtained are valid only while the object lives.
 */
#include "platform/posix/loaded_library.h"

#include <dlfcn.h>

namespace platform::posix {

LoadedLibrary::LoadedLibrary(const char* name, const char* soname, Fail fail)
    : name_(name), fail_(fail), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
  // Since fail_ throws here, the destructor never sees a null handle.
  if (handle_ == nullptr) {
    const char* why = dlerror();
    fail_(std::string(name_) + " cannot be loaded: " + (why != nullptr ? why : soname));
  }
}

LoadedLibrary::~LoadedLibrary() { dlclose(handle_); }

void* LoadedLibrary::Address(const char* symbol) const {
  void* address = dlsym(handle_, symbol);
  if (address == nullptr) fail_(std::string(name_) + " has no " + symbol);
  return address;
}

}  // namespace platform::posix
