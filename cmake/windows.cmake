# The Windows build's own part (included by CMakeLists.txt when WIN32):
# vendral.exe is a window program (no console window beside the game), with
# the game's icon and version in its resources, linked statically so that it
# needs no DLLs beside it.
enable_language(RC)
find_program(VENDRAL_ICOTOOL icotool REQUIRED)
set(VENDRAL_ICO ${CMAKE_BINARY_DIR}/dist/windows/vendral.ico)
set(VENDRAL_ICON_SIZES 16 24 32 48 64 128)
set(VENDRAL_ICON_PNGS)
foreach(size ${VENDRAL_ICON_SIZES})
  list(APPEND VENDRAL_ICON_PNGS ${CMAKE_SOURCE_DIR}/gfx/icons/vendral-${size}.png)
endforeach()
# 256 pixels go in as PNG (-r), as Windows keeps its large icons.
add_custom_command(OUTPUT ${VENDRAL_ICO}
  COMMAND ${VENDRAL_ICOTOOL} -c -o ${VENDRAL_ICO} ${VENDRAL_ICON_PNGS}
          -r ${CMAKE_SOURCE_DIR}/gfx/icons/vendral-256.png
  DEPENDS ${VENDRAL_ICON_PNGS} ${CMAKE_SOURCE_DIR}/gfx/icons/vendral-256.png)
set(VENDRAL_MANIFEST ${CMAKE_SOURCE_DIR}/dist/windows/vendral.exe.manifest)
configure_file(dist/windows/vendral.rc.in ${CMAKE_BINARY_DIR}/dist/windows/vendral.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/dist/windows/vendral.rc PROPERTIES
  OBJECT_DEPENDS "${VENDRAL_ICO};${VENDRAL_MANIFEST}")
target_sources(vendral PRIVATE ${CMAKE_BINARY_DIR}/dist/windows/vendral.rc)
set_target_properties(vendral PROPERTIES WIN32_EXECUTABLE ON)

# The game's main() is its own; SDL's WinMain wrapper stays out.
target_compile_definitions(vendral_core PUBLIC SDL_MAIN_HANDLED)
# The player's folder, the wide command line.
target_link_libraries(vendral_core PUBLIC shell32 ole32 uuid)
# The C++ runtime and the threads library inside every program, too.
add_link_options(-static -static-libgcc -static-libstdc++)
target_link_options(vendral PRIVATE -static -static-libgcc -static-libstdc++)
