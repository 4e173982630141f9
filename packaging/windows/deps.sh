# The recipe of the Windows dependencies, sourced by packaging/windows/build: a CMake toolchain
# for mingw-w64 (POSIX threads) over the cache prefix, and the static builds of SDL2, FreeType
# and SDL2_ttf from Debian's source packages. The cache key hashes this file, so any change
# here rebuilds them; nothing else does.

write_toolchain() {
    cat > "$1" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triple-gcc-posix)
set(CMAKE_CXX_COMPILER $triple-g++-posix)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_AR $(command -v $triple-gcc-ar-posix) CACHE FILEPATH "")
set(CMAKE_RANLIB $(command -v $triple-gcc-ranlib-posix) CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH $prefix /usr/$triple)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} $prefix/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_ARGN --static)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
TOOLCHAIN
}

build_dependencies() {
    local work="$cache/work-$key"
    rm -rf "$work" "$prefix.partial"
    mkdir -p "$work/src" "$prefix.partial"
    local partial="$prefix.partial"
    write_toolchain "$work/toolchain.cmake"
    sed -i "s|$prefix|$partial|g" "$work/toolchain.cmake"
    # apt warns that it downloads as root into a folder its own user cannot see: harmless.
    (cd "$work/src" && for s in "${pinned[@]}"; do
        apt-get source -qq "$s" >"$work/apt-source.log" 2>&1 || { cat "$work/apt-source.log"; exit 1; }
    done)
    local tc=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release
              -DCMAKE_INSTALL_PREFIX="$partial")
    local started=$SECONDS
    echo "Building SDL2 for Windows"
    cmake -S "$work"/src/libsdl2-2* -B "$work/sdl2" "${tc[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
          -DSDL_TEST=OFF >"$work/sdl2.log"
    nice ninja -C "$work/sdl2" -j "$jobs" install >>"$work/sdl2.log"
    echo "Building freetype for Windows"
    cmake -S "$work"/src/freetype-2* -B "$work/freetype" "${tc[@]}" -DBUILD_SHARED_LIBS=OFF \
          -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
          -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON >"$work/freetype.log"
    nice ninja -C "$work/freetype" -j "$jobs" install >>"$work/freetype.log"
    echo "Building SDL2_ttf for Windows"
    cmake -S "$work"/src/libsdl2-ttf-2* -B "$work/sdl2-ttf" "${tc[@]}" -DBUILD_SHARED_LIBS=OFF \
          -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
          -DSDL2TTF_INSTALL=ON >"$work/sdl2-ttf.log"
    nice ninja -C "$work/sdl2-ttf" -j "$jobs" install >>"$work/sdl2-ttf.log"
    # A static SDL2_ttf installs no pkg-config file; this one names freetype for the link.
    cat > "$partial/lib/pkgconfig/SDL2_ttf.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SDL2_ttf
Description: TrueType fonts for SDL2 (static, with freetype)
Version: $(basename "$work"/src/libsdl2-ttf-2* | sed 's/^libsdl2-ttf-//; s/+.*//')
Requires: sdl2
Libs: -L\${libdir} -lSDL2_ttf -lfreetype
Cflags: -I\${includedir}/SDL2
PC
    # The prefix's own files name the final folder, so it can move into place.
    grep -rlI --null "$partial" "$partial" | xargs -0 -r sed -i "s|$partial|$prefix|g"
    # Each library's licence, as Debian's source package states it.
    mkdir -p "$partial/licenses"
    cp "$work"/src/libsdl2-2*/debian/copyright "$partial/licenses/SDL2.txt"
    cp "$work"/src/freetype-2*/debian/copyright "$partial/licenses/freetype.txt"
    cp "$work"/src/libsdl2-ttf-2*/debian/copyright "$partial/licenses/SDL2_ttf.txt"
    cp "$work/src"/*.dsc "$partial/"
    mv "$partial" "$prefix"
    write_toolchain "$prefix/toolchain.cmake"
    rm -rf "$work"
    echo "Windows dependencies built in $((SECONDS - started)) s"
}
