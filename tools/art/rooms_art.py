#!/usr/bin/env python3
"""Draws the home's rooms and decorations and writes the room catalogue.

Output (run from anywhere; paths are relative to the repository):
  assets/Textures/Rooms/room_<r>_bg.svg          one background per room (6 x 4.5 world units)
  assets/Textures/Rooms/Room<r>/<slot>_<s>.svg   every skin of every slot, at 100 px per world unit
  assets/HardData/RoomsDecoration.json           rooms, slots (in opening order) and skins with prices

Every slot is one kind of object and its skins are variants of that object (palette, trim and a part or
two), so the black silhouette the home draws for an empty slot already reads as the object it will be.

  python3 tools/art/rooms_art.py            # write everything
  python3 tools/art/rooms_art.py --layout   # print where each slot sits in its room (room-local units)

Also the home's own pieces (lock, sparkle, slot buttons, "new" badge under Textures/Rooms/Home/) and the
home scene template assets/Prefabs/Home/Home.json: rooms stacked upward from room 0, each ROOM_H apart,
every slot placed where its picture sits in the room art.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgpic  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

OUT = "#2b1d14"
WHITE = "#ffffff"


# ---------------------------------------------------------------- colour helpers
def _rgb(h):
    h = h.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(c):
    return "#" + "".join("%02x" % max(0, min(255, int(round(v)))) for v in c)


def dark(h, f=0.25):
    return _hex([v * (1 - f) for v in _rgb(h)])


def light(h, f=0.3):
    return _hex([v + (255 - v) * f for v in _rgb(h)])


# ---------------------------------------------------------------- drawing
Pic = svgpic.Pic


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append("%.1f %.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def heart_path(cx, cy, r):
    return "M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        cx, cy + r * 0.85, cx - r * 1.3, cy + r * 0.05, cx - r * 0.75, cy - r * 1.0, cx, cy - r * 0.35,
        cx + r * 0.75, cy - r * 1.0, cx + r * 1.3, cy + r * 0.05, cx, cy + r * 0.85)


def flame(p, cx, base, h, outer="#ff9a2e", inner="#ffd23f"):
    w = h * 0.42
    p.path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        cx, base, cx - w, base - h * 0.25, cx - w * 0.4, base - h * 0.7, cx, base - h,
        cx + w * 0.4, base - h * 0.7, cx + w, base - h * 0.25, cx, base), outer, sw=p.sw * 0.8)
    p.path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        cx, base - h * 0.08, cx - w * 0.5, base - h * 0.3, cx - w * 0.2, base - h * 0.55, cx, base - h * 0.68,
        cx + w * 0.2, base - h * 0.55, cx + w * 0.5, base - h * 0.3, cx, base - h * 0.08), inner, stroke=None)


def candle(p, cx, top, h, wax="#fff3dc", w=10):
    p.rect(cx - w / 2, top, w, h, wax, rx=2, sw=p.sw * 0.8)
    p.line("M%g %g V%g" % (cx - w / 2 + 3, top + 3, top + h - 3), WHITE, 2, 0.6)
    flame(p, cx, top - 1, 18)


def glow(p, cx, cy, r, color="#ffd23f", opacity=0.35):
    p.add('<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="%g"/>' % (cx, cy, r, color, opacity))
    p.add('<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="%g"/>' % (cx, cy, r * 0.6, color, opacity))


def gem(p, cx, cy, r, color):
    p.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy), color,
           sw=max(2, p.sw * 0.6))
    p.add('<path d="M%g %g L%g %g L%g %g Z" fill="%s" opacity="0.6"/>' % (
        cx, cy - r * 0.7, cx - r * 0.6, cy, cx, cy, WHITE))


# ---------------------------------------------------------------- room 0: the great hall
def rug(v):
    c = [("#d8343a", "#f4c431", "#8f1f24"), ("#2f5fb3", "#e8eef7", "#1d3c78"), ("#4f9a3a", "#f4c431", "#2f6a22")][v]
    p = Pic(300, 60, stroke=3.5)
    base, trim, deep = c
    p.path("M30 6 H270 L296 54 H4 Z", base)                      # the rug seen on the floor
    p.path("M40 13 H260 L280 47 H20 Z", "none", stroke=trim, sw=4)
    p.shade("M150 6 H270 L296 54 H150 Z", deep, 0.25)
    if v == 0:
        for x in (95, 150, 205):
            p.path("M%g 18 L%g 30 L%g 42 L%g 30 Z" % (x, x + 16, x, x - 16), trim, sw=2.5)
    elif v == 1:
        p.line("M40 30 L60 20 L80 40 L100 20 L120 40 L140 20 L160 40 L180 20 L200 40 L220 20 L240 40 L260 30",
               trim, 4)
    else:
        p.ellipse(150, 30, 40, 12, trim, sw=2.5)
        p.ellipse(150, 30, 22, 6, base, sw=2)
        for x in (70, 230):
            p.path("M%g 24 C%g 18 %g 18 %g 30 C%g 42 %g 42 %g 36 Z" % (x - 14, x - 4, x + 8, x + 14, x + 8, x - 4, x - 14),
                   light(base, 0.35), sw=2)
    for x in range(12, 292, 14):                                  # fringe at the front edge
        p.line("M%g 55 V59" % x, trim if v != 1 else "#e8eef7", 3)
    p.shine("M38 10 H180", 3, 0.45)
    return p


def torch(v):
    p = Pic(70, 140)
    if v == 0:    # iron torch in a wall bracket
        p.rect(26, 92, 18, 36, "#5e554c", rx=3)
        p.path("M14 84 H56 L46 100 H24 Z", "#6d6a70")
        p.rect(29, 50, 12, 44, "#7d4f26", rx=3)
        p.path("M22 46 H48 L44 58 H26 Z", "#6d6a70")
        glow(p, 35, 30, 30, "#ff9a2e", 0.22)
        flame(p, 35, 48, 40)
        p.shine("M31 56 V86", 2.5, 0.4)
    elif v == 1:  # brass sconce with a candle
        p.path("M20 128 C20 110 50 110 50 128 Z", "#c98f12")
        p.rect(32, 88, 6, 30, "#c98f12", sw=3)
        p.path("M10 88 C10 100 60 100 60 88 Z", "#f4c431")
        glow(p, 35, 40, 28, "#ffd23f", 0.25)
        candle(p, 35, 52, 36, w=14)
        p.shine("M16 92 H30", 3, 0.6)
    else:         # blue-glass lantern on a hook
        p.path("M35 4 V20", "none", stroke="#433b34", sw=4)
        p.path("M18 20 H52 L46 30 H24 Z", "#433b34")
        glow(p, 35, 64, 32, "#9ff0ff", 0.25)
        p.path("M22 30 H48 L54 98 H16 Z", "#9ff0ff", extra=' fill-opacity="0.9"')
        p.line("M35 30 V98 M19 64 H51", "#433b34", 3)
        flame(p, 35, 80, 24, "#ffd23f", "#ffffff")
        p.path("M12 98 H58 L52 112 H18 Z", "#433b34")
        p.shine("M25 38 L22 88", 3, 0.6)
    return p


def banner(v):
    c = [("#d8343a", "#f4c431"), ("#2f5fb3", "#e8eef7"), ("#4f9a3a", "#f4c431")][v]
    p = Pic(110, 200)
    base, mark = c
    p.path("M14 22 H96 V170 L55 150 L14 170 Z", base)
    p.shade("M55 22 H96 V170 L55 150 Z", dark(base, 0.4), 0.35)
    p.path("M14 38 H96", "none", stroke=mark, sw=4)
    p.path("M14 140 H96", "none", stroke=mark, sw=4)
    if v == 0:    # a crown
        p.path("M32 108 L30 68 L44 84 L55 62 L66 84 L80 68 L78 108 Z", mark, sw=3.5)
        p.circle(55, 60, 4, mark, sw=2.5)
    elif v == 1:  # a star
        p.path(star_path(55, 88, 28, 12), mark, sw=3.5)
    else:         # a tree
        p.rect(50, 96, 10, 30, "#7d4f26", sw=3)
        p.circle(55, 80, 24, mark, sw=3.5)
        p.circle(46, 74, 6, light(mark, 0.5), stroke=None)
    p.rect(4, 12, 102, 12, "#7d4f26", rx=6)                        # the rod
    p.circle(6, 18, 7, "#f4c431", sw=3)
    p.circle(104, 18, 7, "#f4c431", sw=3)
    p.shine("M22 46 V132", 3, 0.35)
    return p


def table(v):
    p = Pic(230, 120)
    wood = ["#b7793f", "#b7793f", "#8a7f73"][v]
    p.rect(24, 56, 16, 60, dark(wood, 0.2), rx=3)                  # legs
    p.rect(190, 56, 16, 60, dark(wood, 0.2), rx=3)
    if v == 1:    # a white cloth over the top
        p.path("M6 48 H224 V62 C200 82 180 66 160 82 C140 66 120 82 100 66 C80 82 60 66 40 82 C26 70 14 74 6 62 Z",
               "#fff3dc")
        p.shade("M115 48 H224 V62 C200 82 180 66 160 82 C140 66 120 82 115 70 Z", "#d9c7a6", 0.6)
    else:
        p.rect(6, 44, 218, 18, wood, rx=4)
        p.shade("M120 46 H222 V60 H120 Z", dark(wood, 0.35), 0.35)
        p.shine("M14 49 H110", 3, 0.5)
    if v == 0:    # a bowl of fruit
        p.path("M80 44 C80 60 150 60 150 44 Z", "#7d4f26")
        p.circle(98, 36, 11, "#e5483b", sw=3)
        p.circle(118, 32, 12, "#f4c431", sw=3)
        p.circle(134, 38, 10, "#8fd14f", sw=3)
    elif v == 1:  # candles
        for x in (60, 115, 170):
            p.rect(x - 12, 40, 24, 8, "#f4c431", rx=3, sw=3)
            candle(p, x, 14, 26, w=10)
    else:         # gold goblets on a stone slab
        p.line("M30 52 H60 M140 52 H200", "#6f6a66", 3, 0.8)
        for x in (75, 155):
            p.path("M%g 14 H%g C%g 34 %g 38 %g 38 V40 H%g V44 H%g V40 H%g V38 C%g 38 %g 34 %g 14 Z" % (
                x - 14, x + 14, x + 14, x + 6, x + 3, x + 10, x - 10, x - 3, x - 6, x - 14, x - 14), "#f4c431",
                sw=3)
            p.shine("M%g 18 V30" % (x - 8), 2.5, 0.6)
        gem(p, 115, 32, 10, "#e5483b")
    return p


def throne(v):
    p = Pic(130, 200)
    frame = ["#b7793f", "#c98f12", "#f4c431"][v]
    cushion = ["#b7793f", "#d8343a", "#2f5fb3"][v]
    if v == 0:    # a plain high-backed chair
        p.rect(26, 30, 78, 98, frame, rx=6)
        p.rect(38, 42, 54, 74, dark(frame, 0.15), rx=4, sw=3)
        p.line("M52 46 V112 M65 46 V112 M78 46 V112", dark(frame, 0.35), 4)
    else:         # a throne with a pointed, padded back
        p.path("M20 130 V40 L40 16 L65 30 L90 16 L110 40 V130 Z", frame)
        p.path("M34 124 V48 L46 34 L65 44 L84 34 L96 48 V124 Z", cushion, sw=3.5)
        p.shade("M65 44 L84 34 L96 48 V124 H65 Z", dark(cushion, 0.4), 0.3)
        for y in (66, 96):
            p.circle(52, y, 3.5, frame, sw=2)
            p.circle(78, y, 3.5, frame, sw=2)
        if v == 2:
            gem(p, 65, 22, 10, "#e5483b")
            p.circle(40, 16, 5, "#9ff0ff", sw=2.5)
            p.circle(90, 16, 5, "#9ff0ff", sw=2.5)
    p.rect(14, 126, 102, 22, cushion if v else frame, rx=8)      # seat
    p.shine("M22 132 H70", 3, 0.5)
    p.rect(20, 146, 14, 48, dark(frame, 0.15), rx=3)               # legs
    p.rect(96, 146, 14, 48, dark(frame, 0.15), rx=3)
    p.rect(8, 112, 16, 40, frame, rx=5)                            # arms
    p.rect(106, 112, 16, 40, frame, rx=5)
    return p


def window(v):
    p = Pic(130, 180)
    stone = "#8a7f73"
    p.path("M12 170 V70 C12 -4 118 -4 118 70 V170 Z", stone)
    glass = ["#9fd8ff", "#2a2233", "#2a2233"][v]
    p.path("M26 158 V72 C26 12 104 12 104 72 V158 Z", glass, sw=3.5)
    if v == 0:    # clear panes and a cloud
        p.ellipse(80, 60, 16, 9, WHITE, stroke=None)
        p.ellipse(68, 64, 12, 7, WHITE, stroke=None)
        p.line("M65 20 V158 M26 90 H104", "#5e554c", 5)
        p.shine("M36 70 C38 44 50 30 58 26", 4, 0.7)
    elif v == 1:  # stained glass
        for (d, col) in (("M26 158 V90 H65 V158 Z", "#d8343a"), ("M65 158 V90 H104 V158 Z", "#3fa9f5"),
                         ("M26 90 V72 C26 30 50 16 65 14 V90 Z", "#f4c431"),
                         ("M65 14 C80 16 104 30 104 72 V90 H65 Z", "#8fd14f")):
            p.path(d, col, stroke=None)
        p.circle(65, 90, 18, "#ff8fc0", sw=3.5)
        p.line("M65 14 V72 M65 108 V158 M26 90 H47 M83 90 H104 M26 124 H104", OUT, 3.5)
        p.path("M26 158 V72 C26 12 104 12 104 72 V158 Z", "none", sw=3.5)
    else:         # night sky with the moon, and red curtains
        p.circle(78, 56, 14, "#fff3dc", sw=3)
        p.circle(84, 52, 11, "#2a2233", stroke=None)
        for (x, y) in ((44, 50), (58, 100), (90, 112), (48, 130)):
            p.circle(x, y, 2.5, "#f4c431", stroke=None)
        p.path("M4 14 H50 C40 60 44 110 30 176 H4 Z", "#d8343a")
        p.path("M126 14 H80 C90 60 86 110 100 176 H126 Z", "#d8343a")
        p.shade("M4 14 H20 C16 60 16 120 12 176 H4 Z", "#8f1f24", 0.5)
        p.rect(0, 6, 130, 12, "#7d4f26", rx=6)
    p.rect(6, 160, 118, 16, "#6f6a66", rx=4)                       # sill
    return p


def pot(p, cx, top, w, h, color, rim=None):
    p.path("M%g %g H%g L%g %g H%g Z" % (cx - w / 2, top, cx + w / 2, cx + w * 0.36, top + h, cx - w * 0.36), color)
    p.rect(cx - w / 2 - 4, top - 8, w + 8, 14, rim or dark(color, 0.15), rx=4)
    p.shade("M%g %g H%g L%g %g H%g Z" % (cx + 4, top + 6, cx + w / 2 - 2, cx + w * 0.36, top + h, cx + 4),
            dark(color, 0.4), 0.35)


def plant(v):
    p = Pic(100, 150)
    if v == 0:    # fern in a clay pot
        for a in (-60, -35, -10, 15, 40, 65):
            rad = math.radians(a - 90)
            x2, y2 = 50 + 48 * math.cos(rad), 98 + 70 * math.sin(rad)
            p.path("M50 98 Q%g %g %g %g Q%g %g 50 98 Z" % (50 + 30 * math.cos(rad - 0.4), 98 + 44 * math.sin(rad - 0.4),
                                                          x2, y2, 50 + 30 * math.cos(rad + 0.4), 98 + 44 * math.sin(rad + 0.4)),
                   "#4f9a3a", sw=3)
        pot(p, 50, 104, 56, 40, "#c9643a")
    elif v == 1:  # roses in a blue pot
        p.line("M50 100 V40 M50 80 L30 52 M50 76 L72 48", "#2f6a22", 5)
        for (x, y) in ((50, 36), (28, 50), (74, 46)):
            p.circle(x, y, 13, "#e5483b", sw=3)
            p.path("M%g %g C%g %g %g %g %g %g" % (x - 6, y, x - 4, y - 8, x + 6, y - 6, x + 4, y + 2), "none",
                   stroke="#8f1f24", sw=2.5)
        p.ellipse(36, 76, 10, 5, "#4f9a3a", sw=2.5)
        p.ellipse(64, 70, 10, 5, "#4f9a3a", sw=2.5)
        pot(p, 50, 104, 56, 40, "#3f74c9")
    else:         # a little orange tree in a golden tub
        p.rect(45, 60, 10, 46, "#7d4f26", rx=3)
        p.circle(50, 46, 36, "#4f9a3a")
        p.shade("M50 10 A36 36 0 0 1 50 82 Z", "#2f6a22", 0.35)
        for (x, y) in ((36, 36), (62, 30), (58, 58), (34, 60), (50, 44)):
            p.circle(x, y, 7, "#ff9a2e", sw=2.5)
        p.shine("M30 26 C36 18 44 15 50 14", 3.5, 0.5)
        pot(p, 50, 108, 60, 36, "#f4c431", rim="#c98f12")
    return p


def trophy_shield(v):
    p = Pic(140, 170)
    metal = ["#9aa3ad", "#d9dde3", "#f4c431"][v]
    # crossed swords behind the shield
    for flip in (1, -1):
        x1, x2 = 70 - flip * 60, 70 + flip * 60
        p.path("M%g 20 L%g 150" % (x1, x2), "none", stroke=OUT, sw=14)
        p.path("M%g 20 L%g 150" % (x1, x2), "none", stroke=metal, sw=7)
        p.circle(x2, 152, 7, "#c98f12" if v else "#7d4f26", sw=3)
        p.path("M%g %g L%g %g" % (x2 - flip * 8 - 12, 128, x2 - flip * 8 + 12, 136), "none", stroke=OUT, sw=9)
    face = ["#b7793f", "#d8343a", "#2f5fb3"][v]
    p.path("M30 34 H110 V84 C110 120 90 140 70 152 C50 140 30 120 30 84 Z", face)
    p.path("M30 34 H110 V84 C110 120 90 140 70 152 C50 140 30 120 30 84 Z", "none", stroke=metal, sw=5)
    p.shade("M70 36 H108 V84 C108 118 90 138 70 150 Z", dark(face, 0.45), 0.3)
    if v == 0:
        p.line("M70 40 V146 M34 80 H106", "#7d4f26", 6)
        p.circle(70, 80, 10, "#9aa3ad", sw=3)
    elif v == 1:
        p.path(star_path(70, 86, 26, 11), "#f4c431", sw=3)
    else:
        p.path("M48 106 L46 70 L58 82 L70 60 L82 82 L94 70 L92 106 Z", "#f4c431", sw=3)
        gem(p, 70, 120, 8, "#e5483b")
    p.shine("M40 44 V86", 3.5, 0.45)
    return p


# ---------------------------------------------------------------- room 1: the library
BOOKS = ["#d8343a", "#3f74c9", "#4f9a3a", "#f4c431", "#7a4fc4", "#ff9a2e", "#ff8fc0"]


def books(p, x0, x1, base_y, seed):
    x = x0
    i = seed
    while x < x1 - 8:
        w = 9 + (i * 7) % 7
        h = 30 + (i * 13) % 12
        if x + w > x1:
            break
        p.rect(x, base_y - h, w, h, BOOKS[i % len(BOOKS)], rx=1.5, sw=2.5)
        p.line("M%g %g H%g" % (x + 2, base_y - h + 7, x + w - 2), WHITE, 2, 0.5)
        x += w + 1
        i += 1


def bookshelf(v):
    p = Pic(170, 240)
    wood = ["#b7793f", "#3f8f8a", "#5a3a22"][v]
    p.rect(8, 20, 154, 214, wood, rx=4)
    p.rect(20, 32, 130, 190, dark(wood, 0.35), sw=3)
    for i, y in enumerate((90, 152, 214)):
        books(p, 24, 146, y, i * 3 + v)
        p.rect(16, y, 138, 10, wood, sw=3)
    if v == 1:
        p.circle(122, 58, 14, "#8fd14f", sw=3)                     # a little plant on top shelf end
        p.rect(112, 64, 20, 22, "#c9643a", sw=3)
    if v == 2:
        p.path("M8 22 L30 4 H140 L162 22 Z", "#f4c431")
        gem(p, 85, 12, 7, "#e5483b")
        p.line("M14 30 V226 M156 30 V226", "#f4c431", 3)
    else:
        p.rect(2, 12, 166, 14, dark(wood, 0.1), rx=4)
    p.shine("M14 34 V220", 3, 0.35)
    return p


def desk(v):
    p = Pic(180, 130)
    wood = ["#b7793f", "#a83a30", "#5a3a22"][v]
    trim = ["#7d4f26", "#f4c431", "#f4c431"][v]
    p.rect(12, 60, 22, 66, wood, rx=3)
    p.rect(112, 60, 56, 66, wood, rx=3)
    for y in (70, 96):
        p.rect(118, y, 44, 20, dark(wood, 0.15), rx=2, sw=3)
        p.circle(140, y + 10, 3.5, trim, sw=2)
    p.rect(4, 48, 172, 16, wood, rx=4)
    p.shine("M12 53 H120", 3, 0.5)
    # on the desk: a book, an ink pot with a quill, and a candle or a scroll
    p.path("M30 48 L36 34 H72 L78 48 Z", "#fff3dc", sw=3)
    p.line("M54 36 V47", "#7d4f26", 2.5)
    p.rect(92, 34, 16, 14, "#3a2413", rx=3, sw=3)
    p.path("M100 36 C110 20 124 10 134 6 C126 16 114 28 102 38 Z", WHITE, sw=2.5)
    if v == 0:
        candle(p, 150, 26, 22, w=10)
    elif v == 1:
        p.rect(138, 36, 30, 12, "#fff3dc", rx=6, sw=3)
        p.circle(138, 42, 6, "#e5d2ac", sw=2.5)
    else:
        p.ellipse(152, 40, 14, 8, "#f4c431", sw=3)
        gem(p, 152, 34, 7, "#9ff0ff")
    return p


def globe(v):
    p = Pic(100, 160)
    stand = ["#b7793f", "#c98f12", "#f4c431"][v]
    sea, land = [("#3fa9f5", "#8fd14f"), ("#e5d2ac", "#b7793f"), ("#2a2233", "#f4c431")][v]
    p.path("M22 150 H78 L66 136 H34 Z", stand)
    p.rect(46, 100, 8, 40, stand, sw=3)
    p.path("M14 56 A38 38 0 0 0 86 84", "none", stroke=OUT, sw=10)
    p.path("M14 56 A38 38 0 0 0 86 84", "none", stroke=stand, sw=5)
    p.circle(50, 58, 34, sea)
    if v == 2:
        for (x, y, r) in ((38, 44, 5), (60, 38, 4), (64, 66, 6), (40, 72, 3.5), (52, 56, 3)):
            p.path(star_path(x, y, r, r * 0.45), land, stroke=None)
    else:
        p.path("M30 40 C40 30 56 36 52 48 C48 58 36 54 34 64 C28 58 24 48 30 40 Z", land, sw=2.5)
        p.path("M60 62 C70 58 78 66 72 76 C66 84 56 80 58 72 Z", land, sw=2.5)
    p.line("M16 58 H84", dark(sea, 0.3), 2, 0.6)
    p.shine("M32 34 C38 28 46 26 52 26", 4, 0.6)
    p.circle(50, 20, 5, stand, sw=2.5)
    return p


def candelabra(v):
    p = Pic(90, 190)
    metal = ["#6d6a70", "#c98f12", "#d9dde3"][v]
    p.path("M22 184 H68 L58 168 H32 Z", metal)
    p.rect(41, 70, 8, 100, metal, sw=3)
    p.path("M14 70 C14 92 76 92 76 70", "none", stroke=OUT, sw=10)
    p.path("M14 70 C14 92 76 92 76 70", "none", stroke=metal, sw=5)
    for x in (14, 45, 76):
        p.rect(x - 9, 62, 18, 8, metal, rx=2, sw=3)
    if v == 2:
        for x in (24, 66):
            p.path("M%g 90 L%g 104 L%g 90 L%g 80 Z" % (x, x + 5, x + 10, x + 5), "#9ff0ff", sw=2.5)
    for x, h in ((14, 26), (45, 34), (76, 26)):
        candle(p, x, 62 - h, h, w=10)
    p.shine("M43 96 V160", 2.5, 0.5)
    return p


def painting(v):
    p = Pic(150, 120)
    frame = ["#b7793f", "#f4c431", "#c98f12"][v]
    p.rect(4, 4, 142, 112, frame, rx=4)
    p.rect(16, 16, 118, 88, "#9fd8ff" if v != 2 else "#2a2233", sw=3)
    if v == 0:    # hills and the sun
        p.circle(104, 40, 12, "#f4c431", sw=2.5)
        p.path("M16 104 V78 C40 56 60 62 80 78 C100 64 120 62 134 72 V104 Z", "#8fd14f", sw=3)
        p.path("M16 104 V90 C50 80 90 94 134 86 V104 Z", "#4f9a3a", sw=3)
    elif v == 1:  # a boat at sea
        p.path("M16 104 V74 C40 70 60 78 80 72 C100 66 120 74 134 70 V104 Z", "#1b6fc2", sw=3)
        p.path("M52 74 H100 L92 86 H60 Z", "#b7793f", sw=3)
        p.path("M76 72 V34 L100 66 Z", WHITE, sw=3)
        p.line("M30 88 H44 M100 94 H116", WHITE, 2.5, 0.7)
    else:         # the tower at night
        p.circle(110, 34, 9, "#fff3dc", sw=2.5)
        p.rect(56, 40, 36, 64, "#8a7f73", sw=3)
        p.path("M52 40 V30 H60 V36 H68 V30 H80 V36 H88 V30 H96 V40 Z", "#8a7f73", sw=3)
        p.rect(68, 56, 12, 16, "#f4c431", rx=5, sw=2.5)
        p.path("M16 104 V96 C50 90 100 98 134 92 V104 Z", "#2f6a22", sw=3)
        for (x, y) in ((30, 30), (40, 56), (122, 60)):
            p.circle(x, y, 2, "#f4c431", stroke=None)
    if v >= 1:    # fancy corners
        for (x, y) in ((10, 10), (140, 10), (10, 110), (140, 110)):
            p.circle(x, y, 6, light(frame, 0.3), sw=2.5)
    p.shine("M12 10 H80", 3, 0.5)
    return p


def armchair(v):
    p = Pic(140, 140)
    cloth = ["#4f9a3a", "#d8343a", "#2f5fb3"][v]
    wood = ["#7d4f26", "#7d4f26", "#f4c431"][v]
    p.rect(22, 112, 12, 24, wood, rx=3)
    p.rect(106, 112, 12, 24, wood, rx=3)
    p.path("M26 90 V36 C26 10 114 10 114 36 V90 Z", cloth)       # back
    p.shade("M70 14 C100 16 114 24 114 36 V90 H70 Z", dark(cloth, 0.4), 0.3)
    if v == 2:
        for (x, y) in ((50, 40), (70, 34), (90, 40), (60, 62), (80, 62)):
            p.circle(x, y, 3.5, "#f4c431", sw=2)
    elif v == 1:
        p.line("M52 24 V86 M70 18 V86 M88 24 V86", dark(cloth, 0.3), 3.5)
    p.rect(20, 84, 100, 30, light(cloth, 0.15), rx=10)            # seat cushion
    p.rect(4, 64, 28, 52, cloth, rx=12)                            # arms
    p.rect(108, 64, 28, 52, cloth, rx=12)
    p.shine("M32 28 C40 20 56 18 66 18", 4, 0.45)
    return p


def clock(v):
    p = Pic(80, 230)
    wood = ["#b7793f", "#5a3a22", "#fff3dc"][v]
    trim = ["#7d4f26", "#c98f12", "#f4c431"][v]
    p.rect(12, 60, 56, 162, wood, rx=4)
    p.path("M6 62 C6 8 74 8 74 62 Z", wood)
    p.circle(40, 44, 24, "#fff3dc" if v != 2 else "#ffffff", sw=3.5)
    for a in range(0, 360, 30):
        r = math.radians(a)
        p.line("M%g %g L%g %g" % (40 + 18 * math.cos(r), 44 + 18 * math.sin(r), 40 + 21 * math.cos(r),
                                  44 + 21 * math.sin(r)), OUT, 2)
    p.line("M40 44 L40 29 M40 44 L51 49", OUT, 3)
    p.rect(24, 86, 32, 100, dark(wood, 0.3), rx=14, sw=3)         # pendulum window
    p.line("M40 90 V160", trim, 3)
    p.circle(40, 164, 10, trim, sw=3)
    p.rect(6, 212, 68, 14, trim, rx=4)
    if v == 2:
        gem(p, 40, 14, 7, "#ff8fc0")
    p.shine("M18 70 V200", 3, 0.4)
    return p


def fireplace(v):
    p = Pic(210, 170)
    stone = ["#8a7f73", "#b5563a", "#ece6dc"][v]
    p.rect(8, 30, 194, 136, stone, rx=4)
    p.path("M46 166 V96 C46 60 164 60 164 96 V166 Z", "#2a2233", sw=4)
    glow(p, 105, 140, 46, "#ff6a1a", 0.25)
    p.rect(66, 148, 78, 12, "#7d4f26", rx=5, sw=3)                # logs
    p.rect(74, 138, 62, 12, "#b7793f", rx=5, sw=3)
    flame(p, 92, 140, 42, "#ff6a1a", "#ffd23f")
    flame(p, 118, 140, 52, "#ff6a1a", "#ffd23f")
    if v == 0:
        p.line("M8 70 H46 M164 70 H202 M8 110 H46 M164 110 H202 M28 30 V70 M184 70 V110", "#5e554c", 3, 0.8)
    elif v == 1:
        for y in (50, 74, 98, 122, 146):
            p.line("M8 %g H46 M164 %g H202" % (y, y), "#7a3420", 3, 0.8)
    else:
        p.line("M22 40 V160 M188 40 V160", "#f4c431", 4)
    p.rect(0, 20, 210, 18, dark(stone, 0.15) if v != 2 else "#f4c431", rx=5)   # mantel
    p.shine("M12 26 H110", 3, 0.5)
    return p


# ---------------------------------------------------------------- room 2: the bedroom
def bed(v):
    p = Pic(250, 160)
    wood = ["#b7793f", "#fff3dc", "#f4c431"][v]
    cover = ["#3f74c9", "#ff8fc0", "#d8343a"][v]
    p.path("M8 150 V40 C8 14 50 14 50 40 V150 Z", wood)          # headboard post
    p.rect(8, 52, 42, 60, dark(wood, 0.12), rx=4, sw=3)
    p.rect(222, 76, 20, 76, wood, rx=4)                             # foot post
    p.rect(44, 86, 190, 30, "#fff3dc")                              # mattress
    p.ellipse(78, 80, 30, 14, WHITE)                                # pillow
    p.path("M100 78 H226 C236 78 238 90 236 120 H96 C92 100 94 84 100 78 Z", cover)   # blanket
    p.shade("M170 80 H226 C236 80 238 90 236 120 H170 Z", dark(cover, 0.4), 0.3)
    if v == 1:
        for (x, y) in ((140, 98), (190, 96)):
            p.path(heart_path(x, y, 9), WHITE, sw=2.5)
    elif v == 2:
        p.line("M100 112 H236", "#f4c431", 4)
        gem(p, 29, 34, 8, "#2f5fb3")
    else:
        p.line("M130 80 V118 M170 80 V118 M206 80 V118", dark(cover, 0.3), 3)
    p.rect(40, 114, 198, 18, wood, rx=4)                            # frame
    p.rect(44, 130, 12, 24, dark(wood, 0.2), rx=3)
    p.rect(220, 130, 12, 24, dark(wood, 0.2), rx=3)
    p.shine("M108 84 H170", 3.5, 0.5)
    return p


def wardrobe(v):
    p = Pic(140, 230)
    wood = ["#b7793f", "#fff3dc", "#5a3a22"][v]
    trim = ["#7d4f26", "#ff8fc0", "#f4c431"][v]
    p.rect(10, 24, 120, 188, wood, rx=5)
    p.path("M4 26 C30 6 110 6 136 26 Z" if v else "M4 26 H136 V14 H4 Z", trim if v else dark(wood, 0.15))
    p.rect(20, 36, 46, 164, dark(wood, 0.08), rx=3, sw=3)
    p.rect(74, 36, 46, 164, dark(wood, 0.08), rx=3, sw=3)
    if v == 1:
        for x in (43, 97):
            p.path(heart_path(x, 80, 11), trim, sw=2.5)
            p.path(heart_path(x, 160, 8), trim, sw=2.5)
    elif v == 2:
        for x in (43, 97):
            p.rect(x - 14, 54, 28, 40, "none", stroke=trim, sw=3)
            p.rect(x - 14, 140, 28, 44, "none", stroke=trim, sw=3)
    p.circle(62, 120, 4, trim, sw=2.5)
    p.circle(78, 120, 4, trim, sw=2.5)
    p.rect(14, 210, 16, 14, dark(wood, 0.25), rx=3)
    p.rect(110, 210, 16, 14, dark(wood, 0.25), rx=3)
    p.shine("M26 44 V190", 3, 0.4)
    return p


def mirror(v):
    p = Pic(100, 170)
    frame = ["#b7793f", "#f4c431", "#d9dde3"][v]
    p.path("M24 164 L40 120 H60 L76 164", "none", stroke=OUT, sw=11)
    p.path("M24 164 L40 120 H60 L76 164", "none", stroke=frame, sw=6)
    p.ellipse(50, 66, 40, 58, frame)
    p.ellipse(50, 66, 30, 47, "#bfe7f5", sw=3)
    p.shade("M50 19 A30 47 0 0 1 50 113 Z", "#8cc6dd", 0.6)
    p.line("M34 46 L46 34 M34 64 L58 40", WHITE, 4, 0.8)
    if v == 1:
        for a in range(0, 360, 45):
            r = math.radians(a)
            p.circle(50 + 40 * math.cos(r), 66 + 58 * math.sin(r), 4.5, "#c98f12", sw=2)
    elif v == 2:
        gem(p, 50, 10, 9, "#ff8fc0")
    return p


def chest(v):
    p = Pic(120, 96)
    wood = ["#b7793f", "#d8343a", "#f4c431"][v]
    band = ["#6d6a70", "#f4c431", "#c98f12"][v]
    p.rect(8, 42, 104, 48, wood, rx=4)
    p.path("M8 44 V30 C8 6 112 6 112 30 V44 Z", wood)
    p.shade("M60 10 C90 10 112 16 112 30 V88 H60 Z", dark(wood, 0.4), 0.28)
    p.line("M30 12 V90 M90 12 V90", band, 7)
    p.line("M8 44 H112", OUT, 3.5)
    p.rect(50, 36, 20, 24, band, rx=3, sw=3)
    p.circle(60, 46, 3.5, OUT, stroke=None)
    if v == 2:
        gem(p, 30, 66, 7, "#e5483b")
        gem(p, 90, 66, 7, "#2f5fb3")
        p.circle(44, 18, 5, "#fff3dc", stroke=None, extra=' opacity="0.6"')
    p.shine("M16 26 C20 16 32 12 44 11", 3.5, 0.5)
    return p


def chandelier(v):
    p = Pic(160, 130)
    metal = ["#6d6a70", "#f4c431", "#d9dde3"][v]
    p.line("M80 0 V40", OUT, 7)
    p.line("M80 0 V40", metal, 3)
    p.path("M20 70 C30 96 130 96 140 70", "none", stroke=OUT, sw=11)
    p.path("M20 70 C30 96 130 96 140 70", "none", stroke=metal, sw=6)
    p.ellipse(80, 52, 14, 16, metal)
    p.path("M80 68 V88", "none", stroke=OUT, sw=6)
    for x in (20, 50, 80, 110, 140):
        y = 70 if x in (20, 140) else 84 if x in (50, 110) else 90
        if v == 2:
            p.path("M%g %g L%g %g L%g %g Z" % (x - 5, y + 6, x + 5, y + 6, x, y + 24), "#9ff0ff", sw=2.5)
        p.rect(x - 9, y - 6, 18, 8, metal, rx=2, sw=3)
        candle(p, x, y - 28, 22, w=9)
    if v == 2:
        p.circle(80, 110, 7, "#9ff0ff", sw=2.5)
    p.shine("M74 44 V58", 3, 0.6)
    return p


def round_rug(v):
    p = Pic(220, 64, stroke=3.5)
    base, trim = [("#ff8fc0", "#fff3dc"), ("#7a4fc4", "#f4c431"), ("#2f5fb3", "#f4c431")][v]
    p.ellipse(110, 32, 106, 28, base)
    p.ellipse(110, 32, 84, 20, "none", stroke=trim, sw=4)
    p.shade("M110 4 A106 28 0 0 1 110 60 Z", dark(base, 0.35), 0.25)
    if v == 0:
        for x in (70, 110, 150):
            p.circle(x, 32, 6, trim, sw=2.5)
    elif v == 1:
        p.path(star_path(110, 32, 16, 7), trim, sw=2.5)
    else:
        p.ellipse(110, 32, 44, 10, trim, sw=2.5)
        p.ellipse(110, 32, 24, 5, base, sw=2)
    p.shine("M40 20 C70 10 100 8 120 8", 3, 0.4)
    return p


def flowers(v):
    p = Pic(90, 160)
    if v == 0:    # a cactus in a pot
        p.rect(34, 38, 22, 82, "#4f9a3a", rx=11)
        p.path("M34 82 H20 C14 82 12 78 12 72 V56 C12 50 22 50 22 56 V70 H34 Z", "#4f9a3a", sw=3)
        p.path("M56 74 H68 C74 74 76 70 76 64 V50 C76 44 66 44 66 50 V62 H56 Z", "#4f9a3a", sw=3)
        p.line("M40 50 V110 M50 50 V110", "#2f6a22", 2.5, 0.8)
        p.circle(45, 36, 7, "#ff8fc0", sw=2.5)
        pot(p, 45, 124, 52, 32, "#c9643a")
    elif v == 1:  # tulips in a tall vase
        for (x, top, col) in ((30, 30, "#e5483b"), (45, 18, "#f4c431"), (60, 30, "#ff8fc0")):
            p.line("M45 96 L%g %g" % (x, top + 16), "#2f6a22", 4)
            p.path("M%g %g V%g L%g %g L%g %g L%g %g L%g %g V%g C%g %g %g %g %g %g Z" % (
                x - 10, top + 16, top, x - 5, top + 6, x, top - 2, x + 5, top + 6, x + 10, top, top + 16,
                x + 10, top + 24, x - 10, top + 24, x - 10, top + 16), col, sw=2.5)
        p.path("M32 90 C18 112 22 146 34 156 H56 C68 146 72 112 58 90 Z", "#3fa9f5")
        p.shade("M45 90 H58 C72 112 68 146 56 156 H45 Z", "#1b6fc2", 0.45)
        p.shine("M32 112 C30 124 32 136 36 144", 3.5, 0.6)
    else:         # a small palm
        p.path("M42 128 C40 100 44 80 48 58 L54 60 C50 82 48 104 50 128 Z", "#b7793f", sw=3)
        for (dx, dy) in ((-40, 8), (-32, 34), (34, 10), (28, 36), (-18, -30), (18, -30)):
            # a broad frond: a leaf from the crown to its tip, drooping a little
            tx, ty = 51 + dx, 58 + dy
            mx, my = 51 + dx * 0.55, 58 + dy * 0.55 - 10
            n = math.hypot(dx, dy)
            nx, ny = -dy / n * 12, dx / n * 12
            p.path("M51 58 Q%g %g %g %g Q%g %g 51 58 Z" % (mx + nx, my + ny, tx, ty, mx - nx, my - ny),
                   "#4f9a3a", sw=2.5)
            p.line("M51 58 Q%g %g %g %g" % (mx, my, tx, ty), "#2f6a22", 2, 0.7)
        p.circle(51, 58, 5, "#7d4f26", sw=2.5)
        pot(p, 46, 128, 56, 28, "#f4c431", rim="#c98f12")
    return p


def cup(v):
    p = Pic(120, 160)
    metal, deep = [("#c9843c", "#8a5522"), ("#d9dde3", "#9aa3ad"), ("#f4c431", "#c98f12")][v]
    p.rect(22, 132, 76, 22, "#7d4f26", rx=4)                       # plinth
    p.rect(34, 120, 52, 14, deep, rx=3)
    p.rect(53, 96, 14, 26, metal, sw=3)
    p.path("M24 20 H96 C96 70 84 94 60 98 C36 94 24 70 24 20 Z", metal)
    p.shade("M60 20 H96 C96 70 84 94 60 98 Z", deep, 0.45)
    p.path("M24 30 C4 30 4 66 30 70", "none", stroke=OUT, sw=10)
    p.path("M24 30 C4 30 4 66 30 70", "none", stroke=metal, sw=5)
    p.path("M96 30 C116 30 116 66 90 70", "none", stroke=OUT, sw=10)
    p.path("M96 30 C116 30 116 66 90 70", "none", stroke=metal, sw=5)
    p.rect(20, 14, 80, 10, light(metal, 0.2), rx=4, sw=3)
    if v == 0:
        p.circle(60, 54, 10, deep, sw=2.5)
    elif v == 1:
        p.path(star_path(60, 54, 15, 6.5), "#f4c431", sw=2.5)
    else:
        gem(p, 60, 54, 13, "#e5483b")
        p.path(star_path(60, 6, 8, 3.5), "#fff3dc", sw=2)
    p.shine("M34 30 C34 52 40 70 48 80", 4, 0.55)
    return p


# ---------------------------------------------------------------- the catalogue
# Each slot, in opening order: (file stem, name, drawer, skin names, (x, bottom), scale). A room is 6 x 4.5
# world units, room-local with the origin at its centre: the back wall meets the floor at y = -0.85 and the
# front edge is y = -2.25. `bottom` is where the object's lowest point sits; `scale` turns the drawing
# (100 px per unit) into its size in the room, so the pictures' own width and height are their world size.
# The home draws slots front to back by bottom (lower = nearer).
ROOMS = [
    {"name": "Great Hall", "bg": "hall", "slots": [
        ("rug", "Rug", rug, ["Crimson Rug", "Royal Blue Rug", "Meadow Rug"], (0.0, -2.15), 0.9),
        ("torch", "Wall Light", torch, ["Iron Torch", "Brass Sconce", "Glass Lantern"], (-2.55, 0.2), 0.7),
        ("banner", "Banner", banner, ["Crown Banner", "Star Banner", "Oak Banner"], (-1.5, 0.2), 0.75),
        ("table", "Table", table, ["Fruit Table", "Feast Table", "Stone Table"], (1.6, -1.35), 0.7),
        ("throne", "Throne", throne, ["Oak Chair", "Red Throne", "Golden Throne"], (-0.1, -1.15), 0.75),
        ("window", "Window", window, ["Day Window", "Stained Window", "Night Window"], (1.2, 0.05), 0.85),
        ("plant", "Plant", plant, ["Fern", "Rose Pot", "Orange Tree"], (-2.45, -1.5), 0.75),
        ("trophy", "Trophy", trophy_shield, ["Oak Shield", "Star Shield", "Crown Shield"], (2.45, 0.65), 0.6),
    ]},
    {"name": "Library", "bg": "library", "slots": [
        ("bookshelf", "Bookshelf", bookshelf, ["Oak Shelf", "Teal Shelf", "Royal Shelf"], (-2.2, -1.0), 0.8),
        ("desk", "Desk", desk, ["Oak Desk", "Red Desk", "Night Desk"], (1.85, -1.8), 0.75),
        ("globe", "Globe", globe, ["Sea Globe", "Old Map Globe", "Star Globe"], (-1.45, -1.95), 0.7),
        ("candelabra", "Candelabra", candelabra, ["Iron Candelabra", "Brass Candelabra", "Silver Candelabra"],
         (1.25, -1.0), 0.7),
        ("painting", "Painting", painting, ["Hills", "Sea Voyage", "Tower at Night"], (0.0, 0.5), 0.75),
        ("armchair", "Armchair", armchair, ["Green Armchair", "Red Armchair", "Blue Armchair"], (-0.35, -2.05), 0.75),
        ("clock", "Clock", clock, ["Oak Clock", "Walnut Clock", "Ivory Clock"], (2.55, -1.0), 0.8),
        ("fireplace", "Fireplace", fireplace, ["Stone Hearth", "Brick Hearth", "Marble Hearth"], (0.0, -1.0), 0.8),
    ]},
    {"name": "Bedroom", "bg": "bedroom", "slots": [
        ("bed", "Bed", bed, ["Blue Bed", "Pink Bed", "Royal Bed"], (-1.6, -1.45), 0.75),
        ("wardrobe", "Wardrobe", wardrobe, ["Oak Wardrobe", "Pink Wardrobe", "Night Wardrobe"], (2.4, -1.0), 0.75),
        ("mirror", "Mirror", mirror, ["Oak Mirror", "Gold Mirror", "Silver Mirror"], (1.3, -1.0), 0.75),
        ("chest", "Chest", chest, ["Wood Chest", "Red Chest", "Treasure Chest"], (-0.1, -1.6), 0.7),
        ("chandelier", "Chandelier", chandelier, ["Iron Chandelier", "Gold Chandelier", "Crystal Chandelier"],
         (0.0, 1.28), 0.75),
        ("rug", "Round Rug", round_rug, ["Pink Rug", "Star Rug", "Blue Rug"], (0.3, -2.15), 0.9),
        ("flowers", "Flowers", flowers, ["Cactus", "Tulips", "Palm"], (-2.6, -2.1), 0.7),
        ("cup", "Trophy", cup, ["Bronze Cup", "Silver Cup", "Gold Cup"], (-1.6, 0.35), 0.6),
    ]},
]


def slot_centre(pic, slot):
    """Where the slot's picture centre sits in its room (room-local world units)."""
    (x, bottom), scale = slot[4], slot[5]
    return x, bottom + pic.h * scale / 200.0


