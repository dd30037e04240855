# Helpers that define the project's libraries and register their tests with CTest.
#
# Test support has two homes: testing/ at the top for what every test may use, and a module's own
# testing/ folder for its fakes and the fixtures that tests of other modules share. A test program's
# tests/ folder holds its tests and the helpers only they use. No production library compiles a file
# of a testing/ or tests/ folder (the layer check, Layers.cmake, fails the configuration otherwise).
#
# qz_add_module(<name> [DEPS <targets...>] [TEST_DEPS <targets...>])
#   Builds the static library qz_<name> from the *.cpp files beside the calling CMakeLists.txt and,
#   when a tests/ folder with *_test.cpp files exists, the test program qz_<name>_tests, each of whose
#   test cases is registered with CTest. When a testing/ folder holds *.cpp files, they make the
#   library qz_<name>_testing (qz_add_testing_library).
#
# qz_add_test(<target> SOURCES <files...> [DEPS <targets...>])
#   Builds one GoogleTest program and registers its cases with CTest. Every test program is collected
#   in the global property QZ_TESTS.
#
# qz_add_testing_library(<module target> SOURCES <files...> [DEPS <targets...>])
#   Builds the module's test support as the static library <module target>_testing, over the module.
#   Only test programs link it: each links the testing library of every module it links, directly or
#   through others, once all targets are defined (qz_link_testing_libraries).

set(QZ_SOURCE_ROOTS ${PROJECT_SOURCE_DIR}/app/fileops ${PROJECT_SOURCE_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
if(QZ_BUILD_TESTS)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL qz_link_testing_libraries)
endif()

function(qz_add_testing_library module)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${module}_testing STATIC ${ARG_SOURCES})
  target_link_libraries(${module}_testing PUBLIC ${module} ${ARG_DEPS})
endfunction()

function(qz_link_testing_libraries)
  get_property(engine_tests GLOBAL PROPERTY QZ_TESTS)
  get_property(desktop_tests GLOBAL PROPERTY QV_TESTS)
  foreach(test ${engine_tests} ${desktop_tests})
    qv_linked_closure(${test} links)
    foreach(link ${links})
      if(TARGET ${link}_testing)
        target_link_libraries(${test} PRIVATE ${link}_testing)
      endif()
    endforeach()
  endforeach()
endfunction()

function(qz_add_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${QZ_TEST_COMPILE_OPTIONS})
  target_include_directories(${target} PRIVATE ${QZ_SOURCE_ROOTS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} qz_testing GTest::gmock GTest::gtest_main)
  set_property(GLOBAL APPEND PROPERTY QZ_TESTS ${target})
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

  file(GLOB testing CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  if(QZ_BUILD_TESTS AND testing)
    qz_add_testing_library(${target} SOURCES ${testing} DEPS qz_testing ${ARG_TEST_DEPS})
  endif()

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
