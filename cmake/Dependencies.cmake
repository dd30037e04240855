# Every external dependency of the project, found once here. Each comes from a Debian package that
# scripts/setup installs (scripts/packages.txt lists them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
# The engine loads libarchive when it first needs it; what it builds against is the headers.
add_library(LibArchive::Headers INTERFACE IMPORTED)
set_target_properties(LibArchive::Headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${LIBARCHIVE_INCLUDE_DIRS}")
find_package(ZLIB REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
find_package(yaml-cpp REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(nlohmann_json 3 REQUIRED)

# Libraries that every run of qz loads. With QZ_STATIC_LIBS (the optimised build) they and the C++
# runtime are linked in, which spares the dynamic loader a few milliseconds of each start.
option(QZ_STATIC_LIBS "Link PCRE2, yaml-cpp, zlib, libdeflate and the C++ runtime statically" OFF)
# qz_link_choice(<new target> <shared target> <static archive file name>)
function(qz_link_choice name shared archive)
  add_library(${name} INTERFACE IMPORTED)
  if(NOT QZ_STATIC_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${shared})
    return()
  endif()
  find_library(QZ_STATIC_${archive} NAMES ${archive} REQUIRED)
  get_target_property(includes ${shared} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT includes)
    set(includes "")
  endif()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${QZ_STATIC_${archive}}
                                           INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()
qz_link_choice(Qz::Pcre2 PkgConfig::PCRE2 libpcre2-8.a)
qz_link_choice(Qz::YamlCpp yaml-cpp libyaml-cpp.a)
qz_link_choice(Qz::Zlib ZLIB::ZLIB libz.a)
qz_link_choice(Qz::Deflate PkgConfig::LIBDEFLATE libdeflate.a)
# The C++ runtime is linked in only where a program links no C++ library of its own (qz, not the
# desktop, whose Qt libraries bring the shared runtime).
add_library(Qz::StaticRuntime INTERFACE IMPORTED)
if(QZ_STATIC_LIBS)
  set_target_properties(Qz::StaticRuntime PROPERTIES INTERFACE_LINK_OPTIONS "-static-libstdc++;-static-libgcc")
endif()

if(QZ_BUILD_DESKTOP)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network Sql)
  if(NOT WIN32)
    find_package(Qt6Keychain REQUIRED)  # the token vault over the Secret Service
  endif()
  if(QZ_BUILD_TESTS)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  endif()
endif()

if(QZ_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
