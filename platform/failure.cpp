/*
 * Builds the message of a numbered failure, with or without a detail, from one table of meanings.
 */
#include "platform/failure.h"

namespace platform {

Failure::Failure(int number)
    : std::runtime_error(std::string("error ") + std::to_string(number) + ": " + FailureMeaning(number)),
      number_(number) {}

// Failure(53, "X") reads "error 53: file not found (X)". The base class is initialised before
// number_, so the message is made from the parameter.
Failure::Failure(int number, const std::string& detail)
    : std::runtime_error(std::string("error ") + std::to_string(number) + ": " + FailureMeaning(number) + " (" +
                         detail + ")"),
      number_(number) {}

// The texts are string literals, so they last as long as the program and are not the caller's to
// free.
const char* FailureMeaning(int number) {
  switch (number) {
    case 5: return "illegal function call";
    case 7: return "out of memory";
    case 24: return "device timeout";
    case 25: return "device fault";
    case 27: return "out of paper";
    case 52: return "bad file name or number";
    case 53: return "file not found";
    case 54: return "bad file mode";
    case 55: return "file already open";
    case 57: return "device input/output error";
    case 58: return "file already exists";
    case 59: return "bad record length";
    case 61: return "disk full";
    case 62: return "input past end of file";
    case 63: return "bad record number";
    case 64: return "bad file name";
    case 68: return "device unavailable";
    case 70: return "permission denied";
    case 71: return "disk not ready";
    case 72: return "disk media error";
    case 75: return "path/file access error";
    case 76: return "path not found";
    // A number without a case still gets a text, so the constructors above never append a null
    // pointer.
    default: return "unprintable error";
  }
}

}  // namespace platform
