#!/usr/bin/env python3
"""Draws the level pieces: pins, slider rails and bars, tower stone, the tower's backdrop, rope parts,
the hung objects of the rope kinds, wall decorations and the tutorial hand.

Output: assets/Textures/Level/*.svg, at 100 px per world unit (ART.md sizes: pin 0.15 thick, thick pin
0.2, knob 0.35 across, walls on a 0.5 grid).

Pictures drawn as sliced sprites keep their ends inside the slice border that the templates give them
(tools/art/pins_templates.py: 20 px for pins, bars and rails, 12 for walls, 14 for the block) and only
plain, stretchable shading in between, so one picture serves every length:
  pin_bar, pin_bar_thick, slider_bar   40 x 100, drawn a quarter turn round: the tip is the picture's top
  slider_rail                          200 x 40
  wall_h, wall_v, wall_block           stone in courses; a long wall stretches its bricks a little

  python3 tools/art/pins_art.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgpic  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "Textures", "Level")

OUT = "#2b1d14"
WHITE = "#ffffff"
STEEL = "#d9dde3"
STEEL_DARK = "#9aa3ad"
STEEL_DEEP = "#6d7580"
GOLD = "#f4c431"
GOLD_DARK = "#c98f12"
STONE = "#8a7f73"
MORTAR = "#5e554c"
SHADOW = "#433b34"
STONE_LIGHT = "#a99e92"
WOOD = "#b7793f"
WOOD_DARK = "#7d4f26"
BACK_TOP = "#3b2f45"
BACK_BOTTOM = "#2a2233"

def _rgb(h):
    h = h.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(c):
    return "#" + "".join("%02x" % max(0, min(255, int(round(v)))) for v in c)


def dark(h, f=0.25):
    return _hex([v * (1 - f) for v in _rgb(h)])


def light(h, f=0.3):
    return _hex([v + (255 - v) * f for v in _rgb(h)])


class Pic(svgpic.Pic):
    """Level art keeps a fixed 3 px outline."""

    def __init__(self, w, h, stroke=3):
        super().__init__(w, h, stroke)


# ---------------------------------------------------------------- pins
def rod(width, body, band):
    """A pin's rod, tip up, running to the bottom edge where the knob covers it."""
    p = Pic(40, 100, stroke=2.5)
    x0, x1 = 20 - width / 2, 20 + width / 2
    r = width / 2
    p.path("M%g 104 V%g A%g %g 0 0 1 %g %g V104 Z" % (x0, 4 + r, r, r, x1, 4 + r), body)
    p.shade("M%g 104 V%g A%g %g 0 0 1 %g %g V104 Z" % (20 + width * 0.12, 4 + r * 0.9, r, r, x1 - 1.2, 4 + r),
            STEEL_DEEP, 0.35)
    p.shine("M%g %g V104" % (20 - width * 0.2, 5 + r), max(2, width * 0.2), 0.7)
    if band:  # a collar near the tip, inside the slice border
        p.rect(x0 - 1.5, 13, width + 3, 4.5, band, rx=1.5, sw=2)
    return p


def knob():
    p = Pic(36, 36, stroke=2.5)
    p.rect(12, 1.5, 12, 8, STEEL_DARK, rx=2, sw=2)          # collar where the rod joins
    p.circle(18, 20, 13.5, GOLD)
    p.shade("M18 33.5 A13.5 13.5 0 0 1 5 23 A14 10 0 0 0 31 23 A13.5 13.5 0 0 1 18 33.5 Z", GOLD_DARK, 0.8)
    p.ellipse(18, 20, 6, 6, "none", stroke=GOLD_DARK, sw=2.5)
    p.shine("M9.5 15 A10 10 0 0 1 16 9.5", 3, 0.8)
    return p


# ---------------------------------------------------------------- sliders
def slider_rail():
    """A slim rail with end caps; the bar (0.2 thick) rides over it, so the rail stays thinner."""
    p = Pic(200, 40, stroke=2.5)
    p.rect(3, 13, 194, 14, "#4a515b", rx=6)
    p.line("M14 20 H186", "#2f343b", 4)                      # the slot the carriage runs in
    p.shine("M10 15.5 H190", 2, 0.4)
    for x in (9, 191):                                        # end caps bolted to the wall
        p.rect(x - 7, 8, 14, 24, "#6d7580", rx=4, sw=2.2)
        p.circle(x, 20, 3.2, STEEL, sw=1.6)
    return p


