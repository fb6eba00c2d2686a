#!/usr/bin/env python3
"""Draws the icons of the floating things and the UI's small pictures as PNGs, and the
page's app icons.

assets/Sprites/<kind>.png holds one icon per kind of object (Log, Lifesaver, ...), as
the progress panel shows them: each has its own outline and colours so that a player
tells them apart at a glance. assets/Sprites/UI/ holds the plain shapes the UI tints
(disc, ring, check mark, arrow). app/web/icons/ holds the icons a phone shows for the
installed page (the lifesaver afloat on the sea) and app/web/favicon.ico the browser tab's. Shapes are tested per pixel at 4 x 4 samples, so the
edges are smooth. Run it again after changing a picture; its output is committed.
"""
import math
import os
import struct

from make_faces import png

SIZE = 96
SAMPLES = 4
ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "Sprites")
PAGE = os.path.join(os.path.dirname(__file__), "..", "app", "web")


# Shapes: functions of a point (x, y) in 0..1, y down, that say whether it is inside.
def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        dx = max(x0 + r - x, 0.0, x - (x1 - r))
        dy = max(y0 + r - y, 0.0, y - (y1 - r))
        return x0 <= x <= x1 and y0 <= y <= y1 and dx * dx + dy * dy <= r * r
    return inside


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        px, py = ax + vx * t - x, ay + vy * t - y
        return px * px + py * py <= (width / 2) ** 2
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                result = not result
        return result
    return inside


def sector(cx, cy, r0, r1, start, end):
    """Part of a ring between two angles in degrees (0 right, growing clockwise)."""
    def inside(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return r0 * r0 <= d <= r1 * r1 and start <= a < end
    return inside


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def placed(layers, cx, cy, scale):
    """The layers drawn at a scale, their middle moved to (cx, cy)."""
    return [(lambda x, y, s=shape: s((x - cx) / scale + 0.5, (y - cy) / scale + 0.5), c) for shape, c in layers]


def draw(layers, size=SIZE, samples=SAMPLES):
    """Paints (shape, colour) layers in order, the later ones on top."""
    pixels = []
    for j in range(size):
        row = []
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(samples):
                for si in range(samples):
                    x = (i + (si + 0.5) / samples) / size
                    y = (j + (sj + 0.5) / samples) / size
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour:
                        a = colour[3] / 255.0
                        for k in range(3):
                            acc[k] += colour[k] * a
                        acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if alpha <= 0.0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[k] / acc[3])) for k in range(3)) + (int(round(alpha * 255)),))
        pixels.append(row)
    return pixels


OUTLINE = (40, 30, 25, 255)
BARK, BARK_DARK, WOOD_END = (150, 92, 45, 255), (105, 62, 30, 255), (226, 184, 120, 255)
RED, WHITE = (230, 50, 45, 255), (250, 250, 245, 255)
PLANK, PLANK_DARK, ROPE = (214, 165, 95, 255), (170, 120, 60, 255), (240, 225, 170, 255)
GLASS, GLASS_LIGHT, CORK = (70, 180, 110, 235), (170, 235, 190, 255), (180, 130, 80, 255)
CRATE, CRATE_DARK = (222, 170, 80, 255), (150, 100, 40, 255)
DRUM, DRUM_RIB = (40, 100, 200, 255), (230, 200, 40, 255)
RUBBER, RUBBER_LIGHT, HUB = (35, 35, 38, 255), (80, 80, 86, 255), (170, 170, 175, 255)
NUT, NUT_DARK = (120, 72, 38, 255), (60, 36, 20, 255)
SAND, SEA_FOAM, LEAF, LEAF_DARK = (240, 214, 140, 255), (120, 200, 230, 255), (60, 170, 70, 255), (30, 120, 45, 255)
TRUNK = (160, 110, 60, 255)


def palm(cx, top, base, scale=1.0):
    """A palm: a slightly bent trunk and five leaves."""
    layers = [(segment(cx, base, cx + 0.04 * scale, top, 0.09 * scale), TRUNK)]
    for k in range(4):
        y = base - (base - top) * (k + 0.5) / 4
        layers.append((segment(cx - 0.045 * scale, y, cx + 0.07 * scale, y - 0.02, 0.012), BARK_DARK))
    tip = (cx + 0.04 * scale, top)
    for dx, dy in [(-0.3, 0.1), (-0.25, -0.08), (0.0, -0.15), (0.25, -0.08), (0.3, 0.1)]:
        ex, ey = tip[0] + dx * scale, tip[1] + dy * scale
        mx, my = (tip[0] + ex) / 2, (tip[1] + ey) / 2 - 0.05 * scale
        layers.append((segment(tip[0], tip[1], mx, my, 0.11 * scale), LEAF))
        layers.append((segment(mx, my, ex, ey, 0.08 * scale), LEAF_DARK))
    layers.append((disc(tip[0] - 0.03, tip[1] + 0.04, 0.035 * scale), NUT))
    layers.append((disc(tip[0] + 0.04, tip[1] + 0.05, 0.035 * scale), NUT))
    return layers


