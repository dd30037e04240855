# Helpers that define the desktop application's libraries, resources and tests (Qt 6).
#
# qv_add_module(<name> [DEPS <targets...>] [TEST_DEPS <targets...>])
#   Builds the static library qv_<name> from the *.cpp and *.h files beside the calling CMakeLists.txt,
#   with Qt's moc, and, when a tests/ folder holds *.cpp files, the test program qv_<name>_tests.
#   Every module is collected in the global property QV_MODULES, which quarvello_app links.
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
# qv_check_layers()
#   Fails the configuration when a module, or a test program, links a module of a higher layer than
#   its folder's (QV_LAYERS below).

set(QV_SOURCE_ROOTS ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/app/fileops ${PROJECT_SOURCE_DIR})
set(QV_SCREEN_DIR ${CMAKE_BINARY_DIR}/screens)

# The folders of app/ by layer, lowest first, as "<folder>:<rank>". A module links modules of its own
# rank or a lower one. The engine (app/fileops) is below them all.
set(QV_LAYER_RANKS platform:1 core:2 online:3 settings:4 work:5 shell:6)
list(TRANSFORM QV_LAYER_RANKS REPLACE ":[0-9]+$" "" OUTPUT_VARIABLE QV_LAYERS)
# The base every desktop piece stands on, the platform services included (their callbacks run inside
# its exception guard): the state holders, the guard and the clock. Ranked below the platform.
set(QV_FOUNDATION_MODULES qv_core_base)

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
  endif()
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL qv_reuse_precompiled_headers)
endfunction()

# The targets that <target> links, directly or through others, as far as CMake knows them.
function(qv_linked_closure target out)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${current} ${property})
      if(NOT links)
        continue()
      endif()
      foreach(link ${links})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(TARGET ${link} AND NOT link IN_LIST seen)
          list(APPEND seen ${link})
          list(APPEND pending ${link})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Every desktop test program reuses the test headers; a module the Widgets set when it uses Qt
# Widgets, the Core set when it uses Qt otherwise.
function(qv_reuse_precompiled_headers)
  get_property(modules GLOBAL PROPERTY QV_MODULES)
  get_property(tests GLOBAL PROPERTY QV_TESTS)
  foreach(test ${tests})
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

# The layer of a target as "<folder>;<rank>": its folder below app/ and that folder's rank; the
# foundation modules rank 0; targets elsewhere (the engine, Qt, other libraries) give "".
function(qv_layer_of target out)
  set(${out} "" PARENT_SCOPE)
  if(target IN_LIST QV_FOUNDATION_MODULES)
    set(${out} "foundation;0" PARENT_SCOPE)
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH below ${PROJECT_SOURCE_DIR}/app ${dir})
  string(REGEX MATCH "^[^/.][^/]*" folder "${below}")
  foreach(entry ${QV_LAYER_RANKS})
    if(entry MATCHES "^${folder}:([0-9]+)$")
      set(${out} "${folder};${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

function(qv_check_layers)
  get_property(modules GLOBAL PROPERTY QV_MODULES)
  get_property(tests GLOBAL PROPERTY QV_TESTS)
  set(problems "")
  foreach(module ${modules} ${tests})
    qv_layer_of(${module} own)
    if(NOT own)
      continue()
    endif()
    list(GET own 1 own_rank)
    get_target_property(links ${module} LINK_LIBRARIES)
    foreach(dep ${links})
      if(NOT TARGET ${dep})
        continue()
      endif()
      qv_layer_of(${dep} theirs)
      if(NOT theirs)
        continue()
      endif()
      list(GET theirs 1 their_rank)
      if(their_rank GREATER own_rank)
        list(GET own 0 own_folder)
        list(GET theirs 0 their_folder)
        list(APPEND problems "  ${module} (${own_folder}) links ${dep} (${their_folder})\n")
      endif()
    endforeach()
  endforeach()
  if(problems)
    string(REPLACE ";" "" problems "${problems}")
    string(JOIN " < " order ${QV_LAYERS})
    message(FATAL_ERROR "Modules or tests link upwards (${order}):\n${problems}"
            "Take a factory or an interface that a higher layer wires instead; a test takes the test world "
            "of its own layer or a lower one.")
  endif()
endfunction()
