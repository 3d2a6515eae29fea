# The same commit builds to the same bytes whatever the folders, the time and the user.
# The source and build folders are mapped out of the objects (their debug information
# and every __FILE__) to "."; the build folder's map comes last so that it wins when the
# build folder lies inside the source tree. The Linux programs carry a build-id, by which
# a debugger finds their debug information in the debug package; the Windows programs
# carry no link time in their header. The packages' own times come from the last commit
# (tools/source-date-epoch).
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
else()
  add_link_options(-Wl,--build-id=sha1)
endif()
