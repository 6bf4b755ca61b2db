# The build's identity: the project's version and the commit it was configured
# from (`git describe --always --dirty`, "unknown" outside a git checkout),
# written into one generated source so that a new commit rebuilds one file.
find_package(Git QUIET)
set(WY_COMMIT "unknown")
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} describe --always --dirty
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE _describe OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _describeResult ERROR_QUIET)
  if(_describeResult EQUAL 0 AND NOT _describe STREQUAL "")
    set(WY_COMMIT "${_describe}")
  endif()
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildInfo.cpp.in ${PROJECT_BINARY_DIR}/generated/BuildInfo.cpp @ONLY)
