// A library loaded for one use: its functions are found by name, and a library or a
// function the system lacks is the caller's own failure, saying which.

#include "platform/posix/loaded_library.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct Unavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& why) { throw Unavailable(why); }

TEST(LoadedLibrary, FindsAFunctionOfTheLibraryThatCanBeCalled) {
  const platform::posix::LoadedLibrary zlib("zlib", "libz.so.1", Fail);
  const char* (*version)() = nullptr;
  zlib.Find("zlibVersion", version);
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::string(version()).substr(0, 2), "1.");
}

TEST(LoadedLibrary, WhatTheSystemLacksIsTheCallersFailureNamingIt) {
  try {
    const platform::posix::LoadedLibrary missing("nothing", "libteewise-none.so.9", Fail);
    ADD_FAILURE() << "a library that is not there was loaded";
  } catch (const Unavailable& failure) {
    EXPECT_EQ(std::string(failure.what()).rfind("nothing cannot be loaded: libteewise-none.so.9", 0), 0u)
        << failure.what();
  }
  const platform::posix::LoadedLibrary zlib("zlib", "libz.so.1", Fail);
  void (*absent)() = nullptr;
  try {
    zlib.Find("noSuchFunction", absent);
    ADD_FAILURE() << "a function that is not there was found";
  } catch (const Unavailable& failure) {
    EXPECT_STREQ(failure.what(), "zlib has no noSuchFunction");
  }
  EXPECT_EQ(absent, nullptr);
}

}  // namespace
