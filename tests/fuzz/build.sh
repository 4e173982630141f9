#!/usr/bin/env bash
# Builds the fuzz targets (level, wave, bitmap, replay, midi, settings) with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ (outside the normal build and
# ./test); run.sh runs them. Usage: tests/fuzz/build.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWL_TESTS=OFF -DWL_BENCH=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$out" -j2 --target wl_game wl_platform_headless
for target in level wave bitmap replay midi settings; do
    src="$root/tests/fuzz/${target}_fuzz.cpp"
    bin="$out/${target}_fuzz"
    # Relinked only when its source, the shared input code or a library is newer.
    if [[ -x "$bin" && "$bin" -nt "$src" && "$bin" -nt "$root/tests/fuzz/fuzz_inputs.h" &&
          "$bin" -nt "$out/libwl_game.a" && "$bin" -nt "$out/platform/libwl_platform_headless.a" ]]; then
        continue
    fi
    clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -I"$root" "$src" -o "$bin" \
        "$out/libwl_game.a" "$out/platform/libwl_platform_headless.a" \
        $(pkg-config --libs sdl2 SDL2_ttf fluidsynth fontconfig) -lpthread
    echo "built $bin"
done