def prices(room, slot, skin):
    """Coins rise with the frontier and the skin; the dearer skins can also be had for videos."""
    base = 100 + 60 * (8 * room + slot)
    coin = int(round(base * (1.0, 1.6, 2.4)[skin] / 10.0)) * 10
    video = 0
    if skin == 1 and slot % 2 == 1:
        video = 2
    elif skin == 2:
        video = 3 + (room + slot) % 2
    return coin, video


# ---------------------------------------------------------------- backgrounds
def background(kind):
    p = Pic(600, 450, stroke=4)
    floor_y = 310
    if kind == "hall":
        wall, wall_dark, floor, floor_dark = "#8a7f73", "#5e554c", "#b7793f", "#7d4f26"
    elif kind == "library":
        wall, wall_dark, floor, floor_dark = "#5a4a70", "#3b2f45", "#9a6232", "#6a3f1c"
    else:
        wall, wall_dark, floor, floor_dark = "#c77ea2", "#8f4f72", "#b7793f", "#7d4f26"
    p.rect(0, 0, 600, floor_y, wall, stroke=None)
    if kind == "hall":            # stone blocks
        for row, y in enumerate(range(0, floor_y, 44)):
            p.line("M0 %d H600" % y, wall_dark, 3, 0.7)
            off = 0 if row % 2 == 0 else 45
            for x in range(off, 600, 90):
                p.line("M%d %d V%d" % (x, y, min(y + 44, floor_y)), wall_dark, 3, 0.7)
    elif kind == "library":       # wallpaper stripes above wood panels
        for x in range(0, 600, 40):
            p.add('<rect x="%d" y="0" width="16" height="%d" fill="%s" opacity="0.35"/>' % (x, floor_y, wall_dark))
        p.rect(0, 200, 600, floor_y - 200, "#7d4f26", stroke=None)
        for x in range(10, 600, 75):
            p.rect(x, 214, 60, 82, "#8f5a2c", rx=3, stroke="#5e3a1a", sw=3)
        p.rect(0, 194, 600, 12, "#5e3a1a", stroke=None)
    else:                         # wallpaper of little hearts
        for row, y in enumerate(range(30, floor_y - 10, 50)):
            off = 0 if row % 2 == 0 else 40
            for x in range(20 + off, 600, 80):
                p.add('<path d="M%d %d c-8 -8 -16 2 0 12 c16 -10 8 -20 0 -12 Z" fill="%s" opacity="0.45"/>' % (
                    x, y, wall_dark))
        p.rect(0, 250, 600, 6, "#fff3dc", stroke=None, extra=' opacity="0.7"')
    # the floor: boards in perspective
    p.rect(0, floor_y, 600, 450 - floor_y, floor, stroke=None)
    for x in range(-300, 900, 60):
        p.line("M%d %d L%g 450" % (300 + (x - 300) * 0.55, floor_y, x), floor_dark, 3, 0.6)
    p.line("M0 380 H600", floor_dark, 3, 0.5)
    # skirting, shadowed corners and the frame of the room
    p.rect(0, floor_y - 10, 600, 12, wall_dark, stroke=None)
    p.add('<path d="M0 0 H40 V%d L0 %d Z" fill="%s" opacity="0.35"/>' % (floor_y, floor_y + 20, OUT))
    p.add('<path d="M600 0 H560 V%d L600 %d Z" fill="%s" opacity="0.35"/>' % (floor_y, floor_y + 20, OUT))
    p.add('<rect x="0" y="0" width="600" height="18" fill="%s" opacity="0.3"/>' % OUT)
    p.rect(2, 2, 596, 446, "none", rx=6, sw=6)
    return p


