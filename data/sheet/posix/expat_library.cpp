#include "data/sheet/posix/expat_library.h"

#include <dlfcn.h>

#include <string>

#include "data/sheet/xml_tree.h"

namespace sheet {

namespace {

// The name the package of the library's users gives it (its soname).
constexpr const char* kExpat = "libexpat.so.1";

template <typename Function>
void Find(void* handle, const char* name, Function& function) {
  void* address = dlsym(handle, name);
  if (address == nullptr) throw XmlUnreadable(std::string("expat has no ") + name);
  function = reinterpret_cast<Function>(address);  // NOLINT: dlsym gives a function as an object address
}

}  // namespace

ExpatLibrary::ExpatLibrary() : handle_(dlopen(kExpat, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) {
    const char* why = dlerror();
    throw XmlUnreadable(std::string("expat cannot be loaded: ") + (why != nullptr ? why : kExpat));
  }
  try {
    Find(handle_, "XML_ParserCreateNS", ParserCreateNS);
    Find(handle_, "XML_ParserFree", ParserFree);
    Find(handle_, "XML_SetUserData", SetUserData);
    Find(handle_, "XML_SetElementHandler", SetElementHandler);
    Find(handle_, "XML_SetCharacterDataHandler", SetCharacterDataHandler);
    Find(handle_, "XML_SetStartDoctypeDeclHandler", SetStartDoctypeDeclHandler);
    Find(handle_, "XML_Parse", Parse);
    Find(handle_, "XML_StopParser", StopParser);
    Find(handle_, "XML_GetCurrentLineNumber", GetCurrentLineNumber);
    Find(handle_, "XML_GetErrorCode", GetErrorCode);
    Find(handle_, "XML_ErrorString", ErrorString);
  } catch (...) {
    dlclose(handle_);
    throw;
  }
}

ExpatLibrary::~ExpatLibrary() { dlclose(handle_); }

}  // namespace sheet
