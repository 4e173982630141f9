#!/usr/bin/env bash
# The Debian package on a clean Debian 12 root: apt installs dist/whiskerleap_VERSION_amd64.deb
# there, fetching its dependencies from Debian's archive; the installed /usr/games/whiskerleap
# prints its version, plays level 1's replay headless to the committed trace and shows the title
# in a window on this test's Xvfb display; then apt removes it and no file it brought is left.
# The root (mmdebstrap, minbase) and apt's lists and downloads are kept in
# ~/.cache/whiskerleap/debian12, so that only the first run waits for the archive; each run
# installs into a fresh copy of the root.
set -euo pipefail
# Making and entering the root needs root: ./test on a fresh machine runs as root; elsewhere sudo.
if [[ $(id -u) != 0 ]]; then
    sudo -n true 2>/dev/null || { echo "SKIPPED: needs root or sudo without a password"; exit 77; }
    exec sudo --preserve-env bash "$0" "$@"
fi
command -v mmdebstrap >/dev/null || {
    echo "SKIPPED: mmdebstrap is missing (packaging/deb/install-tools installs it)"
    exit 77
}
source "$(dirname "$0")/window_session.sh"
# Mounts in the root are made in a mount namespace of this test's own: they end with it.
if [[ -z "${WL_IN_MOUNT_NS:-}" ]]; then
    export WL_IN_MOUNT_NS=1
    exec unshare --mount --propagation private bash "$0" "$@"
fi

source_root="$(cd "$WL_TEST_SOURCE_DIR/.." && pwd)"
version=$(sed -n 's/^project(WhiskerLeap VERSION \([0-9][0-9.]*\) .*/\1/p' "$source_root/CMakeLists.txt")
deb="${WL_DEB:-$source_root/dist/whiskerleap_${version}_amd64.deb}"
[[ -f "$deb" ]] || fail "no $deb: packaging/deb/build did not make it"
replay="$WL_TEST_SOURCE_DIR/replays/level1.replay"

# The cached root: made once, again only when the recipe below changes.
cache="${WL_CLEAN_ROOT_CACHE:-$HOME/.cache/whiskerleap/debian12}"
sources=("deb http://deb.debian.org/debian bookworm main"
         "deb http://deb.debian.org/debian bookworm-updates main"
         "deb http://deb.debian.org/debian-security bookworm-security main")
recipe="mmdebstrap --variant=minbase bookworm ${sources[*]}"
mkdir -p "$cache/apt-lists/partial" "$cache/apt-archives/partial"
# One run at a time uses the cache (apt's lists and downloads are shared): a second ./test on
# the machine waits here.
exec 9>"$cache.lock"
flock 9
(
    if [[ ! -f "$cache/root/etc/debian_version" || "$(cat "$cache/recipe" 2>/dev/null)" != "$recipe" ]]; then
        echo "Making a Debian 12 root in $cache/root (once)"
        started=$SECONDS
        rm -rf "$cache/root" "$cache/root.tmp"
        mmdebstrap --variant=minbase --mode=root --quiet bookworm "$cache/root.tmp" "${sources[@]}"
        mv "$cache/root.tmp" "$cache/root"
        echo "$recipe" >"$cache/recipe"
        echo "root made in $((SECONDS - started)) s"
    fi
)

