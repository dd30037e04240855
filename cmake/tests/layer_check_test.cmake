# Runs the layer check (cmake/Layers.cmake) over small projects, each with one planted use, and
# checks what it reports: cmake -DQZ_ROOT=<project> -DWORK_DIR=<folder> -P layer_check_test.cmake
#
# Every project holds an engine library (app/fileops/engine/text), the base (app/core/base), a
# platform service that uses the base, with a fake in its testing/ folder and the testing library
# that builds it, an engine-style desktop room (app/work/cron, built like the engine's libraries)
# and a shell library (app/shell/root).

cmake_minimum_required(VERSION 3.25)

# <case> <planted change> <report expected, or "" for a clean check>
set(cases
    "clean||"
    "cron_links_shell|link cron shell_root|qz_work_cron \\(app/work\\): links qv_shell_root \\(app/shell\\)"
    "platform_includes_shell|include app/platform/runner/runner.cpp shell/root/root.h|app/platform/runner/runner.cpp includes app/shell/root/root.h \\(app/shell\\)"
    "base_includes_platform|include app/core/base/guard.h platform/runner/runner.h|app/core/base/guard.h includes app/platform/runner/runner.h \\(app/platform\\)"
    "engine_includes_unlinked|include app/fileops/engine/walk/walk.cpp engine/text/text.h|app/fileops/engine/walk/walk.cpp includes app/fileops/engine/text/text.h of qz_text, which it does not link"
    "test_includes_unlinked|include app/work/cron/tests/cron_test.cpp shell/root/root.h|qz_work_cron_tests \\(app/work\\): app/work/cron/tests/cron_test.cpp includes app/shell/root/root.h"
    "test_includes_linked_fake|include app/work/cron/tests/cron_test.cpp engine/text/testing/fake_text.h|"
    "test_includes_unlinked_fake|include app/work/cron/tests/cron_test.cpp platform/runner/testing/fake_runner.h|cron_test.cpp includes app/platform/runner/testing/fake_runner.h of qv_platform_runner, which it does not link"
    "shell_includes_fake|include app/shell/root/root.cpp platform/runner/testing/fake_runner.h|qv_shell_root \\(app/shell\\): app/shell/root/root.cpp includes app/platform/runner/testing/fake_runner.h, test support"
    "shell_includes_test_helper|include app/shell/root/root.cpp work/cron/tests/cron_test.cpp|app/shell/root/root.cpp includes app/work/cron/tests/cron_test.cpp, test support"
    "shell_links_testing|cmake target_link_libraries(qv_shell_root PUBLIC qv_platform_runner_testing)|qv_shell_root \\(app/shell\\): links qv_platform_runner_testing, test support")