def slider_carriage():
    p = Pic(50, 50, stroke=2.5)
    p.rect(6, 10, 38, 30, "#c9d3de", rx=8)
    p.shade("M7 30 H43 V34 A5 5 0 0 1 38 39 H12 A5 5 0 0 1 7 34 Z", STEEL_DEEP, 0.5)
    p.circle(25, 25, 7, GOLD, sw=2.2)
    p.circle(25, 25, 2.5, GOLD_DARK, stroke=None)
    p.shine("M12 14.5 H38", 2.5, 0.7)
    return p


def slider_bar():
    """A blued steel plate, 0.22 of the picture's 0.4, tip up like the pins."""
    p = Pic(40, 100, stroke=2.5)
    p.rect(9, 3, 22, 101, "#6f8fb3", rx=5)
    p.shade("M21 5 H29 A2 2 0 0 1 31 7 V104 H21 Z", "#3f5c80", 0.55)
    p.shine("M13.5 8 V104", 2.5, 0.65)
    p.rect(9, 3, 22, 9, "#4a6a90", rx=4, sw=2)                # end cap, inside the slice border
    p.circle(20, 16, 2.4, STEEL, sw=1.4)
    return p


# ---------------------------------------------------------------- tower stone
def bricks(p, x0, y0, w, h, course, brick, rng, inset=5):
    """Mortar lines of a brick wall filling a box; bricks alternate half a length."""
    rows = max(1, int(round(h / course)))
    ch = h / rows
    for r in range(rows):
        y = y0 + r * ch
        if r > 0:
            p.line("M%g %g H%g" % (x0 + inset, y, x0 + w - inset), MORTAR, 3)
        shift = (brick / 2) if r % 2 else 0
        x = x0 + (shift if shift else brick)
        while x < x0 + w - inset * 2:
            p.line("M%g %g V%g" % (x, y + 2.5, y + ch - 2.5), MORTAR, 3)
            x += brick * rng.uniform(0.85, 1.15)
        # one lighter brick face here and there
        if rng.random() < 0.7:
            bx = x0 + inset + rng.uniform(0, max(1, w - brick - inset * 2))
            p.rect(bx + 3, y + 3, min(brick - 6, w - 2 * inset), ch - 6, STONE_LIGHT, rx=2, stroke=None,
                   extra=' opacity="0.35"')


def wall(w, h, course, brick, seed):
    rng = random.Random(seed)
    p = Pic(w, h, stroke=3)
    p.rect(1.5, 1.5, w - 3, h - 3, STONE, rx=6)
    bricks(p, 1.5, 1.5, w - 3, h - 3, course, brick, rng)
    p.shade("M4 %g H%g V%g A5 5 0 0 1 %g %g H9 A5 5 0 0 1 4 %g Z" % (h - 9, w - 4, h - 7, w - 9, h - 2.5, h - 7),
            SHADOW, 0.55)
    p.shine("M8 5.5 H%g" % (w - 8), 3, 0.35)
    p.rect(1.5, 1.5, w - 3, h - 3, "none", rx=6)
    return p


def arched_window(p, cx, cy, half, tall):
    """An arched window with a night sky, its sill below."""
    p.path("M%g %g V%g A%g %g 0 0 1 %g %g V%g Z" % (cx - half, cy + tall, cy, half, half, cx + half, cy, cy + tall),
           "#1b2b4a", stroke="#221b2a", sw=8)
    p.circle(cx - 18 if cx < 300 else cx + 20, cy - 10, 9, "#fff3dc", stroke=None, extra=' opacity="0.8"')
    k = tall / 110
    for sx, sy in ((cx + 20, cy + 30 * k), (cx - 30, cy + 60 * k), (cx + 5, cy + 85 * k)):
        p.circle(sx, sy, 2.5, WHITE, stroke=None, extra=' opacity="0.7"')
    p.line("M%g %g V%g M%g %g H%g" % (cx, cy - half, cy + tall, cx - half, cy + 40 * k, cx + half), "#221b2a", 6)
    p.path("M%g %g H%g V%g H%g Z" % (cx - half - 15, cy + tall, cx + half + 15, cy + tall + 16, cx - half - 15),
           MORTAR, stroke="#221b2a", sw=4)