# ---------------------------------------------------------------- the home's own pieces
ROOM_W, ROOM_H = 6.0, 4.5


def lock_icon():
    p = Pic(120, 140)
    p.path("M30 62 V44 a30 30 0 0 1 60 0 V62", "none", stroke=OUT, sw=22)
    p.path("M30 62 V44 a30 30 0 0 1 60 0 V62", "none", stroke="#d9dde3", sw=13)
    p.rect(14, 60, 92, 72, "#f4c431", rx=12, sw=4)
    p.shade("M60 60 H94 a12 12 0 0 1 12 12 V120 a12 12 0 0 1 -12 12 H60 Z", "#c98f12", 0.6)
    p.circle(60, 90, 10, OUT, stroke=None)
    p.rect(55, 92, 10, 22, OUT, rx=3, stroke=None)
    p.shine("M26 74 V118", 4, 0.5)
    return p


def sparkle():
    p = Pic(200, 200)
    glow(p, 100, 100, 70, "#fff3dc", 0.35)
    p.path(star_path(100, 100, 90, 18, points=4, rot=0), "#ffd23f", sw=3)
    p.path(star_path(100, 100, 46, 10, points=4, rot=45), "#ffffff", stroke=None)
    for cx, cy, r in ((40, 46, 14), (162, 58, 10), (150, 156, 16), (48, 150, 9)):
        p.path(star_path(cx, cy, r, r * 0.3, points=4, rot=0), "#ffffff", stroke="#ffd23f", sw=2)
    return p