function(write_project root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/app/fileops/engine/text/text.h "#pragma once\n")
  file(WRITE ${root}/app/fileops/engine/text/text.cpp "#include \"engine/text/text.h\"\n")
  file(WRITE ${root}/app/fileops/engine/walk/walk.cpp "#include <string>\n")
  file(WRITE ${root}/app/core/base/guard.h "#pragma once\n")
  file(WRITE ${root}/app/core/base/guard.cpp "#include \"core/base/guard.h\"\n")
  file(WRITE ${root}/app/platform/runner/runner.h "#pragma once\n#include \"core/base/guard.h\"\n")
  file(WRITE ${root}/app/platform/runner/runner.cpp "#include \"platform/runner/runner.h\"\n")
  file(WRITE ${root}/app/platform/runner/testing/fake_runner.h "#pragma once\n#include \"platform/runner/runner.h\"\n")
  file(WRITE ${root}/app/platform/runner/testing/fake_runner.cpp "#include \"platform/runner/testing/fake_runner.h\"\n")
  file(WRITE ${root}/app/fileops/engine/text/testing/fake_text.h "#pragma once\n#include \"engine/text/text.h\"\n")
  file(WRITE ${root}/app/work/cron/cron.cpp "#include \"engine/text/text.h\"\n")
  file(WRITE ${root}/app/work/cron/tests/cron_test.cpp "#include \"work/cron/cron.h\"\n")
  file(WRITE ${root}/app/work/cron/cron.h "#pragma once\n")
  file(WRITE ${root}/app/shell/root/root.h "#pragma once\n")
  file(WRITE ${root}/app/shell/root/root.cpp "#include \"shell/root/root.h\"\n#include \"work/cron/cron.h\"\n")
  file(WRITE ${root}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(LayerCheckFixture LANGUAGES CXX)
set(QV_SOURCE_ROOTS \${PROJECT_SOURCE_DIR}/app \${PROJECT_SOURCE_DIR}/app/fileops \${PROJECT_SOURCE_DIR})
include(${QZ_ROOT}/cmake/Layers.cmake)
set(QV_LAYER_EXCEPTIONS \"\")
function(library name property)
  file(GLOB sources \${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(\${name} STATIC \${sources})
  set_property(GLOBAL APPEND PROPERTY \${property} \${name})
endfunction()
foreach(dir app/fileops/engine/text app/fileops/engine/walk app/core/base app/platform/runner app/work/cron
        app/shell/root)
  add_subdirectory(\${dir})
endforeach()
target_link_libraries(qv_platform_runner PUBLIC qv_core_base)
target_link_libraries(qz_work_cron PUBLIC qz_text)
target_link_libraries(qz_work_cron_tests PRIVATE qz_work_cron)
target_link_libraries(qv_shell_root PUBLIC qz_work_cron)
include(planted.cmake OPTIONAL)
qv_check_layers()
")
  foreach(module "qz_text QZ_MODULES app/fileops/engine/text" "qz_walk QZ_MODULES app/fileops/engine/walk"
          "qv_core_base QV_MODULES app/core/base" "qv_platform_runner QV_MODULES app/platform/runner"
          "qz_work_cron QZ_MODULES app/work/cron" "qv_shell_root QV_MODULES app/shell/root")
    string(REPLACE " " ";" module "${module}")
    list(GET module 0 name)
    list(GET module 1 property)
    list(GET module 2 dir)
    file(WRITE ${root}/${dir}/CMakeLists.txt "library(${name} ${property})\n")
  endforeach()
  file(APPEND ${root}/app/platform/runner/CMakeLists.txt
       "add_library(qv_platform_runner_testing STATIC \${CMAKE_CURRENT_SOURCE_DIR}/testing/fake_runner.cpp)\n"
       "target_link_libraries(qv_platform_runner_testing PUBLIC qv_platform_runner)\n")
  file(APPEND ${root}/app/work/cron/CMakeLists.txt
       "add_executable(qz_work_cron_tests \${CMAKE_CURRENT_SOURCE_DIR}/tests/cron_test.cpp)\n")
endfunction()

set(failures "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(LENGTH fields count)
  list(GET fields 0 name)
  set(change "")
  set(expected "")
  if(count GREATER 1)
    list(GET fields 1 change)
  endif()
  if(count GREATER 2)
    list(GET fields 2 expected)
  endif()
  set(root ${WORK_DIR}/${name})
  write_project(${root})
  if(change MATCHES "^link ([^ ]+) ([^ ]+)$")
    file(WRITE ${root}/planted.cmake "target_link_libraries(qz_work_${CMAKE_MATCH_1} PUBLIC qv_${CMAKE_MATCH_2})\n")
  elseif(change MATCHES "^cmake (.*)$")
    file(WRITE ${root}/planted.cmake "${CMAKE_MATCH_1}\n")
  elseif(change MATCHES "^include ([^ ]+) ([^ ]+)$")
    file(APPEND ${root}/${CMAKE_MATCH_1} "#include \"${CMAKE_MATCH_2}\"\n")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${root} -B ${root}/build -G Ninja
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: the clean project fails the check:\n${output}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: the check passes; expected \"${expected}\"")
  else()
    string(REGEX REPLACE "[ \n]+" " " flat "${output}")
    if(NOT flat MATCHES "${expected}")
      list(APPEND failures "${name}: expected \"${expected}\" in:\n${output}")
    endif()
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