def round_window(p, cx, cy, r):
    p.circle(cx, cy, r, "#1b2b4a", stroke="#221b2a", sw=10)
    p.circle(cx + r * 0.35, cy - r * 0.3, r * 0.18, "#fff3dc", stroke=None, extra=' opacity="0.8"')
    for k in range(8):
        a = k * math.pi / 4
        p.line("M%g %g L%g %g" % (cx, cy, cx + r * math.cos(a), cy + r * math.sin(a)), "#221b2a", 5)
    p.circle(cx, cy, r * 0.3, "none", stroke="#221b2a", sw=5)


def hanging_banner(p, x, y, colour):
    p.path("M%g %g H%g V%g L%g %g L%g %g Z" % (x - 40, y, x + 40, y + 200, x, y + 170, x - 40, y + 200),
           colour, stroke="#221b2a", sw=5)
    p.path("M%g %g L%g %g L%g %g L%g %g Z" % (x, y + 50, x + 18, y + 85, x, y + 120, x - 18, y + 85), GOLD,
           stroke="#221b2a", sw=3)
    p.line("M%g %g H%g" % (x - 52, y, x + 52), WOOD_DARK, 10)


# The room behind the tower, one for each block of five levels: the same bricks under another light,
# and other windows and hangings.
BACKDROPS = {
    1: {"tint": ("#3b2f45", "#2a2233"), "patch": "#4a3d57"},
    2: {"tint": ("#352f48", "#262236"), "patch": "#43405e"},
    3: {"tint": ("#3f2f40", "#2c2230"), "patch": "#54404f"},
    4: {"tint": ("#33293f", "#221c2b"), "patch": "#3f3552"},
}


def backdrop(variant=1):
    """The tower's inner wall behind a level: 6 x 10.8 units of dark bricks, and windows or hangings."""
    look = BACKDROPS[variant]
    rng = random.Random(4 + variant)
    w, h = 600, 1080
    p = Pic(w, h, stroke=3)
    p.gradient("back", *look["tint"])
    p.rect(0, 0, w, h, "url(#back)", stroke=None)
    course, brick = 45, 90
    for r in range(int(h / course) + 1):
        y = r * course
        p.line("M0 %g H%g" % (y, w), "#221b2a", 4, 0.8)
        shift = brick / 2 if r % 2 else 0
        x = shift
        while x < w:
            p.line("M%g %g V%g" % (x, y, y + course), "#221b2a", 4, 0.8)
            if rng.random() < 0.25:
                p.rect(x + 4, y + 4, brick - 8, course - 8, look["patch"], rx=4, stroke=None,
                       extra=' opacity="%.2f"' % rng.uniform(0.25, 0.55))
            x += brick
    if variant == 1:
        for cx in (150, 450):
            arched_window(p, cx, 250, 55, 110)
    elif variant == 2:
        round_window(p, 300, 240, 90)
        for x in (110, 490):
            hanging_banner(p, x, 150, "#d8343a")
    elif variant == 3:
        arched_window(p, 300, 210, 70, 190)
        for x in (120, 480):
            hanging_banner(p, x, 170, "#3f6fb5")
    else:
        for cx in (110, 300, 490):
            arched_window(p, cx, 270, 40, 80)
    p.rect(0, 0, w, h, "none", stroke=None)
    # a soft dark rim so the frame's walls sit in shade
    p.add('<rect x="0" y="0" width="%d" height="%d" fill="none" stroke="#1a1420" stroke-width="60" '
          'opacity="0.45"/>' % (w, h))
    return p


# ---------------------------------------------------------------- ropes and what hangs on them
def rope_anchor():
    p = Pic(40, 40, stroke=2.5)
    p.rect(6, 2, 28, 14, STONE, rx=4)
    p.circle(12, 9, 2.5, STEEL_DARK, sw=1.5)
    p.circle(28, 9, 2.5, STEEL_DARK, sw=1.5)
    p.circle(20, 26, 9, "none", stroke=OUT, sw=7)
    p.circle(20, 26, 9, "none", stroke=STEEL_DARK, sw=3.5)
    p.rect(17, 14, 6, 5, STEEL_DEEP, sw=1.5)
    return p


