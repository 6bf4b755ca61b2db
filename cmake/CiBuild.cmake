# WY_CI_BUILD: a build made once from a clean clone and thrown away (CI), tuned for
# few cores and no compiler cache. What it builds and tests is the same as any build;
# only how fast it gets there changes:
#   - line tables instead of full debug info (-g1; nobody opens a debugger on it),
#   - lld instead of the default linker where it is installed,
#   - precompiled headers: nlohmann/json (in most of the sources) for every target,
#     with GoogleTest for the test programs. One header is compiled per kind and
#     shared by every target of that kind.
# Precompiled headers defeat ccache, so builds that use it leave this off.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-g1)
  # gcc 12 forgets that what comes through a precompiled header is a system header, so
  # its false -Warray-bounds about std::string's copy (bits/char_traits.h) would show in
  # every test that adds strings. The developers' builds keep the warning.
  add_compile_options(-Wno-array-bounds)
endif()

find_program(WY_LLD ld.lld)
if(WY_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The two hosts of the shared headers; they take the flags every target has.
set(_wy_pch_source ${PROJECT_BINARY_DIR}/wy_pch.cpp)
file(CONFIGURE OUTPUT ${_wy_pch_source} CONTENT "")  # written once: a new configure rebuilds nothing
add_library(wy_pch_json STATIC ${_wy_pch_source})
target_link_libraries(wy_pch_json PRIVATE nlohmann_json::nlohmann_json)
target_precompile_headers(wy_pch_json PRIVATE <nlohmann/json.hpp>)
add_library(wy_pch_test STATIC ${_wy_pch_source})
target_link_libraries(wy_pch_test PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
target_precompile_headers(wy_pch_test PRIVATE <nlohmann/json.hpp> <gtest/gtest.h> <gmock/gmock.h>)

# Every C++ target under DIR, its subfolders included.
function(_wy_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _wy_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives each static library and program of the project the shared header of its kind.
function(wy_ci_precompile)
  _wy_targets_under(${PROJECT_SOURCE_DIR} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR t MATCHES "^wy_pch_")
      continue()
    endif()
    get_target_property(deps ${t} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST deps)
      target_precompile_headers(${t} REUSE_FROM wy_pch_test)
    else()
      target_precompile_headers(${t} REUSE_FROM wy_pch_json)
    endif()
  endforeach()
endfunction()
