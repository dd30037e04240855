# Helpers that define the desktop application's libraries, resources and tests (Qt 6).
#
# qv_add_module(<name> [DEPS <targets...>] [TEST_DEPS <targets...>])
#   Builds the static library qv_<name> from the *.cpp and *.h files beside the calling CMakeLists.txt,
#   with Qt's moc, and, when a tests/ folder holds *.cpp files, the test program qv_<name>_tests.
#   Every module is collected in the global property QV_MODULES, which quarvello_app links. The
#   *.cpp and *.h files of a testing/ folder (the module's fakes and shared test fixtures) make the
#   library qv_<name>_testing, which only test programs link (qz_add_testing_library, Modules.cmake).
#
# qv_add_test(<target> SOURCES <files...> [DEPS <targets...>])
#   Builds one GoogleTest program whose main creates a QApplication on the offscreen platform, and
#   registers its cases with CTest. Screens rendered by the tests go to <build>/screens. Every test
#   program is collected in the global property QV_TESTS.
#
# qv_add_resources(<target> <name> PREFIX <prefix> BASE <dir> FILES <files...>)
#   Compiles the files into the target as Qt resources under :/<prefix>/<path below BASE>.
#
# qv_precompile_headers()
#   Precompiles Qt's most used headers once per kind of target (Qt Core, Qt Widgets, the test
#   programs) and has every Qt-bound module and test program reuse the set that fits it, once all
#   are defined. The native build calls it; the cross build and the fuzz build do not.
#
# qv_check_layers() (Layers.cmake)
#   Fails the configuration when a target uses a higher layer or a library it does not link.

set(QV_SOURCE_ROOTS ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/app/fileops ${PROJECT_SOURCE_DIR})
set(QV_SCREEN_DIR ${CMAKE_BINARY_DIR}/screens)

# GCC 12 reports "may be used uninitialized" inside std::optional of Qt and standard strings when the
# sanitizers' instrumentation meets its optimiser: false positives that no code change settles.
# Plainly uninitialised reads are still reported (-Wuninitialized).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(QV_COMPILE_OPTIONS -Wno-maybe-uninitialized)
endif()

# The engine compiles without precompiled headers: its sources spend their time in the optimiser,
# not in its few standard headers (a second at most of a test's ten), and GCC 12 reports false
# string overflows (-Wstringop-overflow) inside the standard library when it comes precompiled.
set(QV_PRECOMPILED_CORE <QDir> <QFile> <QObject> <QPointer> <QString> <QStringList> <QUrl>)
set(QV_PRECOMPILED_WIDGETS ${QV_PRECOMPILED_CORE} <QHBoxLayout> <QLabel> <QLineEdit> <QPushButton> <QToolButton>
    <QVBoxLayout> <QWidget>)
set(QV_PRECOMPILED_TESTS ${QV_PRECOMPILED_WIDGETS} <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# qv_precompiled_library(<name> HEADERS <headers...> LINKS <targets...>): the library that compiles the
# headers once for the targets that reuse them. GCC takes a precompiled header only where the compile
# flags and definitions match, so LINKS are the targets whose usage requirements (Qt's definitions and
# -fPIC, GoogleTest's definitions) the reusing targets also have.
function(qv_precompiled_library name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
  # CMake places the header's compile beside a source of the library's own.
  set(source ${CMAKE_BINARY_DIR}/precompiled/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers' library: no code of its own.\n")
  add_library(${name} OBJECT ${source})
  target_compile_options(${name} PRIVATE ${QV_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

function(qv_precompile_headers)
  qv_precompiled_library(qv_pch_core HEADERS ${QV_PRECOMPILED_CORE} LINKS Qt6::Core)
  qv_precompiled_library(qv_pch_widgets HEADERS ${QV_PRECOMPILED_WIDGETS} LINKS Qt6::Widgets)
  if(QZ_BUILD_TESTS)
    qv_precompiled_library(qv_pch_tests HEADERS ${QV_PRECOMPILED_TESTS} LINKS Qt6::Widgets GTest::gmock)
    target_compile_options(qv_pch_tests PRIVATE ${QZ_TEST_COMPILE_OPTIONS})
  endif()
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL qv_reuse_precompiled_headers)
endfunction()

# Every desktop test program reuses the test headers, compiled with the same test options; a module
# the Widgets set when it uses Qt Widgets, the Core set when it uses Qt otherwise.
function(qv_reuse_precompiled_headers)
  get_property(modules GLOBAL PROPERTY QV_MODULES)
  get_property(tests GLOBAL PROPERTY QV_TESTS)
  foreach(test ${tests})
    target_compile_options(${test} PRIVATE ${QZ_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${test} REUSE_FROM qv_pch_tests)
  endforeach()
  foreach(module ${modules})
    qv_linked_closure(${module} links)
    if(Qt6::Widgets IN_LIST links)
      target_precompile_headers(${module} REUSE_FROM qv_pch_widgets)
    elseif(Qt6::Core IN_LIST links)
      target_precompile_headers(${module} REUSE_FROM qv_pch_core)
    endif()
  endforeach()
endfunction()

function(qv_add_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_compile_options(${target} PRIVATE ${QV_COMPILE_OPTIONS})
  target_include_directories(${target} PRIVATE ${QV_SOURCE_ROOTS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} qv_testing qz_testing Qt6::Test GTest::gmock)
  set_property(GLOBAL APPEND PROPERTY QV_TESTS ${target})
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

function(qv_add_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target qv_${name})
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_compile_options(${target} PRIVATE ${QV_COMPILE_OPTIONS})
  target_include_directories(${target} PUBLIC ${QV_SOURCE_ROOTS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY QV_MODULES ${target})

  file(GLOB testing CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  if(QZ_BUILD_TESTS AND testing)
    file(GLOB testing_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.h)
    qz_add_testing_library(${target} SOURCES ${testing} ${testing_headers})
    set_target_properties(${target}_testing PROPERTIES AUTOMOC ON)
    target_compile_options(${target}_testing PRIVATE ${QV_COMPILE_OPTIONS})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(QZ_BUILD_TESTS AND tests)
    qv_add_test(${target}_tests SOURCES ${tests} DEPS ${target} ${ARG_TEST_DEPS})
  endif()
endfunction()

function(qv_add_resources target name)
  cmake_parse_arguments(ARG "" "PREFIX;BASE" "FILES" ${ARGN})
  set(files "")
  foreach(file ${ARG_FILES})
    get_filename_component(absolute ${file} ABSOLUTE BASE_DIR ${ARG_BASE})
    file(RELATIVE_PATH alias ${ARG_BASE} ${absolute})
    set_source_files_properties(${absolute} PROPERTIES QT_RESOURCE_ALIAS ${alias})
    list(APPEND files ${absolute})
  endforeach()
  qt_add_resources(${target} ${name} PREFIX ${ARG_PREFIX} FILES ${files})
endfunction()
