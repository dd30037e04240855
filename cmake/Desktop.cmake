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
