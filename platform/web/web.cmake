# The browser build (Emscripten): the same game and platform sources as the desktop build, the
# SDL2 backend on SDL2 and SDL2_ttf cross-built into WL_WEB_PREFIX, and the page's services from
# platform/web. Included by the top-level CMakeLists.txt in place of the desktop targets.
set(WL_WEB_PREFIX "" CACHE PATH "Prefix holding SDL2, SDL2_ttf and freetype built for the browser")
list(PREPEND CMAKE_FIND_ROOT_PATH ${WL_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${WL_WEB_PREFIX})
# Our SDL2 headers must come before the SDL 1 headers Emscripten keeps in its own system folder.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_library(WL_FREETYPE freetype REQUIRED)

# Sizes matter for a first visit: the game is small, so optimise for size.
add_compile_options(-Os -Wno-unused-command-line-argument)

include(${CMAKE_SOURCE_DIR}/platform/sources.cmake)
wl_platform_common_sources(WL_PLATFORM_COMMON)
file(GLOB WL_PLATFORM_SDL CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp)
file(GLOB WL_PLATFORM_WEB CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*.cpp)
wl_game_sources(WL_GAME_SOURCES)

add_library(wl_web_objects OBJECT ${WL_GAME_SOURCES} ${WL_PLATFORM_COMMON} ${WL_PLATFORM_SDL}
    ${WL_PLATFORM_WEB})
target_include_directories(wl_web_objects PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform/web/include)
target_compile_definitions(wl_web_objects PRIVATE WL_INSTALL_DATADIR="/game"
                           WL_VERSION="${PROJECT_VERSION}")
target_link_libraries(wl_web_objects PRIVATE SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static)

set(WL_WEB_LINK
    -Os -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432
    -sTOTAL_STACK=1048576 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
    # SDL's audio needs these two runtime functions (a file: CMake cannot pass '$' through).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/library-funcs.json
    "-sEXPORTED_RUNTIME_METHODS=[FS,ENV,callMain]" "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]")

# The page's program: content and font arrive as one packed file beside it. A factory
# (WhiskerLeap) rather than one global instance, so that the page can start the game anew
# ("Play again") in a fresh instance after it has ended.
add_executable(whiskerleap ${CMAKE_SOURCE_DIR}/shell/main.cpp $<TARGET_OBJECTS:wl_web_objects>)
target_include_directories(whiskerleap PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(whiskerleap PRIVATE SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static
    ${WL_FREETYPE})
target_link_options(whiskerleap PRIVATE ${WL_WEB_LINK} -sENVIRONMENT=web -lidbfs.js
    -sMODULARIZE=1 -sEXPORT_NAME=WhiskerLeap)

# The same program for node, reading the host's files directly: replays are checked with it.
add_executable(whiskerleap_node ${CMAKE_SOURCE_DIR}/shell/main.cpp $<TARGET_OBJECTS:wl_web_objects>)
target_include_directories(whiskerleap_node PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(whiskerleap_node PRIVATE SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static
    ${WL_FREETYPE})
target_link_options(whiskerleap_node PRIVATE ${WL_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1)
