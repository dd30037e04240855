# The layer check: every target below app/ and host/ has the rank of its folder (QV_LAYER_RANKS),
# and the configuration fails when one of them
#   - links a target of a higher rank,
#   - includes a project header of a higher rank, or
#   - includes a header of a library (the folder of a qz_add_module or qv_add_module, with its
#     testing/ and tests/ sub-folders) that it does not link, directly or through others, or
#   - is a production target and includes a file of a testing/ or tests/ folder or links a target of
#     test support (a test program or testing library: one named *_tests or *_testing, or one that
#     compiles a file of a testing/ or tests/ folder), so that no fake ships.
# The engine, the engine-style rooms of the desktop (app/work/cron, app/work/command_text) and the
# test programs are checked like every other target. Targets elsewhere (testing/, bench/, Qt and the
# other libraries) carry no rank. Includes are read from each target's sources and the headers beside
# them when the build is configured.
#
# qv_check_layers()
#   Runs the check once every target of the project is defined, and registers its own test
#   (cmake/tests/layer_check_test.cmake).

# Folders below the project by rank, lowest first, as "<folder>:<rank>"; the longest folder that
# holds a target or a file gives its rank. core/base (state holders, the exception guard, the clock)
# is the base every desktop piece stands on, the platform services included (their callbacks run
# inside its guard), so it ranks below the platform although it sits in core/.
set(QV_LAYER_RANKS app/fileops:0 app/core/base:1 app/platform:2 app/core:3 app/online:4 app/settings:5 app/work:6
    app/shell:7 app:8 host:9)
# The desktop's layer folders below app/, lowest first, which app/CMakeLists.txt adds in this order.
set(QV_LAYERS platform core online settings work shell)

# Uses that the check finds today and that wait for code moves in files being changed elsewhere, as
# "<target> <linked target or included file below the project>". Each is a fault to mend, not a rule:
# empty this list as they are mended; an entry that no longer matches is reported.
set(QV_LAYER_EXCEPTIONS
    # The runner keeps the command table, whose interface lives in cli/commands, which links the
    # runner: Command (and the test's fake of it) belongs below both.
    "qz_cli_runner app/fileops/cli/commands/command.h"
    "qz_cli_runner_tests app/fileops/cli/commands/command.h")

# The rank of a path below the project as "<folder>;<rank>", or "" outside every ranked folder.
function(qv_rank_of_path path out)
  set(best "")
  set(best_length -1)
  foreach(entry ${QV_LAYER_RANKS})
    string(REGEX MATCH "^(.*):([0-9]+)$" _ "${entry}")
    set(folder ${CMAKE_MATCH_1})
    set(rank ${CMAKE_MATCH_2})
    string(LENGTH "${folder}" length)
    if((path STREQUAL folder OR path MATCHES "^${folder}/") AND length GREATER best_length)
      set(best "${folder};${rank}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The rank of a target by its folder, or "" for imported targets and targets outside the ranks.
function(qv_rank_of_target target out)
  set(${out} "" PARENT_SCOPE)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH below ${PROJECT_SOURCE_DIR} ${dir})
  qv_rank_of_path("${below}" rank)
  set(${out} "${rank}" PARENT_SCOPE)
endfunction()

