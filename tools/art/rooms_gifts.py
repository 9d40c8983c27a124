#!/usr/bin/env python3
"""Writes the level-end gift track and its pictures.

Output (paths relative to the repository):
  assets/HardData/GiftFinishLevel.json      the track: gifts in order, progress steps
  assets/Textures/Gifts/gift_*.svg          one picture per gift: the skin's own shop icon on a gift card

The hero and pet icons come from the hero and pet catalogues (assets/HardData/HeroesData.json,
PetsData.json) and are copied into the card, so run this again after those icons change. Every gift must
name a skin that the catalogues hold; the script stops when one does not.
"""
import json
import math
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
OUT = "#2b1d14"

# The track, in the order the result screen hands it out: (kind, id, skin, title term).
# Gift-only hero skins come first so that the early gifts are things the shop does not sell.
TRACK = [
    ("hero", 0, 12, "NEW SKIN"),
    ("pet", 4, 0, "NEW PET"),
    ("hero", 0, 3, "NEW SKIN"),
    ("heart", 0, 0, "UNLIMITED"),
    ("hero", 0, 13, "NEW SKIN"),
    ("hero", 0, 5, "NEW SKIN"),
    ("pet", 0, 0, "NEW PET"),
    ("hero", 0, 8, "NEW SKIN"),
    ("hero", 0, 6, "NEW SKIN"),
    ("pet", 1, 0, "NEW PET"),
    ("hero", 0, 10, "NEW SKIN"),
    ("pet", 2, 0, "NEW PET"),
]
# Percent of the bar one won level fills: the first gifts come quickly, later ones every 5 to 7 levels.
PERCENT_GET = [50, 34, 25]
PERCENT_GET_LOOP = [20, 17, 15]


def load(rel):
    with open(os.path.join(ASSETS, rel)) as f:
        return json.load(f)


def find_skin(catalogue, key, main_id, skin_id):
    for item in catalogue[key]:
        if item["id"] == main_id:
            for skin in item["skins"]:
                if skin["id"] == skin_id:
                    return skin
    return None


def embed(icon_path, x, y, w, h):
    """The icon's drawing as a nested picture fitted into (x, y, w, h)."""
    with open(os.path.join(ASSETS, icon_path + ".svg")) as f:
        text = f.read()
    m = re.search(r"<svg\b([^>]*)>(.*)</svg>", text, re.S)
    if not m:
        sys.exit("rooms_gifts: %s.svg is not an SVG picture" % icon_path)
    attrs, inner = m.group(1), m.group(2)
    vb = re.search(r'viewBox="([^"]+)"', attrs)
    if not vb:
        wm, hm = re.search(r'width="([\d.]+)"', attrs), re.search(r'height="([\d.]+)"', attrs)
        vb_text = "0 0 %s %s" % (wm.group(1), hm.group(1))
    else:
        vb_text = vb.group(1)
    return ('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%s" preserveAspectRatio="xMidYMid meet">%s</svg>'
            % (x, y, w, h, vb_text, inner.strip()))


def rays(cx, cy, r, color, count=12):
    parts = []
    for i in range(count):
        a0 = math.radians(i * 360.0 / count)
        a1 = math.radians(i * 360.0 / count + 360.0 / count / 2)
        parts.append("M%g %g L%.1f %.1f L%.1f %.1f Z" % (cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0),
                                                        cx + r * math.cos(a1), cy + r * math.sin(a1)))
    return '<path d="%s" fill="%s" opacity="0.55"/>' % (" ".join(parts), color)


def card(inner, back, frame, frame_dark, ribbon):
    """A 160 x 160 gift card: a framed burst with the gift on it and a bow on the top."""
    s = []
    s.append('<rect x="8" y="16" width="144" height="136" rx="22" fill="%s" stroke="%s" stroke-width="5"/>'
             % (frame, OUT))
    s.append('<rect x="20" y="28" width="120" height="112" rx="14" fill="%s" stroke="%s" stroke-width="3.5"/>'
             % (back, frame_dark))
    s.append('<clipPath id="inside"><rect x="20" y="28" width="120" height="112" rx="14"/></clipPath>')
    s.append('<g clip-path="url(#inside)">%s</g>' % rays(80, 84, 110, "#ffffff"))
    s.append(inner)
    # the bow: two loops and a knot over the top edge of the frame
    s.append('<g stroke="%s" stroke-width="4" stroke-linejoin="round">' % OUT)
    s.append('<path d="M80 18 C62 0 44 4 50 18 C54 28 70 24 80 18 Z" fill="%s"/>' % ribbon)
    s.append('<path d="M80 18 C98 0 116 4 110 18 C106 28 90 24 80 18 Z" fill="%s"/>' % ribbon)
    s.append('<rect x="71" y="10" width="18" height="16" rx="5" fill="%s"/></g>' % ribbon)
    s.append('<path d="M24 26 H70" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.55"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">\n  %s\n</svg>\n'
            % "\n  ".join(s))