def slot_button(open_):
    p = Pic(80, 80)
    fill = "#4cc24a" if open_ else "#8a7f73"
    p.circle(40, 40, 34, fill, sw=4)
    p.shade("M40 6 a34 34 0 0 1 0 68 Z", dark(fill, 0.35), 0.45)
    p.shine("M20 28 a22 22 0 0 1 14 -12", 4, 0.5)
    return p


def new_badge():
    p = Pic(120, 60)
    p.rect(4, 4, 112, 52, "#e5483b", rx=26, sw=4)
    p.shade("M60 4 H90 a26 26 0 0 1 0 52 H60 Z", "#b8322a", 0.5)
    p.shine("M22 18 H70", 4, 0.45)
    return p


def _obj(name, pos=(0, 0, 0), components=(), children=(), scl=None):
    o = {"name": name, "transform": {"pos": [round(v, 3) for v in pos]}}
    if scl is not None:
        o["transform"]["scl"] = scl
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def _text(text, size, color="#ffffff", order=30):
    return {"type": "TextMesh", "text": text, "fontStyle": "Bold", "characterSize": size, "color": color,
            "outlineWidth": 0.03, "outlineColor": "#3a2413", "sortingLayerName": "Foreground", "sortingOrder": order}


def _sprite(spr, order=0, layer="Default"):
    return {"type": "SpriteRenderer", "sprite": spr, "sortingLayerName": layer, "sortingOrder": order}


