# The libraries of the browser build: zlib, libpng, SDL2 and SDL2_mixer,
# built for the browser by scripts/web.sh into VENDRAL_WEB_PREFIX, under the
# names the desktop build finds them by. OpenGL is emscripten's own.
set(VENDRAL_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the libraries built for the browser")
if(NOT EXISTS "${VENDRAL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No libraries for the browser in '${VENDRAL_WEB_PREFIX}': build with scripts/web.sh")
endif()

function(vendral_web_library name file include)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${VENDRAL_WEB_PREFIX}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${include}")
endfunction()
vendral_web_library(ZLIB::ZLIB libz.a "${VENDRAL_WEB_PREFIX}/include")
vendral_web_library(PNG::PNG libpng16.a "${VENDRAL_WEB_PREFIX}/include")
target_link_libraries(PNG::PNG INTERFACE ZLIB::ZLIB)
vendral_web_library(SDL2::SDL2 libSDL2.a "${VENDRAL_WEB_PREFIX}/include/SDL2")
vendral_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "${VENDRAL_WEB_PREFIX}/include/SDL2")
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2::SDL2)
add_library(OpenGL::GL INTERFACE IMPORTED)

# Exceptions are caught only when both compiling and linking allow them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What this compiler's C++ library lacks of C++20.
add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/cxx_compat.h)
