# Compiler flags shared by every target of the project.
add_library(boleia_flags INTERFACE)
target_compile_options(boleia_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wno-missing-field-initializers)
if(BOLEIA_WERROR)
  target_compile_options(boleia_flags INTERFACE -Werror)
endif()
# GCC 12 at -O3 reports overlapping copies inside std::string's own
# operator+ (a false positive of its restrict check), which would fail
# every optimised build with warnings as errors. Only the optimised
# configurations get the switch: clang-tidy reads the debug build's
# commands and knows no such warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(boleia_flags INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
if(BOLEIA_SANITIZE OR BOLEIA_FUZZ)
  target_compile_options(boleia_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(boleia_flags INTERFACE -fsanitize=address,undefined)
endif()
if(BOLEIA_TSAN)
  if(BOLEIA_SANITIZE OR BOLEIA_FUZZ)
    message(FATAL_ERROR "ThreadSanitizer and AddressSanitizer do not mix: use separate build folders")
  endif()
  target_compile_options(boleia_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(boleia_flags INTERFACE -fsanitize=thread)
endif()
if(BOLEIA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BOLEIA_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
  endif()
  # Coverage for libFuzzer in every object; only the fuzz targets link the
  # fuzzer itself, the other executables get the sanitizer runtime's no-op
  # coverage hooks.
  target_compile_options(boleia_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
