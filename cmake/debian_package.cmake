# The suite on Linux: the four programs, their manual pages, the README and the
# copyright, installed by `make install` and made into one Debian package by CPack
# (`make package`). CPack rather than debhelper: the package is made from the build
# tree as it stands, without a debian/ source tree to keep beside CMake's own rules.
include(GNUInstallDirs)
install(TARGETS MODS MODC MODD LPTPDF RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the changelog go compressed, as Debian keeps them; -n leaves the
# name and time out, so that a build gives the same bytes each time.
set(packaged_pages)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
foreach(page MODS MODC MODD LPTPDF)
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND sh -c "gzip -9n < '${PROJECT_SOURCE_DIR}/man/${page}.1' > '${compressed}'"
    DEPENDS man/${page}.1 VERBATIM)
  list(APPEND packaged_pages ${compressed})
endforeach()
# The changelog's trailer names the maintainer, so it is known before the changelog is made.
set(TEEWISE_MAINTAINER "The TEEWISE developers <teewise@example.org>"
    CACHE STRING "Who answers for the Debian package (its Maintainer field)")
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND sh -c "gzip -9n < '${CMAKE_BINARY_DIR}/debian/changelog' > '${changelog}'"
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog VERBATIM)
add_custom_target(packaged_documents ALL DEPENDS ${packaged_pages} ${changelog})

install(FILES ${packaged_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md packaging/debian/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT ${TEEWISE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description under the summary; CPack indents it as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION "TEEWISE keeps the handicap office of a golf club: MODS, the start-up and
setup program, asks for the club's choices on its first run and is the menu
from which the other programs start; MODC keeps the club's golf courses with
their six tee ratings and prints the course listing. Both run in a terminal
of 80 x 25, screen for screen as the DOS programs did.

MODD exports, imports, checks, backs up and restores the club's data from the
command line; LPTPDF, a virtual dot-matrix printer, makes the listings PDF
pages or print jobs for today's printers.")
# The Depends line is what dpkg-shlibdeps finds for the libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# MODD loads expat only to read a spreadsheet and zlib only to pack or unpack an
# archive, so no link of a program shows them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libexpat1 (>= 2.0.1), zlib1g (>= 1:1.2.0)")
# LPTPDF draws with a monospaced font and hands its jobs to the print queue by lp.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, cups-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The programs go stripped; their debug information goes into teewise-dbgsym beside the
# package, made from the unstripped programs of the build (packaging/debian/dbgsym-package).
set(CPACK_STRIP_FILES ON)
# The members take the time of the last commit, so that every build of a commit makes
# the same bytes (cmake/cpack_times.cmake); `make package` fixes the umask as well.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_times.cmake)
set(CPACK_TEEWISE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)
