#!/usr/bin/env python3
"""Draws the screen saver's three mood pictures: 48 x 48, 24-bit uncompressed BMP files.

Each is a glossy rounded square (green for GOOD, yellow for NORMAL, red for BAD) whose corners keep the
scene's background colour (0, 0, 30), so the picture blends into the scene. Run from this folder:
    python3 make_pictures.py
"""
import math
import struct

SIZE = 48
BACKGROUND = (0, 0, 30)
RADIUS = 10.0
INSET = 2.0
COLOURS = {"good.bmp": (40, 190, 60), "normal.bmp": (235, 200, 30), "bad.bmp": (215, 45, 40)}


def coverage(x, y):
    """Share of the pixel (x, y) inside the rounded square, sampled 4 x 4."""
    inside = 0
    lo, hi = INSET, SIZE - INSET
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            cx = min(max(px, lo + RADIUS), hi - RADIUS)
            cy = min(max(py, lo + RADIUS), hi - RADIUS)
            if lo <= px <= hi and lo <= py <= hi and math.hypot(px - cx, py - cy) <= RADIUS:
                inside += 1
    return inside / 16.0


def mix(a, b, share):
    return tuple(int(round(a[i] * (1 - share) + b[i] * share)) for i in range(3))


def pixel(base, x, y):
    share = coverage(x, y)
    if share == 0:
        return BACKGROUND
    # Darker toward the bottom, a soft white gloss over the upper half.
    fy = (y + 0.5) / SIZE
    body = mix(base, (0, 0, 0), 0.35 * fy)
    gx, gy = (x + 0.5 - SIZE / 2) / 17.0, (y + 0.5 - 15.0) / 10.0
    gloss = max(0.0, 1.0 - (gx * gx + gy * gy))
    body = mix(body, (255, 255, 255), 0.55 * gloss)
    return mix(BACKGROUND, body, share)


def write_bmp(name, base):
    row_bytes = SIZE * 3  # 144, already a multiple of 4
    data = bytearray()
    for y in range(SIZE - 1, -1, -1):  # bottom-up rows
        for x in range(SIZE):
            r, g, b = pixel(base, x, y)
            data += bytes((b, g, r))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    assert len(data) == row_bytes * SIZE
    with open(name, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    for file_name, colour in COLOURS.items():
        write_bmp(file_name, colour)
