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

foreach(module platform results text vars loggers glob)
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

# The Windows-only pieces whose whole job is the Windows API; their Qt-facing adapters are left to
# the desktop build.
set(QZ_WINDOWS_INCLUDES ${PROJECT_SOURCE_DIR}/host ${PROJECT_SOURCE_DIR}/app)
add_library(qv_host_win32 STATIC host/title_bar_mode.cpp host/win32/title_bar_theme.cpp
                                 host/win32/command_line_win.cpp host/win32/windows_process.cpp)
target_include_directories(qv_host_win32 PUBLIC ${QZ_WINDOWS_INCLUDES})
target_link_libraries(qv_host_win32 PUBLIC dwmapi advapi32 shell32 ole32)

add_library(qv_token_vault_dpapi STATIC app/platform/token_vault/dpapi_seal.cpp)
target_include_directories(qv_token_vault_dpapi PUBLIC ${QZ_WINDOWS_INCLUDES})
target_link_libraries(qv_token_vault_dpapi PUBLIC crypt32)

add_library(qv_system_opener_shell STATIC app/platform/system_opener/shell_execute.cpp)
target_include_directories(qv_system_opener_shell PUBLIC ${QZ_WINDOWS_INCLUDES})
target_link_libraries(qv_system_opener_shell PUBLIC shell32)

add_library(qv_registry_win32 STATIC app/platform/registry/system_reg_path.cpp
                                     app/platform/registry/windows_user_environment.cpp
                                     app/platform/registry/user_path_editor.cpp)
target_include_directories(qv_registry_win32 PUBLIC ${QZ_WINDOWS_INCLUDES})
target_link_libraries(qv_registry_win32 PUBLIC qz_text advapi32 user32)

add_library(qv_path_search STATIC app/online/tool_install/path_search.cpp)
target_include_directories(qv_path_search PUBLIC ${QZ_WINDOWS_INCLUDES})
target_link_libraries(qv_path_search PUBLIC qz_platform)

if(QZ_BUILD_TESTS)
  file(GLOB windows_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/win32/tests/*.cpp
       ${PROJECT_SOURCE_DIR}/app/platform/*/tests_win32/*.cpp ${PROJECT_SOURCE_DIR}/app/online/*/tests_win32/*.cpp)
  qz_add_test(qv_windows_tests SOURCES ${windows_tests}
              DEPS qv_host_win32 qv_token_vault_dpapi qv_system_opener_shell qv_registry_win32 qv_path_search)
endif()
