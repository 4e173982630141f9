#!/usr/bin/env bash
# Builds the fuzz targets (build.sh), makes small seed corpora and runs each target for SECONDS
# (default 900), two at a time, in the order named (by default wave with bitmap, replay with
# level, midi with settings). Findings go to
# build-fuzz/artifacts/<target>/, the grown corpora stay in build-fuzz/corpus/<target>/ for the
# next run, and each run's log is build-fuzz/logs/<target>.log. A finding is kept as a regression
# case by copying it to tests/fuzz/regressions/<target>/ (fuzz_regressions_test runs them).
# Usage: tests/fuzz/run.sh [SECONDS [TARGET...]]   (all six targets when none is named)
set -euo pipefail
seconds="${1:-900}"
shift || true
targets=("$@")
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-fuzz"
"$root/tests/fuzz/build.sh"
# The game's own files (levels, a picture, a sound) as seeds too.
cmake --build "$out" -j2 --target wl_data >/dev/null

seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{wave,bitmap,replay,level,midi,settings} "$out/logs"

# WAVE: what sox writes at the game's rates and widths, formats the loader refuses, a file with
# a comment chunk, one of the game's effects.
for spec in "11025 1 8 unsigned-integer" "22050 2 16 signed-integer" "44100 1 16 signed-integer" \
            "8000 2 8 unsigned-integer" "22050 1 24 signed-integer" "11025 1 32 floating-point" \
            "8000 1 8 u-law"; do
    read -r rate ch bits enc <<<"$spec"
    sox -q -n -r "$rate" -c "$ch" -b "$bits" -e "$enc" "$seeds/wave/${rate}_${ch}_${bits}_$enc.wav" \
        synth 0.01 sine 440 vol 0.5
done
sox -q -n -r 22050 -c 1 -b 16 --comment "a comment chunk" "$seeds/wave/comment.wav" synth 0.005 sine 300
cp "$out/data/08.wav" "$seeds/wave/game08.wav"

# BMP: ImageMagick's variants of a small picture (odd width, so rows are padded): 24 and 32 bits,
# 16-bit bit fields, 8-bit and 4-bit palettes with and without run lengths, 1 bit, old headers,
# top-down rows; and one of the game's pictures.
convert -size 13x7 gradient:red-blue -fill yellow -draw "point 2,3" "$seeds/picture.ppm"
p="$seeds/picture.ppm"
b="$seeds/bitmap"
convert "$p" -type truecolor "BMP3:$b/rgb24_v3.bmp"
convert "$p" -type truecolor "$b/rgb24_v5.bmp"
convert "$p" -alpha on -channel A -evaluate set 50% "$b/argb32.bmp"
convert "$p" -define bmp:subtype=RGB565 "$b/rgb565.bmp"
convert "$p" -define bmp:subtype=RGB555 "$b/rgb555.bmp"
convert "$p" -colors 200 -type palette "BMP3:$b/pal8.bmp"
convert "$p" -colors 200 -type palette -compress RLE "BMP3:$b/pal8_rle.bmp"
convert "$p" -colors 16 -type palette "BMP3:$b/pal4.bmp"
convert "$p" -colors 16 -type palette -compress RLE "BMP3:$b/pal4_rle.bmp"
convert "$p" -monochrome "BMP3:$b/mono.bmp"
convert "$p" -type truecolor "BMP2:$b/rgb24_v2.bmp"
convert "$p" -flip -type truecolor "BMP3:$b/rgb24_topdown.bmp"
# Top-down: the same rows with the height made negative (the field at offset 22).
python3 - "$b/rgb24_topdown.bmp" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
h = struct.unpack_from("<i", data, 22)[0]
struct.pack_into("<i", data, 22, -h)
open(path, "wb").write(data)
PY
cp "$out/data/back.bmp" "$b/game_back.bmp"

# Replay: every key, stick extreme and button; CR LF lines; a recorded replay if there is one.
printf 'whiskerleap-replay 1\n16 S-R--- 0 0 0000000000\n17 -L-U-E -1000 1000 1000000001\n0 ------ 7 -7 0110011001\n60000 SLRUDE 1000 -1000 1111111111\n' \
    >"$seeds/replay/keys.replay"