LABEL_X = 2.15  # the furthest a slot's lock label's centre goes from the middle of the room


def home_template():
    # Room 1 sits at the origin so that the pan limits, symmetric about it, cover the whole column.
    middle = ROOM_H * (len(ROOMS) - 1) / 2.0
    rooms = []
    for r, room in enumerate(ROOMS):
        slots = []
        for d, slot in enumerate(room["slots"]):
            pic = slot[2](0)
            cx, cy = slot_centre(pic, slot)
            w, h = pic.w * slot[5] / 100.0, pic.h * slot[5] / 100.0
            bottom = cy - h / 2
            # Lower pictures stand in front; rugs lie under everything.
            order = 2 if slot[0] == "rug" else int(round(40 - bottom * 10))
            z = -order / 1000.0
            ref = "@Room%d/Decorations/Slot%d" % (r, d)
            slots.append(_obj("Slot%d" % d, (cx, cy, z), [
                _sprite(room_skin(r, slot[0], 0), order),
                {"type": "BoxCollider2D", "size": [round(w, 3), round(h, 3)]},
                {"type": "DecorationController", "identityDecoration": d,
                 "renderer": ref, "btnBuy": ref + "/Button", "lockEy": ref + "/Button/Lock",
                 "txtBuy": ref + "/Button/Plus", "txtCondition": ref + "/Condition", "newTag": ref + "/New",
                 "par": ref + "/Sparkle",
                 "canBuy": "Textures/Rooms/Home/slot_open", "def": "Textures/Rooms/Home/slot_locked"},
            ], [
                _obj("Button", (0, 0, -0.001), [_sprite("Textures/Rooms/Home/slot_open", 60, "Foreground")], [
                    _obj("Lock", (0, 0.01, -0.001), [_sprite("Textures/Rooms/Home/lock", 61, "Foreground")],
                         scl=[0.3, 0.3, 1]),
                    _obj("Plus", (0, 0.02, -0.001), [_text("+", 0.5, order=62)]),
                ], scl=[0.45, 0.45, 1]),
                # "LEVEL 10" is wider than a slot at the side walls: it keeps inside the view.
                _obj("Condition", (round(max(-LABEL_X, min(LABEL_X, cx)) - cx, 3), -0.32, -0.002),
                     [_text("", 0.2, order=63)]),
                _obj("New", (0, 0.32, -0.002), [_sprite("Textures/Rooms/Home/new", 64, "Foreground")],
                     [_obj("Text", (0, 0, -0.001), [_text("NEW", 0.22, order=65)])], scl=[0.55, 0.55, 1]),
                dict(_obj("Sparkle", (0, 0, -0.003), [_sprite("Textures/Rooms/Home/sparkle", 70, "Effect")]),
                 active=False),
            ]))
        ref = "@Room%d" % r
        rooms.append(_obj("Room%d" % r, (0, ROOM_H * r - middle, 0), [
            {"type": "RoomController", "identity": r, "bg": ref + "/Background", "lockAtLevel": ref + "/LockText",
             "lockIcon": ref + "/Lock",
             "guests": [ref + "/Guests/Guest%d" % g for g in range(3)],
             "pathCanMove": [[[x, y, 0] for x, y in path] for path in GUEST_PATHS[r]]},
        ], [
            _obj("Background", (0, 0, 0.5), [_sprite("Textures/Rooms/room_%d_bg" % r, 0, "Background")]),
            _obj("Decorations", (0, 0, 0), [], slots),
            _obj("Guests", (0, 0, 0), [], guests(r)),
            _obj("Lock", (0, 0.35, -0.01), [_sprite("Textures/Rooms/Home/lock", 80, "Foreground")]),
            _obj("LockText", (0, -0.65, -0.01), [_text("", 0.55, order=81)]),
        ]))
    # The menu's night sky, castle and ground stand under room 0, so the screen below the lowest room
    # (where the home panel's buttons sit) is never empty. Its sky hides behind the rooms.
    ground_h = 11.0
    ground_top = -middle - ROOM_H / 2 + 2.0
    # A child of room 0, so it comes and goes with the rooms.
    room0_y = -middle
    grounds = _obj("Grounds", (0, round(ground_top - ground_h / 2 - room0_y, 3), 0.4), [
        dict(_sprite("Prefabs/UI/HomePanel/background", -10, "Background"), size=[round(ground_h * 1080 / 1920, 3), ground_h]),
    ])
    rooms[0]["children"].insert(0, grounds)
    home = _obj("Home", (0, 0, 0), [
        {"type": "RoomManager", "sizeRoom": [ROOM_W / 2 + 0.1, ROOM_H * len(ROOMS) / 2 + 2.25],
         "scaleLimit": [1, 2.8], "initScale": 1, "wheelStep": 0.1},
    ], rooms)
    return home


