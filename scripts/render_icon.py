#!/usr/bin/env python3
"""Renders the application icon as a square PNG with rounded corners (512 x 512 by default).

The drawing is the one of assets/icon/quarvello.ico, whose 48 px image is laid out on this grid:
a blue square, a white ring centred at (23, 24) between the radii 9 and 14, and a tail as thick as
the ring that leaves it towards the upper right at 45 degrees and ends square 20 units from the
centre. Edges are anti-aliased from their signed distances. Only the standard library is used.

    scripts/render_icon.py [size] [output]   (default: 512 assets/quarvello_icon_rounded_512x512.png)
"""
import math
import struct
import sys
import zlib
from pathlib import Path

GRID = 48.0
BLUE = (0x1E, 0x6A, 0xC0)
WHITE = (0xFF, 0xFF, 0xFF)
RING_CENTRE = (23.0, 24.0)
RING_MIDDLE, RING_HALF = 11.5, 2.5  # radius of the ring's middle line, half its thickness
TAIL_END = 20.0
CORNER = 9.0  # the rounded square's corner radius


def box_distance(x, y, half_w, half_h, radius):
    """Signed distance from (x, y), relative to a box's centre, to a box with rounded corners."""
    qx = abs(x) - half_w + radius
    qy = abs(y) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def mark_distance(x, y):
    """Signed distance to the white mark (ring and tail), in grid units."""
    dx, dy = x - RING_CENTRE[0], y - RING_CENTRE[1]
    ring = abs(math.hypot(dx, dy) - RING_MIDDLE) - RING_HALF
    # The tail's own frame: u along the upper-right diagonal, v across it.
    u = (dx - dy) / math.sqrt(2.0)
    v = (dx + dy) / math.sqrt(2.0)
    middle = (RING_MIDDLE + TAIL_END) / 2.0
    tail = box_distance(u - middle, v, (TAIL_END - RING_MIDDLE) / 2.0, RING_HALF, 0.0)
    return min(ring, tail)


def coverage(distance, pixel):
    """The share of a pixel that lies inside a shape whose edge is `distance` grid units away."""
    return min(max(0.5 - distance / pixel, 0.0), 1.0)


def render(size):
    pixel = GRID / size  # grid units per pixel
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        y = (py + 0.5) * pixel
        for px in range(size):
            x = (px + 0.5) * pixel
            square = coverage(box_distance(x - GRID / 2, y - GRID / 2, GRID / 2, GRID / 2, CORNER), pixel)
            mark = coverage(mark_distance(x, y), pixel)
            row += bytes(round(b + (w - b) * mark) for b, w in zip(BLUE, WHITE))
            row.append(round(255 * square))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    body = chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + body


def main():
    size = int(sys.argv[1]) if len(sys.argv) > 1 else 512
    root = Path(__file__).resolve().parent.parent
    output = Path(sys.argv[2]) if len(sys.argv) > 2 else root / "assets/quarvello_icon_rounded_512x512.png"
    output.write_bytes(png(size, render(size)))


if __name__ == "__main__":
    main()
