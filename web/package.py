#!/usr/bin/env python3
"""Packs the page beside the linked game: web/package.py SOURCE_DIR SITE_DIR.

Copies the page's files (and its modules, web/page/*.mjs), stamps the service worker with this
build's version and file list and the page with its modules and the download sizes (for its
progress bar), draws the icons and writes a gzipped copy of every text and
binary file the server may send compressed."""
import gzip
import hashlib
import math
import shutil
import struct
import sys
import zlib
from pathlib import Path

GAME_FILES = ["orbitmerge.js", "orbitmerge.wasm", "orbitmerge.data"]
PAGE_FILES = ["index.html", "sw.js", "manifest.webmanifest", "remote-config.json"]
PAGE_MODULES = "page"  # the page's script, one module a file
COMPRESSED = [".html", ".js", ".mjs", ".wasm", ".data", ".webmanifest", ".json"]

BACKGROUND = (0x12, 0x0B, 0x2E)
CORE = (255, 198, 64)
RING = (200, 190, 255)
BALLS = [((92, 184, 255), 0.0), ((255, 115, 140), 2.2), ((115, 230, 128), 4.2)]


def png(path, size, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * size * 3:(y + 1) * size * 3]) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def icon(path, size, safe):
    """The game's emblem: a golden core in a ring with three balls on it. `safe` shrinks it into
    the middle 80 % that maskable icons keep."""
    scale = size * (0.4 if safe else 0.5)
    c = size / 2
    ring_r = 0.62 * scale
    shapes = [("glow", c, c, 0.55 * scale, CORE), ("disc", c, c, 0.30 * scale, CORE),
              ("ring", c, c, ring_r, RING)]
    for colour, angle in BALLS:
        shapes.append(("disc", c + ring_r * math.cos(angle), c - ring_r * math.sin(angle), 0.15 * scale, colour))
    pixels = bytearray(size * size * 3)
    for y in range(size):
        for x in range(size):
            r, g, b = BACKGROUND
            px, py = x + 0.5, y + 0.5
            for kind, sx, sy, radius, colour in shapes:
                d = math.hypot(px - sx, py - sy)
                if kind == "glow":
                    a = max(0.0, 1 - d / radius) ** 2 * 0.45
                elif kind == "disc":
                    a = min(1.0, max(0.0, radius - d + 0.5))
                else:
                    a = min(1.0, max(0.0, 0.025 * scale - abs(d - radius) + 0.5)) * 0.8
                r, g, b = (r + (colour[0] - r) * a, g + (colour[1] - g) * a, b + (colour[2] - b) * a)
            i = (y * size + x) * 3
            pixels[i:i + 3] = bytes((int(r), int(g), int(b)))
    png(path, size, pixels)


def main():
    source, site = Path(sys.argv[1]), Path(sys.argv[2])
    page_files = PAGE_FILES + sorted(p.relative_to(source).as_posix() for p in (source / PAGE_MODULES).glob("*.mjs"))
    (site / PAGE_MODULES).mkdir(exist_ok=True)
    for stale in (site / PAGE_MODULES).iterdir():
        stale.unlink()
    version = hashlib.sha256()
    for name in GAME_FILES + page_files:
        version.update((site / name if name in GAME_FILES else source / name).read_bytes())
    stamps = {
        "@VERSION@": version.hexdigest()[:16],
        "@WASM_BYTES@": str((site / "orbitmerge.wasm").stat().st_size),
        "@DATA_BYTES@": str((site / "orbitmerge.data").stat().st_size),
    }
    modules = [name for name in page_files if name.startswith(PAGE_MODULES + "/")]
    stamps["@PAGE_MODULES@"] = ", ".join('"%s"' % name for name in modules)
    stamps["@PAGE_PRELOADS@"] = "\n".join('<link rel="modulepreload" href="%s">' % name for name in modules)
    for name in page_files:
        text = (source / name).read_text()
        for key, value in stamps.items():
            text = text.replace(key, value)
        (site / name).write_text(text)
    for name, size, safe in [("icon-192.png", 192, False), ("icon-512.png", 512, False),
                             ("icon-maskable-512.png", 512, True)]:
        if not (site / name).exists() or (site / name).stat().st_mtime < Path(__file__).stat().st_mtime:
            icon(site / name, size, safe)
    for path in list(site.iterdir()) + list((site / PAGE_MODULES).iterdir()):
        if path.suffix in COMPRESSED:
            with path.open("rb") as raw, gzip.GzipFile(path.with_name(path.name + ".gz"), "wb", 9, mtime=0) as out:
                shutil.copyfileobj(raw, out)


if __name__ == "__main__":
    main()
