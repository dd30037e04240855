# Helpers that define the project's libraries and register their tests with CTest.
#
# qz_add_module(<name> [DEPS <targets...>] [TEST_DEPS <targets...>])
#   Builds the static library qz_<name> from the *.cpp files beside the calling CMakeLists.txt and,
#   when a tests/ folder with *_test.cpp files exists, the test program qz_<name>_tests, each of whose
#   test cases is registered with CTest.
#
# qz_add_test(<target> SOURCES <files...> [DEPS <targets...>])
#   Builds one GoogleTest program and registers its cases with CTest.

set(QZ_SOURCE_ROOTS ${PROJECT_SOURCE_DIR}/app/fileops ${PROJECT_SOURCE_DIR})

function(qz_add_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${QZ_TEST_COMPILE_OPTIONS})
  target_include_directories(${target} PRIVATE ${QZ_SOURCE_ROOTS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} qz_testing GTest::gmock GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING)
    # One test per program: each start under the emulator costs far more than a test case.
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "QZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    return()
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

function(qz_add_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target qz_${name})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${QZ_SOURCE_ROOTS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY QZ_MODULES ${target})

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(QZ_BUILD_TESTS AND tests)
    qz_add_test(${target}_tests SOURCES ${tests} DEPS ${target} ${ARG_TEST_DEPS})
  endif()
endfunction()

# Adds every direct sub-folder of the calling folder that holds a CMakeLists.txt.
function(qz_add_module_folders)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(dir ${list_file} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
