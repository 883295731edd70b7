# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the -posix
# variant: its threads give the standard library std::mutex and
# std::thread). scripts/windows.sh uses it for the libraries and the game:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x86_64.cmake \
#         -DVENDRAL_WINDOWS_DEPS=PREFIX ...
# where PREFIX holds the cross-built SDL2, SDL2_mixer, libpng and zlib.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VENDRAL_WINDOWS_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VENDRAL_WINDOWS_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VENDRAL_WINDOWS_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VENDRAL_WINDOWS_TRIPLET}-windres)

# try_compile projects read this file again; they need the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VENDRAL_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${VENDRAL_WINDOWS_TRIPLET})
if(VENDRAL_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VENDRAL_WINDOWS_DEPS})
endif()
# Programs are the build machine's; libraries, headers and packages only
# ever Windows ones, never the Linux ones of the same name.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and tools built for Windows run under Wine's 64-bit loader (Debian
# puts no wine64 on PATH).
if(EXISTS /usr/lib/wine/wine64)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
endif()
