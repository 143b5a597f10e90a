# Compiles through ccache when it is installed, so CI recompiles only what
# changed, also in a fresh clone. The cache lives in the user's cache folder
# (ccache's default, ~/.cache/ccache, or $CCACHE_DIR); the source dir is the
# base dir and the build dir is left out of the hash, so fresh clones in
# other places hit the same entries (debug info of such a hit names the
# first clone's build dir).
if(BOLEIA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(BOLEIA_CCACHE_PROGRAM ccache)
  if(BOLEIA_CCACHE_PROGRAM)
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
                 CCACHE_SLOPPINESS=pch_defines,time_macros
                 ${BOLEIA_CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  endif()
endif()
