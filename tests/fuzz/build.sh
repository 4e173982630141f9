#!/usr/bin/env bash
# Builds the level-file fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ (outside the normal build and ./test), then prints how
# to run it. Usage: tests/fuzz/build.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWL_TESTS=OFF -DWL_BENCH=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$out" -j2 --target wl_game wl_platform_headless
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" "$root/tests/fuzz/level_fuzz.cpp" -o "$out/level_fuzz" \
    "$out/libwl_game.a" "$out/platform/libwl_platform_headless.a" \
    $(pkg-config --libs sdl2 SDL2_ttf fluidsynth fontconfig) -lpthread
mkdir -p "$out/level_corpus"
echo "built $out/level_fuzz; run e.g.:"
echo "  $out/level_fuzz -max_total_time=600 -max_len=20040 $out/level_corpus"
