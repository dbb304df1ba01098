# Toolchain for the web build: Debian's emscripten, with the libraries scripts/web built into
# LUMORA_WEB_PREFIX searched before anything of emscripten's own.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(DEFINED ENV{LUMORA_WEB_PREFIX})
  set(LUMORA_WEB_PREFIX "$ENV{LUMORA_WEB_PREFIX}" CACHE PATH "libraries built for the web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${LUMORA_WEB_PREFIX}")