# Guests walk the floor between the back wall (y = -0.85) and the front edge (y = -2.25): three paths per
# room, back, middle and front, each drawn at the depth of its lowest point so furniture nearer the front
# stands before it.
GUEST_PATHS = [
    [[(-2.3, -1.05), (-1.0, -1.1), (0.6, -1.05), (2.2, -1.1)],
     [(-2.4, -1.55), (-1.3, -1.6), (-0.2, -1.55), (1.0, -1.65), (2.3, -1.6)],
     [(-1.8, -2.0), (-0.4, -1.95), (1.1, -2.05)]],
    [[(-1.6, -1.0), (-0.3, -1.05), (0.9, -1.0), (2.0, -1.05), (2.4, -1.2)],
     [(-2.4, -1.55), (-1.2, -1.5), (0.2, -1.55)],
     [(-2.2, -2.0), (-1.1, -2.05), (0.3, -2.0), (1.4, -2.1), (2.3, -2.0), (2.5, -1.85)]],
    [[(-0.6, -1.0), (0.5, -1.05), (1.8, -1.1)],
     [(-2.3, -1.7), (-1.0, -1.65), (0.4, -1.7), (1.6, -1.6)],
     [(-1.9, -2.05), (-0.8, -2.1), (0.9, -2.0), (2.1, -2.05)]],
]
GUEST_SIZE = (0.64, 0.9)  # the hero figure, 100 x 140 px, as tall as a hero in a level


