# Cross-builds the Windows programs with Debian's mingw-w64 (the POSIX-threads flavour,
# which std::thread needs), linked statically so that the .exe files need no DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TEEWISE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TEEWISE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TEEWISE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TEEWISE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TEEWISE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine; its own debug chatter stays off.
find_program(TEEWISE_WINE NAMES wine wine64)
if(TEEWISE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TEEWISE_WINE})
endif()
