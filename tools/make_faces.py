#!/usr/bin/env python3
"""Draws the castaway's eight faces as small PNGs in assets/Sprites/Faces.

The faces are simple shapes (eyes, brows, mouth) on a transparent ground, so that each
mood reads at a glance on a phone screen. Run it again after changing a face; its
output is committed.
"""
import math
import os
import struct
import zlib

SIZE = 64
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Sprites", "Faces")
INK = (40, 28, 22, 255)
BLUSH = (235, 120, 110, 200)
TEAR = (90, 160, 235, 255)


def png(path, pixels):
    """Writes rows of RGBA tuples, the first row at the top, as a PNG file."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, r, color):
        for j in range(SIZE):
            for i in range(SIZE):
                if (i - x) ** 2 + (j - y) ** 2 <= r * r:
                    self.px[j][i] = color

    def line(self, points, width, color):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
            for s in range(steps + 1):
                t = s / steps
                self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, color)

    def arc(self, cx, cy, rx, ry, start, end, width, color):
        pts = [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
               for a in range(start, end + 1, 6)]
        self.line(pts, width, color)


def eyes(c, open_=True, wink=False):
    if open_:
        c.dot(20, 26, 5, INK)
        c.dot(22, 24, 1.5, (255, 255, 255, 255))
    else:
        c.arc(20, 28, 6, 4, 200, 340, 3, INK)
    if wink:
        c.arc(44, 28, 6, 4, 200, 340, 3, INK)
    else:
        c.dot(44, 26, 5, INK)
        c.dot(46, 24, 1.5, (255, 255, 255, 255))


FACES = {
    "Happy01": lambda c: (eyes(c), c.arc(32, 38, 12, 9, 20, 160, 3, INK)),
    "Happy02": lambda c: (eyes(c, open_=False), c.arc(32, 38, 13, 11, 0, 180, 4, INK),
                          c.dot(12, 40, 4, BLUSH), c.dot(52, 40, 4, BLUSH)),
    "Sad01": lambda c: (eyes(c), c.arc(32, 52, 11, 7, 200, 340, 3, INK)),
    "Sad02": lambda c: (eyes(c), c.arc(32, 52, 11, 7, 200, 340, 3, INK), c.dot(17, 36, 3, TEAR)),
    "Sad03": lambda c: (eyes(c), c.line([(12, 16), (26, 20)], 3, INK), c.line([(52, 16), (38, 20)], 3, INK),
                        c.arc(32, 52, 11, 7, 200, 340, 3, INK)),
    "Sad04": lambda c: (eyes(c, open_=False), c.arc(32, 50, 10, 6, 200, 340, 3, INK),
                        c.dot(17, 36, 3, TEAR), c.dot(47, 36, 3, TEAR)),
    "Angly01": lambda c: (eyes(c), c.line([(12, 14), (27, 21)], 4, INK), c.line([(52, 14), (37, 21)], 4, INK),
                          c.line([(22, 46), (42, 46)], 3, INK)),
    "Wink01": lambda c: (eyes(c, wink=True), c.arc(32, 38, 12, 9, 20, 160, 3, INK), c.dot(40, 47, 3, BLUSH)),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in FACES.items():
        c = Canvas()
        draw(c)
        png(os.path.join(OUT, name + ".png"), c.px)


if __name__ == "__main__":
    main()
