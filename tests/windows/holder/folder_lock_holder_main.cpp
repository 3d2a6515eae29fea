// Holds the folder lock of a folder for the lock's tests, as a program of the suite
// holds it: takes the lock of the folder named first, sets the event named second, and
// waits until it is ended.

#include <windows.h>

#include <cstdio>

#include "platform/failure.h"
#include "platform/windows/files.h"
#include "platform/windows/text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: teewise_folder_lock_holder FOLDER EVENT\n");
    return 2;
  }
  try {
    platform::windows::Win32FileSystem files(argv[1]);
    files.LockFolder();
    HANDLE held = OpenEventW(EVENT_MODIFY_STATE, FALSE, platform::windows::Wide(argv[2]).c_str());
    if (held == nullptr || !SetEvent(held)) return 3;
    Sleep(INFINITE);
  } catch (const platform::Failure& failure) {
    std::fprintf(stderr, "teewise_folder_lock_holder: %s\n", failure.what());
    return failure.number();
  }
  return 0;
}
