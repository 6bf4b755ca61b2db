# Helpers that keep each folder's CMakeLists.txt to a few lines.
#
#   wy_library(NAME [SOURCES_DIR dir...] [DEPS target...])
#     A static library of every .cpp under the given folders (default: the
#     current folder); a library without sources stops the configure.
#     Headers are included from the project root:
#     #include "engine/scene/Entity.h".
#   wy_test(NAME [DEPS target...])
#     A GoogleTest executable of every .cpp in the current folder, its cases
#     registered with CTest one by one.
#   wy_bench(NAME [DEPS target...])
#     A Google Benchmark program build/bin/NAME from the current folder.
#   wy_add_subfolders()
#     add_subdirectory() for each direct subfolder with a CMakeLists.txt.

function(wy_library name)
  cmake_parse_arguments(A "" "" "SOURCES_DIR;DEPS" ${ARGN})
  if(NOT A_SOURCES_DIR)
    set(A_SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(srcs)
  foreach(dir ${A_SOURCES_DIR})
    if(NOT IS_ABSOLUTE ${dir})
      set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    message(FATAL_ERROR "Library ${name} (${CMAKE_CURRENT_SOURCE_DIR}) has no .cpp file: add its sources or remove the folder")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

function(wy_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    WY_SOURCE_DIR="${PROJECT_SOURCE_DIR}" WY_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    WY_TEST_TMP_DIR="${PROJECT_BINARY_DIR}/test-tmp")
  # Each build folder gives its tests a temporary folder of their own, so test runs of two
  # checkouts at once never share (and delete) each other's files.
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-tmp)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_LIST ${name}_TESTS)
  # The environment is set on the discovered cases by a file CTest reads after them:
  # gtest_discover_tests' own PROPERTIES splits a list value, so ENVIRONMENT would keep
  # only its first variable (and the temporary folder would be /tmp, shared by all).
  # WY_CTEST comes first: the test of this environment runs where it is set.
  set(env "WY_CTEST=1;SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;TMPDIR=${PROJECT_BINARY_DIR}/test-tmp")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
endfunction()

function(wy_bench name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE WY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

macro(wy_add_subfolders)
  file(GLOB _wy_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _wy_children)
  foreach(_wy_child ${_wy_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_wy_child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_wy_child}/CMakeLists.txt)
      add_subdirectory(${_wy_child})
    endif()
  endforeach()
endmacro()
