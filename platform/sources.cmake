# Which sources each build compiles, from the layer table (layers.txt): the game library is every
# game folder's sources; the platform's common code is every service folder's x.cpp, or the
# variant beside it that a build puts in its place (x_win.cpp for Windows, x_web.cpp for the
# browser). Read by CMakeLists.txt, platform/CMakeLists.txt and the browser build
# (platform/web/web.cmake).

# Sets `out` to the folders of one kind in the layer table (layers.txt, the one list of source
# folders, which tools/check-layers holds every include to), in its order: top down.
function(wl_layer_folders kind out)
    file(STRINGS ${CMAKE_SOURCE_DIR}/layers.txt rows REGEX "^[a-z]")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/layers.txt)
    set(folders "")
    foreach(row ${rows})
        string(REGEX MATCH "^([^ ]+) +([a-z]+)" found "${row}")
        if(CMAKE_MATCH_2 STREQUAL kind)
            list(APPEND folders ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# The variants, a row each: the common source, then what Windows and the browser compile instead
# ("-": the common one).
set(WL_PLATFORM_VARIANTS
    #  common                   Windows                      browser
    "base/sjis.cpp              base/sjis_win.cpp            -"
    "files/datadir.cpp          files/datadir_win.cpp        -"
    "files/file_identity.cpp    files/file_identity_win.cpp  -"
    "video/fontface.cpp         video/fontface_win.cpp       video/fontface_web.cpp"
    "sound/mci.cpp              sound/mci_win.cpp            -"
)

# Sets `out` to the common sources of the build being configured, variants chosen.
function(wl_platform_common_sources out)
    set(dir ${CMAKE_SOURCE_DIR}/platform)
    set(sources "")
    wl_layer_folders(service services)
    foreach(service ${services})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${service}/*.cpp)
        list(FILTER found EXCLUDE REGEX "_(win|web)\\.cpp$")
        list(APPEND sources ${found})
    endforeach()
    if(EMSCRIPTEN)
        set(column 2)
    elseif(WIN32)
        set(column 1)
    else()
        set(column 0)
    endif()
    foreach(row ${WL_PLATFORM_VARIANTS})
        string(REGEX REPLACE " +" ";" row "${row}")
        list(GET row 0 common)
        list(GET row ${column} chosen)
        if(NOT chosen STREQUAL "-" AND NOT column EQUAL 0)
            list(REMOVE_ITEM sources ${dir}/${common})
            list(APPEND sources ${dir}/${chosen})
        endif()
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Sets `out` to the sources of the game library: every game folder's, the program's entry left out.
function(wl_game_sources out)
    wl_layer_folders(game folders)
    set(sources "")
    foreach(folder ${folders})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX ".*/shell/main\\.cpp$")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
