# How the suite is installed: on Windows by a setup program or from a zip, on Linux by
# `make install` or a Debian package (`make package`).
set(CPACK_PACKAGE_NAME teewise)
set(CPACK_PACKAGE_VENDOR "The TEEWISE developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "golf club office suite of DOS programs, brought to today's text consoles")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/debian_package.cmake)
endif()
