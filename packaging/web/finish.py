"""Finishes the page in dist/web, called by packaging/web/build once every file is in place:
the app icons (192 and 512 pixels, scaled whole from the game's own icon) and the web app
manifest, the offline worker with the build's version (a hash of every file of the page) and its
file list, gzip and brotli copies beside the large files, and README.txt on serving them.
usage: finish.py PAGE_DIR ICON_PNG"""
import gzip
import hashlib
import json
import pathlib
import struct
import sys
import zlib

import brotli

here = pathlib.Path(__file__).resolve().parent
# Files smaller than this go as they are: a compressed copy would not save a round trip.
kSmallest = 1400


def read_png(path):
    """An 8-bit RGBA PNG, not interlaced (what the content tool writes): width, height, rows."""
    data = pathlib.Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour == 6 and interlace == 0, f"{path}: not 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytes(width * 4)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rows)
    pathlib.Path(path).write_bytes(
        b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def scaled(width, height, rows, size):
    """Nearest pixels: the icon's cells stay square at 192 (x1.5 of 128) and 512 (x4)."""
    out = []
    for y in range(size):
        source = rows[y * height // size]
        out.append(b"".join(source[(x * width // size) * 4:(x * width // size) * 4 + 4]
                            for x in range(size)))
    return out


def main():
    page, icon = pathlib.Path(sys.argv[1]), sys.argv[2]
    width, height, rows = read_png(icon)
    for size in (192, 512):
        write_png(page / f"icon-{size}.png", size, size, scaled(width, height, rows, size))
    manifest = {
        "name": "Whisker Leap",
        "short_name": "Whisker Leap",
        "description": "A cat leaps through four scrolling levels.",
        "start_url": "./index.html",
        "scope": "./",
        "display": "standalone",
        "orientation": "landscape",
        "background_color": "#141418",
        "theme_color": "#141418",
        "icons": [{"src": f"icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png"}
                  for s in (192, 512)],
    }
    (page / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n")
    (page / "README.txt").write_text((here / "README.txt").read_text())

    # Old copies and the worker itself are no files of the page.
    for old in list(page.rglob("*.gz")) + list(page.rglob("*.br")):
        old.unlink()
    files = sorted(p.relative_to(page).as_posix() for p in page.rglob("*")
                   if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (page / name).read_bytes())
    version = digest.hexdigest()[:16]
    worker = (here / "sw.js").read_text()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(files))
    (page / "sw.js").write_text(worker)

    for name in files + ["sw.js"]:
        path = page / name
        data = path.read_bytes()
        if len(data) < kSmallest or path.suffix in (".png",):
            continue
        packed = gzip.compress(data, 9, mtime=0)
        if len(packed) < len(data) * 0.9:
            path.with_name(path.name + ".gz").write_bytes(packed)
            path.with_name(path.name + ".br").write_bytes(brotli.compress(data, quality=11))
    print(f"page version {version}: {len(files)} files")


if __name__ == "__main__":
    main()