work=$(mktemp -d /var/tmp/whiskerleap-clean-root.XXXXXX)
root="$work/root"
# The mounts go first: rm would otherwise reach through them into /dev and the caches. A mount
# that will not go keeps the whole folder, which is said.
cleanup() {
    local m
    for m in tmp/.X11-unix var/cache/apt/archives var/lib/apt/lists dev proc; do
        if mountpoint -q "$root/$m"; then umount -R "$root/$m" || umount -R -l "$root/$m" || true; fi
    done
    if grep -q " $work/" /proc/self/mounts; then
        echo "mounts are left under $work; it is kept" >&2
    else
        rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT
cp -a "$cache/root" "$root"
# What the root needs from this machine: /proc (the game finds its content from its own path),
# /dev, the name server, apt's kept lists and downloads, and the X display's socket.
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount --bind "$cache/apt-lists" "$root/var/lib/apt/lists"
mount --bind "$cache/apt-archives" "$root/var/cache/apt/archives"
mkdir -p "$root/tmp/.X11-unix" "$root/tmp/wl/empty" "$root/root"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
cp "$deb" "$replay" "$root/tmp/wl/"
[[ -n "${XAUTHORITY:-}" ]] && cp "$XAUTHORITY" "$root/tmp/wl/Xauthority"
in_root() { # runs a command in the root with a plain environment
    chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/root \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive SDL_AUDIODRIVER=dummy "$@"
}
# The root is thrown away after the test: dpkg need not wait for each file to reach the disk.
echo 'Dpkg::Options { "--force-unsafe-io"; };' >"$root/etc/apt/apt.conf.d/90whiskerleap-test"

echo "== apt installs the package and what it depends on"
in_root apt-get update -q >"$art/clean-root-apt-update.txt" 2>&1 ||
    { cat "$art/clean-root-apt-update.txt"; fail "apt-get update failed in the root"; }
in_root apt-get install -y "/tmp/wl/$(basename "$deb")" >"$art/clean-root-apt-install.txt" 2>&1 ||
    { cat "$art/clean-root-apt-install.txt"; fail "apt could not install the package"; }
# apt's own summary: the packages it pulled in.
sed -n '/^The following NEW packages will be installed:/,/^[0-9]* upgraded/p' \
    "$art/clean-root-apt-install.txt"
in_root dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' whiskerleap | grep -qx "ii  $version" ||
    fail "whiskerleap $version is not installed"

echo "== the installed game"
out=$(in_root /usr/games/whiskerleap --version)
[[ "$out" == "whiskerleap $version" ]] || fail "--version printed '$out'"
echo "--version: $out"
set +e
in_root sh -c "cd /tmp/wl/empty && exec /usr/games/whiskerleap --headless --replay /tmp/wl/level1.replay --trace" \
    >"$art/clean-root-level1.trace" 2>"$art/clean-root-replay-stderr.txt"
code=$?
set -e
[[ $code == 1 ]] || { cat "$art/clean-root-replay-stderr.txt"; fail "the replay ended with exit code $code"; }
diff "$art/clean-root-level1.trace" "${replay%.replay}.trace" ||
    fail "the installed game's trace of level 1 differs from the committed one"
echo "level1.replay: $(wc -l <"$art/clean-root-level1.trace") trace lines equal to the committed trace"

# The title in a window on this test's display, captured from outside the root.
in_root DISPLAY="$DISPLAY" XAUTHORITY=/tmp/wl/Xauthority /usr/games/whiskerleap --window=1 \
    2>"$art/clean-root-window-stderr.txt" &
pid=$!
wid=$(wait_window "Whisker Leap" 300 $pid) || { cat "$art/clean-root-window-stderr.txt"; fail "no window"; }
sleep 3
import -window "$wid" "$art/clean-root-title.png"
xdotool key Escape
for _ in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
set +e
kill -0 $pid 2>/dev/null && kill -9 $pid
wait $pid
code=$?
set -e
[[ $code == 1 ]] || { cat "$art/clean-root-window-stderr.txt"; fail "Escape gave exit code $code"; }
# The font and the soundfont came with the package's dependencies: nothing to say about either.
if grep -Ei "soundfont|music is off|font" "$art/clean-root-window-stderr.txt"; then
    fail "the installed game misses its font or soundfont"
fi
echo "title captured: $art/clean-root-title.png"

echo "== apt removes it"
in_root dpkg -L whiskerleap >"$work/files.txt"
in_root apt-get remove -y whiskerleap >"$art/clean-root-apt-remove.txt" 2>&1 ||
    { cat "$art/clean-root-apt-remove.txt"; fail "apt could not remove the package"; }
grep -E "^(Removing|The following packages will be REMOVED)" "$art/clean-root-apt-remove.txt" || true
status=$(in_root dpkg-query -W -f='${db:Status-Abbrev}' whiskerleap 2>/dev/null || true)
[[ -z "$status" || "$status" == "un " ]] || fail "dpkg still knows whiskerleap as '$status'"
# Every path it listed is gone, except folders other packages also own (/usr, /usr/share, ...).
left=0
while IFS= read -r path; do
    [[ "$path" == "/." ]] && continue # dpkg's name for the root folder
    [[ -e "$root$path" || -L "$root$path" ]] || continue
    if [[ -d "$root$path" && ! -L "$root$path" ]] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then
        continue
    fi
    echo "left behind: $path" >&2
    left=1
done <"$work/files.txt"
[[ $left == 0 ]] || fail "files of the package are left after apt remove"
echo "all $(wc -l <"$work/files.txt") paths dpkg -L listed are gone (shared folders excepted)"
echo "clean root test passed"