# Every target defined in <dir> and the folders below it.
function(qv_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    qv_targets_below(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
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

# The project's files that <target> compiles or keeps beside its sources: its sources and the
# headers in their folders, below the project only.
function(qv_files_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(files "")
  set(folders "")
  foreach(source ${sources})
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
    # Files the build generates (Qt's resources, moc) are not the project's.
    if(source MATCHES "^${CMAKE_BINARY_DIR}/" OR NOT EXISTS ${source})
      continue()
    endif()
    if(source MATCHES "^${PROJECT_SOURCE_DIR}/" AND source MATCHES "\\.(cpp|h)$")
      list(APPEND files ${source})
      get_filename_component(folder ${source} DIRECTORY)
      list(APPEND folders ${folder})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder ${folders})
    file(GLOB headers ${folder}/*.h)
    list(APPEND files ${headers})
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Whether <path> (below the project) lies in a testing/ or tests/ folder.
function(qv_is_test_path path out)
  if(path MATCHES "(^|/)(testing|tests)/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Whether <target> is test support: a test program or testing library by its name, or a target that
# compiles a file of a testing/ or tests/ folder.
function(qv_is_test_target target out)
  set(${out} FALSE PARENT_SCOPE)
  get_target_property(imported ${target} IMPORTED)
  get_target_property(type ${target} TYPE)
  if(imported OR type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  if(target MATCHES "_(tests|testing)$")
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  qv_files_of(${target} files)
  foreach(file ${files})
    file(RELATIVE_PATH below ${PROJECT_SOURCE_DIR} ${file})
    qv_is_test_path("${below}" test_path)
    if(test_path)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The project files that <file> includes with #include "...", found beside it or below a source root.
function(qv_includes_of file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  get_filename_component(here ${file} DIRECTORY)
  set(found "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" name "${line}")
    foreach(root ${here} ${QV_SOURCE_ROOTS})
      if(EXISTS ${root}/${name} AND NOT IS_DIRECTORY ${root}/${name})
        get_filename_component(path ${root}/${name} ABSOLUTE)
        list(APPEND found ${path})
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(qv_check_layers)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL qv_check_layers_now)
  if(QZ_BUILD_TESTS)
    add_test(NAME LayerCheck.FindsUpwardAndUnlinkedUses
             COMMAND ${CMAKE_COMMAND} -DQZ_ROOT=${PROJECT_SOURCE_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/layer_check
                     -P ${PROJECT_SOURCE_DIR}/cmake/tests/layer_check_test.cmake)
  endif()
endfunction()

function(qv_check_layers_now)
  qv_targets_below(${PROJECT_SOURCE_DIR} targets)
  get_property(modules GLOBAL PROPERTY QV_MODULES)
  get_property(engine_modules GLOBAL PROPERTY QZ_MODULES)
  # The library that owns each folder: a module's folder, or one that holds only its host's library.
  foreach(target ${modules} ${engine_modules} quarvello_app quarvello_host)
    if(TARGET ${target})
      get_target_property(dir ${target} SOURCE_DIR)
      set(owner_of_${dir} ${target})
    endif()
  endforeach()

  set(test_targets "")
  foreach(target ${targets})
    qv_is_test_target(${target} test_side)
    if(test_side)
      list(APPEND test_targets ${target})
    endif()
  endforeach()

  set(problems "")
  set(used_exceptions "")
  foreach(target ${targets})
    qv_rank_of_target(${target} own)
    get_target_property(type ${target} TYPE)
    if(NOT own OR type STREQUAL "UTILITY")
      continue()
    endif()
    list(GET own 1 own_rank)
    set(test_side FALSE)
    if(target IN_LIST test_targets)
      set(test_side TRUE)
    endif()
    set(found "")

    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(link ${links})
      if(NOT test_side AND link IN_LIST test_targets)
        list(APPEND found "${link}|links ${link}, test support")
      endif()
      qv_rank_of_target(${link} theirs)
      if(theirs)
        list(GET theirs 1 their_rank)
        if(their_rank GREATER own_rank)
          list(GET theirs 0 their_folder)
          list(APPEND found "${link}|links ${link} (${their_folder})")
        endif()
      endif()
    endforeach()

    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      qv_linked_closure(${target} closure)
      qv_files_of(${target} files)
      foreach(file ${files})
        file(RELATIVE_PATH file_below ${PROJECT_SOURCE_DIR} ${file})
        qv_includes_of(${file} includes)
        foreach(include ${includes})
          file(RELATIVE_PATH below ${PROJECT_SOURCE_DIR} ${include})
          qv_is_test_path("${below}" test_include)
          if(test_include AND NOT test_side)
            list(APPEND found "${below}|${file_below} includes ${below}, test support")
            continue()
          endif()
          qv_rank_of_path("${below}" theirs)
          if(theirs)
            list(GET theirs 1 their_rank)
            if(their_rank GREATER own_rank)
              list(GET theirs 0 their_folder)
              list(APPEND found "${below}|${file_below} includes ${below} (${their_folder})")
              continue()
            endif()
          endif()
          get_filename_component(folder ${include} DIRECTORY)
          get_filename_component(folder_name ${folder} NAME)
          if(folder_name STREQUAL "testing" OR folder_name STREQUAL "tests")
            get_filename_component(folder ${folder} DIRECTORY)
          endif()
          set(owner "${owner_of_${folder}}")
          if(owner AND NOT owner STREQUAL target AND NOT owner IN_LIST closure)
            list(APPEND found "${below}|${file_below} includes ${below} of ${owner}, which it does not link")
          endif()
        endforeach()
      endforeach()
    endif()

    list(REMOVE_DUPLICATES found)
    list(GET own 0 own_folder)
    foreach(entry ${found})
      string(REGEX MATCH "^([^|]*)\\|(.*)$" _ "${entry}")
      set(key "${target} ${CMAKE_MATCH_1}")
      if(key IN_LIST QV_LAYER_EXCEPTIONS)
        list(APPEND used_exceptions "${key}")
      else()
        list(APPEND problems "  ${target} (${own_folder}): ${CMAKE_MATCH_2}\n")
      endif()
    endforeach()
  endforeach()

  foreach(exception ${QV_LAYER_EXCEPTIONS})
    if(NOT exception IN_LIST used_exceptions)
      message(WARNING "The layer check's exception \"${exception}\" no longer matches: take it out of "
              "QV_LAYER_EXCEPTIONS (cmake/Layers.cmake).")
    endif()
  endforeach()
  if(problems)
    string(REPLACE ";" "" problems "${problems}")
    message(FATAL_ERROR "Targets use a higher layer, or a library they do not link "
            "(${QV_LAYER_RANKS}):\n${problems}"
            "Take a factory or an interface that a higher layer wires instead, link what a header "
            "belongs to, give a test the test world of its own layer or a lower one, and keep fakes "
            "in a testing/ folder that only tests use.")
  endif()
endfunction()
