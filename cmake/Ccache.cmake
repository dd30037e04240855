# Compiles through ccache when it is installed. Paths below the source folder are hashed relative to
# it and the build folder is left out of the hash, so a fresh clone or a second work tree reuses the
# objects that an earlier build cached. The sloppiness lets ccache cache the compiles that use a
# precompiled header (the header is rebuilt newer than the sources, and its definitions are not seen).
find_program(QZ_CCACHE ccache)
if(QZ_CCACHE)
  get_filename_component(qz_ccache_base ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
  set(qz_launcher env CCACHE_BASEDIR=${qz_ccache_base} CCACHE_NOHASHDIR=1
                  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${QZ_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${qz_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${qz_launcher})
endif()