def rope_hook():
    p = Pic(24, 24, stroke=2)
    p.circle(12, 12, 7.5, "none", stroke=OUT, sw=6)
    p.circle(12, 12, 7.5, "none", stroke=WOOD, sw=3)
    return p


def hung_barbell():
    p = Pic(110, 60, stroke=3)
    p.rect(20, 25, 70, 10, STEEL_DARK, rx=4)
    for x in (6, 82):
        p.rect(x, 8, 22, 44, "#4a4f57", rx=6)
        p.shine("M%g 14 V46" % (x + 6), 3, 0.4)
    p.shine("M26 28 H84", 2.5, 0.6)
    return p


def hung_chest():
    p = Pic(80, 66, stroke=3)
    p.path("M6 26 C6 6 74 6 74 26 Z", WOOD)
    p.rect(6, 26, 68, 36, WOOD, rx=4)
    p.shade("M8 48 H72 V58 A3 3 0 0 1 69 61 H11 A3 3 0 0 1 8 58 Z", WOOD_DARK, 0.6)
    for x in (16, 60):
        p.rect(x - 3, 9, 6, 53, GOLD, sw=2)
    p.rect(33, 22, 14, 16, GOLD, rx=2)
    p.circle(40, 30, 2.5, OUT, stroke=None)
    p.shine("M12 20 C20 10 60 10 68 20", 3, 0.5)
    return p


def hung_mine():
    p = Pic(70, 70, stroke=3)
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 35 + math.cos(a) * 30, 37 + math.sin(a) * 30
        p.line("M35 37 L%g %g" % (x, y), OUT, 7)
        p.line("M35 37 L%g %g" % (x, y), "#5b6470", 3.5)
    p.circle(35, 37, 23, "#3a3f47")
    p.circle(35, 37, 7, "#e5483b", sw=2.5)
    p.circle(33, 35, 2.5, "#ffb3a8", stroke=None)
    p.shine("M21 27 A18 18 0 0 1 31 19", 4, 0.45)
    return p


def hung_rock():
    p = Pic(80, 70, stroke=3)
    p.path("M10 44 C4 24 20 6 40 8 C62 6 78 22 74 42 C72 60 54 66 38 64 C20 64 12 56 10 44 Z", "#7d7671")
    p.shade("M12 46 C20 60 50 66 72 48 C70 60 54 66 38 64 C20 64 12 56 12 46 Z", SHADOW, 0.5)
    p.line("M30 24 L38 34 L34 44", "#5e5853", 3)
    p.shine("M22 20 C30 12 42 11 50 13", 3.5, 0.45)
    return p


def hung_spikeball():
    p = Pic(70, 70, stroke=2.5)
    spikes = []
    for i in range(12):
        a = math.radians(i * 30)
        b1, b2 = a - 0.22, a + 0.22
        spikes.append("M%g %g L%g %g L%g %g Z" % (35 + math.cos(b1) * 20, 35 + math.sin(b1) * 20,
                                                   35 + math.cos(a) * 33, 35 + math.sin(a) * 33,
                                                   35 + math.cos(b2) * 20, 35 + math.sin(b2) * 20))
    p.path(" ".join(spikes), STEEL_DARK)
    p.circle(35, 35, 21, "#6d7580")
    p.shine("M22 26 A15 15 0 0 1 32 18", 4, 0.5)
    return p


def hung_wood():
    p = Pic(140, 44, stroke=3)
    p.rect(4, 6, 126, 32, WOOD, rx=12)
    p.ellipse(126, 22, 10, 16, "#d9a066")
    p.ellipse(126, 22, 5, 9, "none", stroke=WOOD_DARK, sw=2)
    p.line("M20 17 H70 M40 28 H104", WOOD_DARK, 2.5)
    p.shine("M14 11 H110", 3, 0.4)
    return p


