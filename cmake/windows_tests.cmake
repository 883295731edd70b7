# The unit and render tests built for Windows; scripts/test_windows.sh runs
# them under Wine (the render tests in a real window: SDL's offscreen driver
# does not start on Windows). Tests of what only POSIX systems have
# (tests/unit/**/*_posix_test.cpp) stay out; *_windows_test.cpp come in.
find_package(GTest REQUIRED)
# Its Windows half starts the running test again in a process of its own.
target_link_libraries(vendral_test_support PUBLIC GTest::gtest)
file(GLOB_RECURSE UNIT_TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
list(FILTER UNIT_TEST_SOURCES EXCLUDE REGEX "_posix_test\\.cpp$")
add_executable(unit_tests ${UNIT_TEST_SOURCES})
target_link_libraries(unit_tests PRIVATE vendral_test_support GTest::gtest GTest::gtest_main)
# The data is read from the build tree's copy: Wine sees it as Z:\...
target_compile_definitions(unit_tests PRIVATE VENDRAL_GFX_DIR="${CMAKE_BINARY_DIR}/gfx")
add_dependencies(unit_tests gfx_beside_game)

file(GLOB RENDER_TEST_SOURCES CONFIGURE_DEPENDS tests/render/*.cpp)
add_executable(render_tests ${RENDER_TEST_SOURCES})
target_link_libraries(render_tests PRIVATE vendral_test_support GTest::gtest)
target_compile_definitions(render_tests PRIVATE VENDRAL_GFX_DIR="${CMAKE_BINARY_DIR}/gfx")
add_dependencies(render_tests gfx_beside_game)
