# The outside libraries the platform wraps. Each is found here and linked
# PRIVATE to boleia_platform (src/CMakeLists.txt says by which folder), so
# nothing above the platform links or sees them through a target. All come
# from Debian's -dev packages (scripts/setup).

find_package(SQLite3 REQUIRED)                     # SQLite::SQLite3        platform/prefs
find_package(ICU REQUIRED COMPONENTS uc i18n)      # ICU::uc ICU::i18n      platform/format
find_package(spdlog REQUIRED)                      # spdlog::spdlog         platform/core (Log.cpp)

# Physics: Bullet's FindBullet module gives variables, not a target.
find_package(Bullet REQUIRED)                      # BULLET_INCLUDE_DIRS BULLET_LIBRARIES
add_library(boleia_bullet INTERFACE)
target_include_directories(boleia_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(boleia_bullet INTERFACE ${BULLET_LIBRARIES})

# Window, input, audio and text on SDL2; OpenGL through libepoxy.
find_package(SDL2 REQUIRED CONFIG)                 # SDL2::SDL2 (headers in SDL2/, <SDL.h> works too)
find_package(SDL2_ttf REQUIRED CONFIG)             # SDL2_ttf::SDL2_ttf
find_package(OpenGL REQUIRED)                      # OpenGL::GL
find_path(EPOXY_INCLUDE_DIR epoxy/gl.h REQUIRED)   # Debian ships epoxy.pc only, no CMake file
find_library(EPOXY_LIBRARY epoxy REQUIRED)
add_library(boleia_epoxy INTERFACE)
target_include_directories(boleia_epoxy SYSTEM INTERFACE ${EPOXY_INCLUDE_DIR})
target_link_libraries(boleia_epoxy INTERFACE ${EPOXY_LIBRARY})

# Image decoding.
find_package(PNG REQUIRED)                         # PNG::PNG
find_package(libjpeg-turbo REQUIRED CONFIG)        # libjpeg-turbo::turbojpeg
pkg_check_modules(ISAL REQUIRED IMPORTED_TARGET libisal)  # PkgConfig::ISAL (igzip: quick PNG writing)

# The interface's icons: SVG files drawn by librsvg on cairo.
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)  # PkgConfig::RSVG  platform/vector