def guests(r):
    out = []
    for g in range(3):
        ref = "@Room%d/Guests/Guest%d" % (r, g)
        lowest = min(y for _x, y in GUEST_PATHS[r][g])
        order = int(round(40 - lowest * 10)) + 1
        body = _obj("Body", (0, 0, 0), [
            dict(_sprite("", order), size=list(GUEST_SIZE), pivot=[0.5, 0.02]),
            {"type": "GuestAnimController", "renderer": ref + "/Body"},
        ])
        out.append(_obj("Guest%d" % g, (0, 0, -order / 1000.0), [
            {"type": "GuestController", "anim": ref + "/Body", "main": ref + "/Body"},
        ], [body]))
    return out


def room_skin(r, stem, s):
    return "Textures/Rooms/Room%d/%s_%d" % (r, stem, s)


# ---------------------------------------------------------------- the rooms panel
def room_panel_templates():
    """The rooms panel (close buttons and the bottom sheet) and the one item view it copies per skin."""
    import ui_art as ui
    H, C = ui.H, ui.C
    sheet_h = 560
    sheet = ui.node("Bottom", [
        dict(ui.rt((0, -sheet_h), (1080, sheet_h), (0.5, 0)), pivot=[0.5, 0]),
        ui.img(H + "panel.svg", imageType="Sliced", sliceBorder=60),
    ], [ui.node("Items", [ui.rt((0, 0), (1080, sheet_h))])])
    panel = {
        "name": "RoomPanel",
        "components": [ui.stretch(), {
            "type": "RoomPanel", "mainPanel": "@Main", "duration": 0.25, "bottom": "@Main/Bottom",
            "items": "@Main/Bottom/Items", "back": "@Main/BackButton", "cancelAim": "@Main/CancelAim",
            "hand": "@Main/Hand", "time": 0.25}],
        # No backdrop: the home stays live around the buttons.
        "children": [ui.node("Main", [ui.stretch()], [
            ui.node("BackButton", [ui.rt((90, -250), (130, 130), (0, 1)), ui.img(C + "icon_close.svg"),
                                   {"type": "RippleButton"}]),
            ui.node("CancelAim", [ui.rt((-90, -250), (130, 130), (1, 1)), ui.img(C + "icon_close.svg"),
                                  {"type": "RippleButton"}], active=False),
            # The coins the player has, counted down as a skin is bought.
            ui.node("Coins", [ui.rt((0, -250), (300, 100), (0.5, 1)),
                              {"type": "CurrencyInfor", "valueText": "@Main/Coins/Value", "coinImg": "@Main/Coins/Coin"},
                              ui.img("Prefabs/UI/NewResultPanel/coin_pill.svg", raycastTarget=False)], [
                ui.node("Coin", [ui.rt((-110, 2), (110, 110)),
                                 ui.img("Prefabs/UI/NewResultPanel/coin.svg", raycastTarget=False, preserveAspect=True)]),
                ui.node("Value", [ui.rt((30, 2), (200, 84)), ui.text(txt="0", size=56, outline=5, font="Bold")]),
            ]),
            sheet,
            ui.node("Hand", [ui.rt((-330, 330), (112, 158), (0.5, 0)), ui.img(H + "hand.svg", raycastTarget=False),
                             {"type": "UpAndDown", "forUI": True}], active=False),
        ])],
    }
    at = "@"
    item = {
        "name": "ItemDecoration",
        "components": [
            ui.rt((0, 280), (310, 500), (0.5, 0)),
            ui.img(H + "panel.svg", imageType="Sliced", sliceBorder=60, color="#fffaf0"),
            {"type": "ItemDecorationShower", "canUse": "Textures/Rooms/Home/item_selected", "bg": at,
             "icon": "@Preview/Icon", "btnPreview": "@Preview", "txtCoin": "@Coin/Value", "btnCoin": "@Coin",
             "btnVideo": "@Video", "txtVideo": "@Video/Value", "orText": "@Or"}],
        "children": [
            ui.node("Preview", [ui.rt((0, 110), (250, 220)), ui.img(color="#ffffff00"), {"type": "RippleButton"}],
                    [ui.node("Icon", [ui.stretch(), ui.img(preserveAspect=True, raycastTarget=False)])]),
            ui.node("Coin", [ui.rt((0, -60), (260, 92)), ui.img(H + "button_green.svg", imageType="Sliced", sliceBorder=40),
                             {"type": "RippleButton"}], [
                ui.node("Icon", [ui.rt((-80, 0), (64, 64)), ui.img(H + "icon_coin.svg", preserveAspect=True, raycastTarget=False)]),
                ui.node("Value", [ui.rt((25, 0), (170, 76)), ui.text(txt="0", size=46, outline=5)])]),
            ui.node("Or", [ui.rt((0, -128), (200, 44)), ui.text(txt="or", size=34, color="#3a2413", outline=0)]),
            ui.node("Video", [ui.rt((0, -194), (260, 92)), ui.img(H + "button_orange.svg", imageType="Sliced", sliceBorder=40),
                              {"type": "RippleButton"}], [
                ui.node("Icon", [ui.rt((-80, 0), (66, 46)), ui.img(C + "icon_video.svg", preserveAspect=True, raycastTarget=False)]),
                ui.node("Value", [ui.rt((25, 0), (170, 76)), ui.text(txt="0/0", size=46, outline=5)])]),
        ],
    }
    return panel, item