# ---------------------------------------------------------------- decoration and hints
def torch():
    p = Pic(50, 110, stroke=3)
    p.add('<circle cx="25" cy="30" r="24" fill="#ffd23f" opacity="0.18"/>')
    p.rect(16, 72, 18, 30, "#5e554c", rx=3)
    p.path("M8 64 H42 L34 78 H16 Z", "#6d6a70")
    p.rect(20, 40, 10, 28, WOOD_DARK, rx=3)
    p.path("M14 38 H36 L33 46 H17 Z", "#6d6a70")
    p.path("M25 4 C12 16 14 30 18 38 H32 C36 30 38 16 25 4 Z", "#ff9a2e", sw=2.5)
    p.path("M25 16 C19 24 20 31 21 37 H29 C30 31 31 24 25 16 Z", "#ffd23f", stroke=None)
    return p


def banner():
    p = Pic(70, 130, stroke=3)
    p.rect(4, 6, 62, 7, WOOD_DARK, rx=3)
    p.path("M10 13 H60 V112 L35 98 L10 112 Z", "#d8343a")
    p.shade("M36 13 H60 V112 L36 98 Z", "#8f1f24", 0.35)
    p.path("M35 36 L45 52 L35 70 L25 52 Z", GOLD, sw=2.5)
    p.shine("M16 20 V90", 3, 0.35)
    return p


def chain():
    p = Pic(20, 100, stroke=2)
    for i in range(6):
        y = 4 + i * 16
        if i % 2:
            p.rect(7.5, y, 5, 18, "none", rx=2.5, stroke=OUT, sw=2)
        else:
            p.ellipse(10, y + 9, 6, 9, "none", stroke=OUT, sw=4.5)
            p.ellipse(10, y + 9, 6, 9, "none", stroke=STEEL_DARK, sw=2)
    return p


def hand_tap():
    """A gloved hand pointing up-left, its fingertip at the picture's top-left quarter."""
    p = Pic(80, 90, stroke=3)
    glove = "#fff3dc"
    p.path("M20 10 C20 4 30 4 30 10 V38 C32 34 40 34 41 40 C43 35 51 35 52 42 C54 38 62 39 62 46 V62 "
           "C62 76 52 86 38 86 C26 86 18 78 15 68 L8 50 C6 44 14 40 18 46 L20 50 Z", glove)
    p.shade("M52 46 C56 44 62 45 62 50 V62 C62 76 52 86 38 86 C30 86 24 82 20 76 C34 80 50 74 52 60 Z",
            "#d9c7a5", 0.7)
    p.line("M30 40 V52 M41 42 V54 M52 46 V56", "#c9b58f", 2.5)
    p.rect(22, 76, 34, 10, "#4cc24a", rx=4, sw=2.5)
    p.shine("M23 12 V34", 3, 0.6)
    return p


PICTURES = {
    "pin_bar": lambda: rod(15, STEEL, None),
    "pin_bar_thick": lambda: rod(20, "#c3c9d1", GOLD),
    "pin_knob": knob,
    "slider_rail": slider_rail,
    "slider_carriage": slider_carriage,
    "slider_bar": slider_bar,
    "wall_h": lambda: wall(300, 50, 25, 50, 1),
    "wall_v": lambda: wall(50, 300, 25, 50, 2),
    "wall_block": lambda: wall(100, 100, 25, 50, 3),
    "tower_backdrop": backdrop,
    "tower_backdrop_2": lambda: backdrop(2),
    "tower_backdrop_3": lambda: backdrop(3),
    "tower_backdrop_4": lambda: backdrop(4),
    "rope_anchor": rope_anchor,
    "rope_hook": rope_hook,
    "hung_barbell": hung_barbell,
    "hung_chest": hung_chest,
    "hung_mine": hung_mine,
    "hung_rock": hung_rock,
    "hung_spikeball": hung_spikeball,
    "hung_wood": hung_wood,
    "torch": torch,
    "banner": banner,
    "chain": chain,
    "hand_tap": hand_tap,
}


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, make in PICTURES.items():
        with open(os.path.join(OUT_DIR, name + ".svg"), "w") as f:
            f.write(make().svg())
    print("wrote %d pictures to %s" % (len(PICTURES), os.path.relpath(OUT_DIR, ROOT)))


if __name__ == "__main__":
    main()
