# Writes a text for Windows readers: the version of the build filled in, a manual page
# (a SOURCE ending in .1) set as plain text by groff, lines ended by CR LF. The result
# must be plain ASCII, which every Notepad shows alike; anything else fails the build.
#   cmake -DSOURCE=... -DTEXT=... -DVERSION=... [-DGROFF=...] -P windows_text.cmake
file(READ ${SOURCE} text)
set(PROJECT_VERSION ${VERSION})
string(CONFIGURE "${text}" text @ONLY)
if(SOURCE MATCHES "\\.1$")
  set(page ${TEXT}.man)
  file(WRITE ${page} "${text}")
  # The ASCII device, with no overstriking for bold or underline: text that reads alike
  # in any editor.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env GROFF_NO_SGR=1 ${GROFF} -man -Tascii -P-cbou ${page}
                  OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  file(REMOVE ${page})
  if(failed)
    message(FATAL_ERROR "groff could not set ${SOURCE}")
  endif()
endif()
string(REGEX MATCH "[^\n\t -~]" stray "${text}")
if(NOT stray STREQUAL "")
  message(FATAL_ERROR "${SOURCE} holds a character that is not plain ASCII")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
