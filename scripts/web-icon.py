#!/usr/bin/env python3
"""Draws the page's home-screen icon (a grinning sun on the game's purple) as
a PNG of SIZE x SIZE pixels, with nothing but the standard library.

usage: web-icon.py SIZE OUT.png
"""
import math
import struct
import sys
import zlib

BACKGROUND = (43, 29, 58)
FACE = (246, 190, 74)
INK = (58, 33, 24)
# The rays end at 0.46 of the unscaled drawing; 0.46 x 0.85 < 0.4.
SCALE = 0.85


def pixel(x, y, n):
    """The colour at (x, y) of an n-pixel icon, in units of the icon's size."""
    # The drawing is shrunk so that all of it, rays included, lies within
    # the circle of radius 0.4 a launcher keeps of a maskable icon.
    u, v = ((x + 0.5) / n - 0.5) / SCALE, ((y + 0.5) / n - 0.5) / SCALE
    r = math.hypot(u, v)
    if r > 0.36:
        # rays between 0.38 and 0.46 on every 30 degrees
        angle = (math.degrees(math.atan2(v, u)) + 360) % 30
        return FACE if 0.38 < r < 0.46 and (angle < 6 or angle > 24) else BACKGROUND
    for ex in (-0.12, 0.12):
        if math.hypot(u - ex, v + 0.08) < 0.045:
            return INK
    # the grin: a band of the circle of radius 0.2 round (0, 0.02), below its middle
    d = math.hypot(u, v - 0.02)
    if 0.15 < d < 0.2 and v > 0.06:
        return INK
    return FACE


def png(n):
    rows = b"".join(b"\x00" + bytes(c for x in range(n) for c in pixel(x, y, n)) for y in range(n))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[2], "wb") as f:
        f.write(png(int(sys.argv[1])))


if __name__ == "__main__":
    main()
