# The browser build's libraries: the same target names as the native build, made from the folder
# that scripts/web-deps fills (TREADFIRE_WEB_DEPS, with include/, lib/ and system/ for the
# header-only libraries). Emscripten's own library ports are turned off (-sUSE_SDL=0): they would
# download at build time.
if(NOT TREADFIRE_WEB_DEPS OR NOT EXISTS "${TREADFIRE_WEB_DEPS}/.complete")
  message(FATAL_ERROR "TREADFIRE_WEB_DEPS must name a folder made by scripts/web-deps (use scripts/web-build)")
endif()
set(web_include "${TREADFIRE_WEB_DEPS}/include")
set(web_lib "${TREADFIRE_WEB_DEPS}/lib")

add_compile_options(-sUSE_SDL=0)
add_link_options(-sUSE_SDL=0)

function(treadfire_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include};${web_include}/SDL2")
  set(libs "")
  foreach(lib ${ARGN})
    list(APPEND libs "${web_lib}/${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

treadfire_web_library(PkgConfig::SDL2 libSDL2)
treadfire_web_library(PkgConfig::SDL2_TTF libSDL2_ttf libfreetype libz)
treadfire_web_library(PkgConfig::SDL2_IMAGE)
treadfire_web_library(PNG::PNG libpng libz)
treadfire_web_library(box2d::box2d libbox2d)

add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TREADFIRE_WEB_DEPS}/system"
  INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TREADFIRE_WEB_DEPS}/system")

# C++ exceptions as WebAssembly exceptions (every browser of the last years has them), and an
# optimised build.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -O2)

# Standard headers the browser's C++ library lacks (cmake/web-include), found before its own.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
