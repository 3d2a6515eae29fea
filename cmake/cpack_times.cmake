# Read by cpack before it packs: unless SOURCE_DATE_EPOCH is given, the members of the
# package take the time of the last commit (tools/source-date-epoch) rather than the
# build's, so that cpack run by hand makes the same bytes as `make package`.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND ${CPACK_TEEWISE_SOURCE_DIR}/tools/source-date-epoch ${CPACK_TEEWISE_SOURCE_DIR}
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tools/source-date-epoch gave no time for the package")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