ICONS = {
    # A log lying across: bark with grooves and a cut end showing its rings.
    "Log": [
        (rounded(0.08, 0.33, 0.82, 0.67, 0.06), OUTLINE),
        (rounded(0.10, 0.35, 0.80, 0.65, 0.05), BARK),
        (rect(0.14, 0.43, 0.66, 0.46), BARK_DARK),
        (rect(0.22, 0.54, 0.72, 0.57), BARK_DARK),
        (ellipse(0.80, 0.50, 0.12, 0.17), OUTLINE),
        (ellipse(0.80, 0.50, 0.10, 0.15), WOOD_END),
        (ring(0.80, 0.50, 0.055, 0.07), BARK_DARK),
        (disc(0.80, 0.50, 0.02), BARK_DARK),
    ],
    # The red and white ring.
    "Lifesaver": [(ring(0.5, 0.5, 0.17, 0.44), OUTLINE)]
    + [(sector(0.5, 0.5, 0.19, 0.42, a, a + 45), RED if (a // 45) % 2 == 0 else WHITE) for a in range(0, 360, 45)],
    # Planks side by side, tied with two ropes.
    "Raft": [(rect(0.10, 0.16, 0.90, 0.84), OUTLINE)]
    + [(rect(0.12 + k * 0.157, 0.18, 0.26 + k * 0.157, 0.82), PLANK if k % 2 == 0 else PLANK_DARK) for k in range(5)]
    + [(rect(0.08, 0.30, 0.92, 0.36), ROPE), (rect(0.08, 0.64, 0.92, 0.70), ROPE)],
    # A green bottle standing up, with its cork.
    "Bottle": [
        (rounded(0.30, 0.38, 0.70, 0.92, 0.10), OUTLINE),
        (rect(0.41, 0.16, 0.59, 0.45), OUTLINE),
        (rounded(0.32, 0.40, 0.68, 0.90, 0.09), GLASS),
        (rect(0.43, 0.18, 0.57, 0.45), GLASS),
        (rect(0.38, 0.52, 0.44, 0.82), GLASS_LIGHT),
        (rect(0.42, 0.07, 0.58, 0.19), OUTLINE),
        (rect(0.44, 0.09, 0.56, 0.18), CORK),
    ],
    # A wooden crate: a frame and a diagonal brace.
    "Box": [
        (rect(0.12, 0.12, 0.88, 0.88), OUTLINE),
        (rect(0.15, 0.15, 0.85, 0.85), CRATE),
        (both(rect(0.15, 0.15, 0.85, 0.85), segment(0.2, 0.8, 0.8, 0.2, 0.12)), CRATE_DARK),
        (rect(0.15, 0.15, 0.85, 0.24), CRATE_DARK),
        (rect(0.15, 0.76, 0.85, 0.85), CRATE_DARK),
        (rect(0.15, 0.15, 0.24, 0.85), CRATE_DARK),
        (rect(0.76, 0.15, 0.85, 0.85), CRATE_DARK),
    ],
    # A blue oil drum with yellow ribs.
    "Oil": [
        (rounded(0.20, 0.08, 0.80, 0.92, 0.08), OUTLINE),
        (rounded(0.23, 0.11, 0.77, 0.89, 0.06), DRUM),
        (rect(0.21, 0.32, 0.79, 0.38), DRUM_RIB),
        (rect(0.21, 0.62, 0.79, 0.68), DRUM_RIB),
        (rect(0.30, 0.14, 0.36, 0.86), (90, 150, 230, 255)),
    ],
    # A black tyre with a grey hub and tread marks.
    "Tire": [(disc(0.5, 0.5, 0.45), RUBBER)]
    + [(sector(0.5, 0.5, 0.38, 0.45, a, a + 12), RUBBER_LIGHT) for a in range(0, 360, 30)]
    + [(disc(0.5, 0.5, 0.22), HUB), (disc(0.5, 0.5, 0.09), RUBBER)],
    # A round brown nut with its three eyes.
    "Coconut": [
        (disc(0.5, 0.54, 0.38), OUTLINE),
        (disc(0.5, 0.54, 0.355), NUT),
        (ellipse(0.40, 0.42, 0.12, 0.07), (150, 95, 55, 255)),
        (disc(0.42, 0.38, 0.045), NUT_DARK),
        (disc(0.58, 0.38, 0.045), NUT_DARK),
        (disc(0.50, 0.50, 0.045), NUT_DARK),
    ],
    # Land seen from afar: a round of blue sea, a sand bank in its surf and a small palm,
    # so that it does not read as the tree's icon.
    "Island": [
        (disc(0.5, 0.5, 0.47), OUTLINE),
        (disc(0.5, 0.5, 0.45), (55, 140, 210, 255)),
        (ellipse(0.5, 0.68, 0.40, 0.15), SEA_FOAM),
        (ellipse(0.5, 0.66, 0.34, 0.11), SAND),
    ]
    + palm(0.47, 0.34, 0.64, 0.55),
    # A palm tree standing on its own.
    "Tree": [(ellipse(0.5, 0.90, 0.22, 0.06), (100, 80, 50, 180))] + palm(0.46, 0.18, 0.90, 1.1),
}

# Plain white shapes; the scene tints them.
SPEAKER = [(rect(0.12, 0.38, 0.3, 0.62), WHITE), (polygon([(0.26, 0.38), (0.5, 0.16), (0.5, 0.84), (0.26, 0.62)]), WHITE)]

UI = {
    "Circle": [(disc(0.5, 0.5, 0.48), WHITE)],
    "Ring": [(ring(0.5, 0.5, 0.36, 0.48), WHITE)],
    "Check": [(segment(0.18, 0.52, 0.42, 0.76, 0.16), WHITE), (segment(0.42, 0.76, 0.84, 0.26, 0.16), WHITE)],
    # Points down at rest: the direction arrow turns it towards its target.
    "Arrow": [(polygon([(0.5, 0.94), (0.12, 0.52), (0.34, 0.52), (0.34, 0.08), (0.66, 0.08), (0.66, 0.52),
                        (0.88, 0.52)]), WHITE)],
    "Rounded": [(rounded(0.02, 0.02, 0.98, 0.98, 0.22), WHITE)],
    # The sound switch: a speaker with its waves, or crossed out.
    "SoundOn": SPEAKER + [(sector(0.5, 0.5, 0.13, 0.2, 315, 360), WHITE), (sector(0.5, 0.5, 0.13, 0.2, 0, 45), WHITE),
                          (sector(0.5, 0.5, 0.28, 0.35, 310, 360), WHITE), (sector(0.5, 0.5, 0.28, 0.35, 0, 50), WHITE)],
    "SoundOff": SPEAKER + [(segment(0.62, 0.36, 0.86, 0.64, 0.08), WHITE), (segment(0.62, 0.64, 0.86, 0.36, 0.08), WHITE)],
}


# The page's colour (the manifest's theme and background): the open sea.
SEA, SEA_LIGHT, FOAM = (33, 117, 184, 255), (70, 155, 220, 255), (205, 235, 245, 255)


def app_icon(maskable):
    """The lifesaver afloat on the sea. A maskable icon is the sea to its edges, its picture
    within the middle circle a phone may cut it to; the other one a rounded square."""
    ground = rect(0.0, 0.0, 1.0, 1.0) if maskable else rounded(0.02, 0.02, 0.98, 0.98, 0.2)
    scale = 0.62 if maskable else 0.8
    # A swell behind the ring and the near wave over its lower part, each with its crest of foam.
    def wave(top, r, colour):
        return [(both(ground, disc(0.5, top + r, r + 0.025)), FOAM), (both(ground, disc(0.5, top + 0.025 + r, r)), colour)]
    return ([(ground, SEA)] + wave(0.5, 0.9, SEA_LIGHT) + placed(ICONS["Lifesaver"], 0.5, 0.5, scale)
            + wave(0.5 + 0.26 * scale, 1.2, SEA_LIGHT))


def favicon(path, pixels):
    """An .ico file holding one PNG, as every browser reads it."""
    png(path, pixels)
    with open(path, "rb") as f:
        data = f.read()
    size = len(pixels)
    header = struct.pack("<HHHBBBBHHII", 0, 1, 1, size, size, 0, 0, 1, 32, len(data), 22)
    with open(path, "wb") as f:
        f.write(header + data)


def main():
    os.makedirs(os.path.join(PAGE, "icons"), exist_ok=True)
    # Fewer samples a pixel at the large sizes, which have pixels enough for smooth edges.
    png(os.path.join(PAGE, "icons", "icon-192.png"), draw(app_icon(False), 192, 3))
    png(os.path.join(PAGE, "icons", "icon-512.png"), draw(app_icon(False), 512, 2))
    png(os.path.join(PAGE, "icons", "icon-maskable-512.png"), draw(app_icon(True), 512, 2))
    favicon(os.path.join(PAGE, "favicon.ico"), draw(app_icon(False), 32))
    os.makedirs(os.path.join(ROOT, "UI"), exist_ok=True)
    for name, layers in ICONS.items():
        png(os.path.join(ROOT, name + ".png"), draw(layers))
    for name, layers in UI.items():
        png(os.path.join(ROOT, "UI", name + ".png"), draw(layers, 64))


if __name__ == "__main__":
    main()
