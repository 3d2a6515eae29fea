# What a Windows office installs: the programs, README.TXT and a manual a program as
# Windows text, put together by a setup program (NSIS) and, for those who do not
# install, a zip with the same files at its top.

# The data command joins the programs once the Windows build makes it.
set(windows_programs MODS MODC)
if(TARGET MODD)
  list(APPEND windows_programs MODD)
endif()

# The README and the manuals written for Windows, each from a source of its own.
find_program(TEEWISE_GROFF groff REQUIRED)
set(windows_text_sources ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt)
foreach(program ${windows_programs})
  if(EXISTS ${PROJECT_SOURCE_DIR}/man/windows/${program}.1)
    list(APPEND windows_text_sources ${PROJECT_SOURCE_DIR}/man/windows/${program}.1)
  endif()
endforeach()
set(windows_texts)
foreach(source ${windows_text_sources})
  get_filename_component(name ${source} NAME_WE)
  string(TOUPPER ${name} name)
  set(text ${CMAKE_BINARY_DIR}/packaging/${name}.TXT)
  add_custom_command(OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DTEXT=${text} -DVERSION=${PROJECT_VERSION}
            -DGROFF=${TEEWISE_GROFF} -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake VERBATIM)
  list(APPEND windows_texts ${text})
endforeach()
add_custom_target(windows_texts ALL DEPENDS ${windows_texts})

# The setup program: its script written with the version and the files of this build.
find_program(TEEWISE_MAKENSIS makensis REQUIRED)
set(TEEWISE_SETUP_PROGRAM ${CMAKE_BINARY_DIR}/teewise-${PROJECT_VERSION}-windows-x64-setup.exe)
set(setup_files)
set(setup_removals)
foreach(program ${windows_programs})
  string(APPEND setup_files "  File \"$<TARGET_FILE:${program}>\"\n")
  string(APPEND setup_removals "  Delete \"$INSTDIR\\${program}.exe\"\n")
endforeach()
foreach(text ${windows_texts})
  get_filename_component(name ${text} NAME)
  string(APPEND setup_files "  File \"${text}\"\n")
  string(APPEND setup_removals "  Delete \"$INSTDIR\\${name}\"\n")
endforeach()
# The four numbers of a Windows version resource.
string(REGEX REPLACE "^([0-9]+)\\.([0-9]+)\\.([0-9]+).*" "\\1.\\2.\\3.0" TEEWISE_VERSION_QUAD ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/setup.nsi.in ${CMAKE_BINARY_DIR}/packaging/setup.nsi.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/setup.nsi INPUT ${CMAKE_BINARY_DIR}/packaging/setup.nsi.in)
add_custom_command(OUTPUT ${TEEWISE_SETUP_PROGRAM}
  COMMAND ${TEEWISE_MAKENSIS} -V2 -NOCD ${CMAKE_BINARY_DIR}/packaging/setup.nsi
  DEPENDS ${windows_programs} ${windows_texts} ${CMAKE_BINARY_DIR}/packaging/setup.nsi
          ${PROJECT_SOURCE_DIR}/packaging/windows/setup.nsi.in ${PROJECT_SOURCE_DIR}/packaging/windows/console_shortcut.nsh
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
add_custom_target(setup_program ALL DEPENDS ${TEEWISE_SETUP_PROGRAM})

# The zip: the same files at its top, written anew at each build with the time of the
# last commit, which a commit that changes none of its files changes all the same.
find_program(TEEWISE_PYTHON python3 REQUIRED)
set(TEEWISE_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/teewise-${PROJECT_VERSION}-windows-x64.zip)
set(zip_files)
foreach(program ${windows_programs})
  list(APPEND zip_files $<TARGET_FILE:${program}>)
endforeach()
add_custom_target(windows_zip ALL
  COMMAND ${TEEWISE_PYTHON} ${PROJECT_SOURCE_DIR}/packaging/windows/make_zip.py ${TEEWISE_WINDOWS_ZIP}
          ${zip_files} ${windows_texts}
  BYPRODUCTS ${TEEWISE_WINDOWS_ZIP} VERBATIM)
add_dependencies(windows_zip ${windows_programs} windows_texts)

# `cmake --install` puts the same files into one folder.
install(TARGETS ${windows_programs} RUNTIME DESTINATION .)
install(FILES ${windows_texts} DESTINATION .)
