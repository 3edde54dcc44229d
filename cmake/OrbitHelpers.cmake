# Shared compile settings and the helpers every layer uses.

add_library(orbit_warnings INTERFACE)
target_compile_options(orbit_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
# GCC 12 at -O3 reports impossible overlaps inside std::string concatenation ("k" + std::to_string(i)),
# a false positive of its restrict analysis; the warning stays on for other compilers and versions.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(orbit_warnings INTERFACE -Wno-restrict)
endif()
if(ORBIT_SANITIZE)
  target_compile_options(orbit_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(orbit_warnings INTERFACE -fsanitize=address,undefined)
endif()

# orbit_add_layer(NAME DIR [DEPS ...]): a static library from every .cpp below DIR.
function(orbit_add_layer name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(orbit_${name} STATIC ${sources})
  add_library(orbit::${name} ALIAS orbit_${name})
  target_include_directories(orbit_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(orbit_${name} PUBLIC orbit_warnings ${ARG_DEPS})
endfunction()

# orbit_add_test(NAME SOURCES... DEPS ...): one GoogleTest executable registered with CTest.
function(orbit_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
