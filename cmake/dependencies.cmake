# Debian's packages; scripts/setup installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(simdjson REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
# Screenshots are written with it directly, at its fastest compression.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# Pictures are inflated with it: a few times faster than zlib on the generated art.
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
# The development server serves HTTP with it; the tests' fake servers too.
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
# Debian builds it as a library; its defines must match the header's use.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The development server's chat-room sockets: standalone Asio, headers alone.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
if(OZU_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(OZU_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
