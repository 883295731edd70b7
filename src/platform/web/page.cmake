# The browser build's page: build-web/vendral.html with vendral.js,
# vendral.wasm and vendral.data (the game's data folder), and
# vendral-<version>-web.zip of the four for a web game host.
set(VENDRAL_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

# The data the game reads, as /gfx beside the program; the desktop icons and
# the fonts' licence text are not game data.
set(VENDRAL_WEB_DATA ${CMAKE_BINARY_DIR}/web-data/gfx)
set(VENDRAL_WEB_DATA_COPIES)
foreach(file ${GFX_FILES})
  get_filename_component(name ${file} NAME)
  if(name MATCHES "^(README\\.md|LICENSE-.*)$")
    continue()
  endif()
  add_custom_command(OUTPUT ${VENDRAL_WEB_DATA}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${VENDRAL_WEB_DATA}/${name}
    DEPENDS ${file})
  list(APPEND VENDRAL_WEB_DATA_COPIES ${VENDRAL_WEB_DATA}/${name})
endforeach()
add_custom_target(vendral_web_data DEPENDS ${VENDRAL_WEB_DATA_COPIES})
add_dependencies(vendral vendral_web_data)

# SDL's sound needs these of emscripten's library; CMake would mangle the
# dollar signs on the command line, so they go through a file.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")

set_target_properties(vendral PROPERTIES SUFFIX .html
  LINK_DEPENDS "${VENDRAL_WEB_DIR}/page.html;${VENDRAL_WEB_DIR}/pre.js;${VENDRAL_WEB_DATA_COPIES}")
target_link_options(vendral PRIVATE
  # The game's own GL 1.x calls, over WebGL 1.
  -sLEGACY_GL_EMULATION=1
  # The game's loop waits on its timer; the wait hands the browser its turn.
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  # "Spiel beenden" ends the program; the page then says so.
  -sEXIT_RUNTIME=1
  # The page starts the game on the first click.
  -sEXPORTED_RUNTIME_METHODS=callMain
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  -lidbfs.js
  --pre-js ${VENDRAL_WEB_DIR}/pre.js
  --shell-file ${VENDRAL_WEB_DIR}/page.html
  # This emscripten fails writing minified HTML.
  -sMINIFY_HTML=0
  --preload-file ${VENDRAL_WEB_DATA}@/gfx)

set(VENDRAL_WEB_ZIP vendral-${PROJECT_VERSION}-web.zip)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${VENDRAL_WEB_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${VENDRAL_WEB_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${VENDRAL_WEB_ZIP} --format=zip
          vendral.html vendral.js vendral.wasm vendral.data
  DEPENDS vendral
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
add_custom_target(vendral_web_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${VENDRAL_WEB_ZIP})