printf 'whiskerleap-replay 1\r\n16 ------ 0 0 0000000000\r\n17 ----D- 12 -345 0000000010\r\n' \
    >"$seeds/replay/crlf.replay"
cp "$root"/tests/replays/*.replay "$seeds/replay/" 2>/dev/null || true

# Level: the header (slot, level index, draw mode, spare, screen x, screen y, query seed; numbers
# big-endian) in front of each of the game's levels.
i=0
for level in "$out"/data/map*.dat; do
    case $i in
    0) head='\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01' ;;
    1) head='\x01\x01\x01\x00\xff\xff\xfe\x00\x00\x00\x01\x00\x12\x34\x56\x78' ;;
    2) head='\x02\x02\x02\x00\xff\xff\xf0\x00\xff\xff\xfc\x00\x00\x00\x00\x07' ;;
    *) head='\x03\x03\x01\x00\x00\x00\x00\x40\x00\x00\x00\x20\xde\xad\xbe\xef' ;;
    esac
    { printf "$head"; cat "$level"; } >"$seeds/level/$(basename "$level" .dat).level"
    i=$((i + 1))
done

# MIDI: the game's tunes, and a header whose length field leaves no room for a track.
cp "$out"/data/*.mid "$seeds/midi/"
printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0MTrk\x00\x00\x00\x04\x00\xff\x2f\x00' \
    >"$seeds/midi/end-only.mid"
# Settings: the game's own file with every key, and the kept seeds (bad lines of each kind).
cp "$root"/tests/fuzz/regressions/settings/* "$seeds/settings/"

# Words the mutations would take long to guess.
printf '"RIFF"\n"WAVE"\n"fmt "\n"data"\n"LIST"\n"INFO"\n"fact"\n' >"$seeds/wave.dict"
printf '"BM"\n"\\x28\\x00\\x00\\x00"\n"\\x7c\\x00\\x00\\x00"\n"\\x6c\\x00\\x00\\x00"\n"BGRs"\n' \
    >"$seeds/bitmap.dict"
printf '"whiskerleap-replay 1"\n"\\x0d\\x0a"\n"S-R---"\n"SLRUDE"\n"0000000000"\n"1111111111"\n"-1000"\n"60000"\n' \
    >"$seeds/replay.dict"
printf '"MThd"\n"MTrk"\n"\\x00\\x00\\x00\\x06"\n"\\xff\\x2f\\x00"\n"\\xff\\x51\\x03"\n"\\xf0"\n"\\xf7"\n' \
    >"$seeds/midi.dict"

# One run: the grown corpus first (new inputs are written there), the seeds second.
run() {
    local target="$1" max_len="$2" dict=()
    mkdir -p "$out/corpus/$target" "$out/artifacts/$target"
    [[ -f "$seeds/$target.dict" ]] && dict=(-dict="$seeds/$target.dict")
    "$out/${target}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
        -rss_limit_mb=2048 -close_fd_mask=2 -print_final_stats=1 "${dict[@]}" \
        -artifact_prefix="$out/artifacts/$target/" "$out/corpus/$target" "$seeds/$target" \
        >"$out/logs/$target.log" 2>&1 || echo "$target: stopped with a finding (see $out/logs/$target.log)"
}
summary() {
    local target="$1"
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$target.log" | tail -1 |
        awk '{print $2}' || true)
    echo "$target: ${runs:-?} executions in ${seconds} s, corpus $(ls "$out/corpus/$target" | wc -l)" \
        "inputs, findings: $(ls "$out/artifacts/$target" | wc -l)"
}

# Two at a time (each fuzzer runs on one core), in the order given.
((${#targets[@]})) || targets=(wave bitmap replay level midi settings)
declare -A max_len=([wave]=65536 [bitmap]=65536 [replay]=4096 [level]=20020 [midi]=16384
    [settings]=4096)
for target in "${targets[@]}"; do
    [[ -n "${max_len[$target]:-}" ]] || { echo "no fuzz target $target" >&2; exit 2; }
done
for ((i = 0; i < ${#targets[@]}; i += 2)); do
    for target in "${targets[@]:i:2}"; do
        run "$target" "${max_len[$target]}" &
    done
    wait
done
for target in "${targets[@]}"; do summary "$target"; done
ls -l "$out"/artifacts/*/ 2>/dev/null | grep -v '^total' || true