def item_selected():
    p = Pic(310, 500)
    p.rect(6, 6, 298, 488, "#fff3dc", rx=40, stroke="#4cc24a", sw=12)
    p.shine("M40 30 H200", 6, 0.4)
    return p


# ---------------------------------------------------------------- output
def write(rel, text):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    if "--layout" in sys.argv:
        for r, room in enumerate(ROOMS):
            for d, slot in enumerate(room["slots"]):
                pic = slot[2](0)
                cx, cy = slot_centre(pic, slot)
                print("room %d slot %d %-10s centre %.2f %.2f size %.2f %.2f" % (
                    r, d, slot[0], cx, cy, pic.w * slot[5] / 100.0, pic.h * slot[5] / 100.0))
        return
    catalogue = {"_doc": "Room catalogue. Written by tools/art/rooms_art.py (edit the tables there). Rooms and "
                         "slots are numbered in the order the frontier opens them: room r at level 40 r, its slot d "
                         "at 40 r + 5 d + 5. costVideo 0 = not sold for rewarded videos.",
                 "data": []}
    for r, room in enumerate(ROOMS):
        write("Textures/Rooms/room_%d_bg.svg" % r, background(room["bg"]).svg())
        decorations = []
        for d, slot in enumerate(room["slots"]):
            stem, name, draw, skin_names, _anchor, scale = slot
            skins = []
            for s, skin_name in enumerate(skin_names):
                rel = "Textures/Rooms/Room%d/%s_%d" % (r, stem, s)
                write(rel + ".svg", draw(s).svg(scale))
                coin, video = prices(r, d, s)
                skins.append({"identity": s, "name": skin_name, "spr": rel, "costCoin": coin, "costVideo": video})
            decorations.append({"identity": d, "name": name, "skins": skins})
        catalogue["data"].append({"identity": r, "name": room["name"], "decorations": decorations})
    write("HardData/RoomsDecoration.json", json.dumps(catalogue, indent=2) + "\n")
    write("Textures/Rooms/Home/lock.svg", lock_icon().svg(0.9))
    write("Textures/Rooms/Home/sparkle.svg", sparkle().svg(0.8))
    write("Textures/Rooms/Home/slot_open.svg", slot_button(True).svg())
    write("Textures/Rooms/Home/slot_locked.svg", slot_button(False).svg())
    write("Textures/Rooms/Home/new.svg", new_badge().svg())
    write("Prefabs/Home/Home.json", json.dumps(home_template(), indent=1) + "\n")
    write("Textures/Rooms/Home/item_selected.svg", item_selected().svg())
    panel, item = room_panel_templates()
    write("Prefabs/UI/RoomPanel/RoomPanel.json", json.dumps(panel, indent=1) + "\n")
    write("Prefabs/UI/RoomPanel/ItemDecoration.json", json.dumps(item, indent=1) + "\n")


if __name__ == "__main__":
    main()
