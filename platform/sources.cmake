# Which platform sources each build compiles: every service folder's x.cpp, or the variant beside
# it that a build puts in its place (x_win.cpp for Windows, x_web.cpp for the browser). Read by
# platform/CMakeLists.txt and by the browser build (platform/web/web.cmake).

# The service folders of the common code, lowest first (tools/check-layers holds the same order).
set(WL_PLATFORM_SERVICES base files video run sound settings input frame)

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
    foreach(service ${WL_PLATFORM_SERVICES})
        file(GLOB found CONFIGURE_DEPENDS ${dir}/${service}/*.cpp)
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
