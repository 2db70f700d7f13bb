# Every dependency is a Debian package installed by ./run-tests and ./play (see scripts/packages.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer SDL2_ttf)
pkg_check_modules(IMAGE_CODECS REQUIRED IMPORTED_TARGET libpng libjpeg)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

add_library(hexpop_deps INTERFACE)
target_link_libraries(hexpop_deps INTERFACE PkgConfig::SDL2 PkgConfig::IMAGE_CODECS PkgConfig::SQLITE3 PkgConfig::PUGIXML
                      PkgConfig::ZLIB PkgConfig::ZSTD nlohmann_json::nlohmann_json)
add_library(hexpop::deps ALIAS hexpop_deps)
