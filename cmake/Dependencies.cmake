# Every outside library, found once, wrapped as an imported target where Debian ships none.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)
find_package(GTest)
find_package(benchmark)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# SDL2's flags define _REENTRANT; define it everywhere so one precompiled header set fits every target.
add_compile_definitions(_REENTRANT)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)

add_library(dw_bullet INTERFACE)
target_include_directories(dw_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(dw_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

add_library(dw_recast INTERFACE)
target_include_directories(dw_recast SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(dw_recast INTERFACE Recast Detour DetourCrowd DetourTileCache)

add_library(dw_stb INTERFACE)
target_include_directories(dw_stb SYSTEM INTERFACE /usr/include/stb)
# Debian's libstb holds the stb_image / stb_image_write code: link it, never compile a second copy.
target_link_libraries(dw_stb INTERFACE stb)