def heart_inner():
    d = "M80 128 C34 100 30 66 48 52 C62 42 76 48 80 60 C84 48 98 42 112 52 C130 66 126 100 80 128 Z"
    return ('<path d="%s" fill="#e5483b" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M80 124 C104 108 120 90 118 70 C116 84 104 104 80 124 Z" fill="#b0281d" opacity="0.5"/>'
            '<path d="M52 64 C56 56 64 54 70 58" stroke="#ffffff" stroke-width="5" stroke-linecap="round" fill="none" '
            'opacity="0.7"/>'
            # infinity: lives without end
            '<path d="M80 86 C72 74 58 74 58 86 C58 98 72 98 80 86 C88 74 102 74 102 86 C102 98 88 98 80 86 Z" '
            'fill="none" stroke="%s" stroke-width="9" stroke-linejoin="round"/>'
            '<path d="M80 86 C72 74 58 74 58 86 C58 98 72 98 80 86 C88 74 102 74 102 86 C102 98 88 98 80 86 Z" '
            'fill="none" stroke="#fff3dc" stroke-width="4.5" stroke-linejoin="round"/>' % (d, OUT, OUT))


def main():
    heroes = load("HardData/HeroesData.json")
    pets = load("HardData/PetsData.json")
    gifts = []
    for kind, main_id, skin_id, title in TRACK:
        if kind == "heart":
            name = "gift_unlimited_heart"
            svg = card(heart_inner(), "#ffe3ea", "#ff8fc0", "#d0628f", "#e5483b")
            action = {"type": "GiftActionUnlimitedHeart"}
        else:
            catalogue, key = (heroes, "Heroes") if kind == "hero" else (pets, "Pets")
            skin = find_skin(catalogue, key, main_id, skin_id)
            if skin is None:
                sys.exit("rooms_gifts: %s %d has no skin %d in its catalogue" % (kind, main_id, skin_id))
            if skin.get("isLock"):
                sys.exit("rooms_gifts: %s %d skin %d is locked (coming soon) and cannot be a gift"
                         % (kind, main_id, skin_id))
            back = skin.get("colorBG") or "#fff3dc"
            if kind == "hero":
                name = "gift_hero_%d_%d" % (main_id, skin_id)
                inner = embed(skin["icon"], 38, 34, 84, 104)
                svg = card(inner, back, "#f4c431", "#c98f12", "#d8343a")
                action = {"type": "GiftActionHero", "indexHero": main_id, "indexSkin": skin_id}
            else:
                name = "gift_pet_%d_%d" % (main_id, skin_id)
                inner = embed(skin["icon"], 30, 36, 100, 100)
                svg = card(inner, back, "#8fd14f", "#4f9a3a", "#3f74c9")
                action = {"type": "GiftActionPet", "indexPet": main_id, "indexSkin": skin_id}
        rel = "Textures/Gifts/" + name
        os.makedirs(os.path.join(ASSETS, "Textures/Gifts"), exist_ok=True)
        with open(os.path.join(ASSETS, rel + ".svg"), "w") as f:
            f.write(svg)
        gifts.append({"announce": title, "sprBorder": rel, "action": action})
    track = {"_doc": "Level-end gift track. Written by tools/art/rooms_gifts.py (edit TRACK there). percentGet: "
                     "the bar each won level fills for the first gifts; percentGetLoop: then round and round.",
             "indexAdd": 0, "percentGet": PERCENT_GET, "percentGetLoop": PERCENT_GET_LOOP, "data": gifts}
    with open(os.path.join(ASSETS, "HardData/GiftFinishLevel.json"), "w") as f:
        f.write(json.dumps(track, indent=2) + "\n")


if __name__ == "__main__":
    main()
