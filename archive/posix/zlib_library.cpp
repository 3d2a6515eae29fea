#include "archive/zlib_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/failure.h"

namespace archives {

namespace {

// The name the package of the library's users gives it (its soname).
constexpr const char* kZlib = "libz.so.1";

template <typename Function>
void Find(void* handle, const char* name, Function& function) {
  void* address = dlsym(handle, name);
  if (address == nullptr) throw platform::Failure(pc::error::kFileNotFound, std::string("zlib has no ") + name);
  function = reinterpret_cast<Function>(address);  // NOLINT: dlsym gives a function as an object address
}

}  // namespace

ZlibLibrary::ZlibLibrary() : handle_(dlopen(kZlib, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) {
    const char* why = dlerror();
    throw platform::Failure(pc::error::kFileNotFound,
                            std::string("zlib cannot be loaded: ") + (why != nullptr ? why : kZlib));
  }
  try {
    Find(handle_, "deflateInit2_", deflate_init2);
    Find(handle_, "inflateInit2_", inflate_init2);
    Find(handle_, "deflate", deflate);
    Find(handle_, "deflateEnd", deflate_end);
    Find(handle_, "inflate", inflate);
    Find(handle_, "inflateEnd", inflate_end);
    Find(handle_, "crc32", crc32);
  } catch (...) {
    dlclose(handle_);
    throw;
  }
}

ZlibLibrary::~ZlibLibrary() { dlclose(handle_); }

}  // namespace archives
