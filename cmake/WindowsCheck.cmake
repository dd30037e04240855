# The Windows build check: with the mingw-w64 toolchain (preset "mingw"), the parts of the project
# that need neither Qt nor PCRE2, libarchive or yaml-cpp are built for Windows, with GoogleTest from
# Debian's sources, and their tests run under wine (scripts/wine-run, the toolchain's emulator).
find_package(Threads REQUIRED)

if(QZ_BUILD_TESTS)
  # GoogleTest from its sources, built by the same compiler, before the project's warning flags.
  set(QZ_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "Debian's GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${QZ_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  enable_testing()
endif()

include(cmake/Warnings.cmake)
include(cmake/Modules.cmake)
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE)

if(QZ_BUILD_TESTS)
  add_library(qz_testing STATIC testing/line_diff.cpp)
  target_include_directories(qz_testing PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(qz_testing PUBLIC GTest::gtest)
endif()

foreach(module platform results vars loggers glob)
  add_subdirectory(app/fileops/engine/${module})
endforeach()

# qz_drop_sources(<target> <file names...>): leaves out the POSIX-only files of a module.
function(qz_drop_sources target)
  get_target_property(sources ${target} SOURCES)
  foreach(name ${ARGN})
    list(FILTER sources EXCLUDE REGEX "/${name}$")
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endfunction()
# Long paths through directory descriptors (openat and its family) exist only on POSIX systems.
qz_drop_sources(qz_platform long_path.cpp)
qz_drop_sources(qz_platform_tests long_path_test.cpp)
# Tests over temporary trees need the POSIX tree builder (file modes, descriptors).
qz_drop_sources(qz_vars_tests directory_writable_test.cpp)
