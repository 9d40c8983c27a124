#!/usr/bin/env python3
"""Level characters and treasure: rigs, clips, hero skins, controllers, sprites and effect templates.

Writes (relative to assets/):
  Anim/{Hero,Goblin,GoblinArcher,Bug,Princess,Chest}.json          rigs with their clips (and hero skins)
  Anim/HeroSkins/<rigSkin>.json, Anim/Controllers/<Kind>.json       animator controllers
  Anim/HeroEffects/<rigSkin>.json                                   the looping aura of each hero skin
  Textures/Characters/*.svg                                         rig parts and treasure sprites
  Textures/Fx/{ghost,slash,blow,heart,sparkle_gold}.svg
  ObjectIngame/Fx/{Ghost,Slash,Blow,Hearts,GoldSparkle}.json

The hero parts are cut from the same drawing code as the menu frames (registry_art.py), so a skin looks
the same in the shop and in a level. Every rig stands on its origin (feet, bottom centre) facing +x.
Run `python3 tools/art/characters_art.py` again after changing anything here.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import registry_art as ra  # noqa: E402
from svgpic import OUT, Pic  # noqa: E402

ASSETS = ra.ASSETS
CH = "Textures/Characters/"


def write(rel, text):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_json(rel, doc):
    write(rel, json.dumps(doc, indent=1) + "\n")


def r3(v):
    return round(v, 4)


# ---------------------------------------------------------------------------------------------------------
# Parts: an SVG cut out of a drawing, with the pivot its bone turns about
# ---------------------------------------------------------------------------------------------------------
class Part:
    """A picture drawn in its own pixel space; `k` world units per pixel, (px, py) the pivot in pixels."""

    def __init__(self, name, vb, pivot, k):
        self.name, self.vb, self.pivot, self.k = name, vb, pivot, k

    def slot(self, slot, bone, attachment=None):
        x0, y0, w, h = self.vb
        px, py = self.pivot
        return {"name": slot, "bone": bone, "attachment": CH + (attachment or self.name),
                "pivot": [r3((px - x0) / w), r3((y0 + h - py) / h)],
                "size": [r3(w * self.k), r3(h * self.k)]}


def save_registry_part(name, vb, body):
    """A part drawn with registry_art's figure code (its outline group), sized at 100 px per world unit."""
    x0, y0, w, h = vb
    scale = HERO_K * 100
    write(CH + name + ".svg", ra.svg(round(w * scale, 1), round(h * scale, 1), body, vb=f"{x0} {y0} {w} {h}"))


def save_pic(name, pic):
    write(CH + name + ".svg", pic.svg())


# ---------------------------------------------------------------------------------------------------------
# Animation helpers
# ---------------------------------------------------------------------------------------------------------
def rot(*keys, curve="easeInOut"):
    return [dict(time=t, angle=a, curve=curve) for t, a in keys]


def move(*keys, curve="easeInOut"):
    return [dict(time=t, x=x, y=y, curve=curve) for t, x, y in keys]


def scl(*keys, curve="easeInOut"):
    return [dict(time=t, x=x, y=y, curve=curve) for t, x, y in keys]


def clip(duration, bones, slots=None, events=None):
    c = {"duration": duration, "bones": bones}
    if slots:
        c["slots"] = slots
    if events:
        c["events"] = events
    return c


def swing(period, amp, phase=0.0, base=0.0, steps=4):
    """A sine swing of `amp` degrees about `base` over one period (keys on the quarters)."""
    return rot(*[(r3(period * i / steps), r3(base + amp * math.sin(2 * math.pi * i / steps + phase)))
                 for i in range(steps + 1)])


def merge(a, b):
    """Slot timelines of b joined into a (per slot, per kind)."""
    out = {k: dict(v) for k, v in a.items()}
    for k, v in b.items():
        out.setdefault(k, {}).update(v)
    return out


def tint_all(slots, keys):
    return {s: {"color": [dict(time=t, color=c, curve="easeInOut") for t, c in keys]} for s in slots}


# ---------------------------------------------------------------------------------------------------------
# Hero: parts cut from the menu figure (100 x 140 px, head centre HX, HY; feet on FOOT)
# ---------------------------------------------------------------------------------------------------------
HX, HY = ra.HX, ra.HY
FOOT = 137.0
HERO_K = 0.9 / 100.0  # the knight's helmet top sits 0.9 above the feet

HIP_Y = HY + 52
NECK = (HX, HY + 20)
SHOULDER_BACK = (HX - 20, HY + 26)
SHOULDER_FRONT = (HX + 8, HY + 26)  # the sword arm reaches forward across the chest
HEAD_VB = (HX - 46, HY - 66, 92, 114)
TORSO_VB = (HX - 25, HY + 14, 50, 40)
CAPE_VB = (HX - 34, HY + 17, 68, 56)
LIMB_O = (20.0, 10.0)  # limbs are drawn hanging from this point
ARM_VB = (11, 3, 18, 34)
LEG_VB = (7, 4, 26, 34)


def wpos(x, y):
    """Figure pixels to rig units (origin at the feet, y up)."""
    return ((x - HX) * HERO_K, (FOOT - y) * HERO_K)


def hero_parts(d):
    """Writes the parts of one skin; returns the attachment names per slot."""
    s = d["rig"]
    p = ra.Palette(d)
    style = d["style"]
    sleeve = p.hat if style == "wizard" else p.armour
    names = {}

    def head(dead):
        body = ra.headgear_back(p, style) + ra.head_base(p, style)
        if style != "robot":
            body += ra.face(p, 1.5, dead, eyeColor=(p.glow if style == "dark" and not dead else OUT),
                            mouth=d.get("mouth", "smile"), band=(style == "ninja"))
        body += ra.headgear_front(p, style, 1.5)
        if dead and style == "robot":
            body += (f'<path d="M{HX - 12} {HY - 4} l8 8 m0 -8 l-8 8 M{HX + 4} {HY - 4} l8 8 m0 -8 l-8 8" '
                     f'stroke="{OUT}" stroke-width="2.6"/>')
        return body

    for key, body, vb in (("head", head(False), HEAD_VB), ("head_dead", head(True), HEAD_VB),
                          ("torso", ra.torso(p, d), TORSO_VB), ("cape", ra.cape(p, 4.0), CAPE_VB),
                          ("arm_back", ra.arm(*LIMB_O, 0, p, ra.shade(sleeve, 0.12)), ARM_VB),
                          ("arm_front", ra.arm(*LIMB_O, 0, p, sleeve), ARM_VB),
                          ("leg_back", ra.leg(*LIMB_O, 0, ra.Palette(dict(d, legs=ra.shade(p.legs, 0.15)))), LEG_VB),
                          ("leg_front", ra.leg(*LIMB_O, 0, p), LEG_VB)):
        name = f"hero_{s}_{key}"
        save_registry_part(name, vb, body)
        names[key] = name
    return names


HERO_SLOTS = [  # slot, bone, part key, view box, pivot in figure pixels (limbs: in their own space)
    ("cape", "cape", "cape", CAPE_VB, (HX, HY + 21)),
    ("armBack", "armBack", "arm_back", ARM_VB, LIMB_O),
    ("legBack", "legBack", "leg_back", LEG_VB, LIMB_O),
    ("legFront", "legFront", "leg_front", LEG_VB, LIMB_O),
    ("torso", "body", "torso", TORSO_VB, (HX, HIP_Y)),
    ("head", "head", "head", HEAD_VB, NECK),
    ("armFront", "armFront", "arm_front", ARM_VB, LIMB_O),
]


def hero_rig():
    default = ra.HERO_SKINS[0]["rig"]
    per_skin = {d["rig"]: hero_parts(d) for d in ra.HERO_SKINS}
    hip = wpos(HX, HIP_Y)

    def rel(pt, parent):
        a = wpos(*pt)
        return r3(a[0] - parent[0]), r3(a[1] - parent[1])

    bones = [{"name": "root"},
             {"name": "legBack", "parent": "root", "x": r3(-8 * HERO_K), "y": r3(hip[1])},
             {"name": "legFront", "parent": "root", "x": r3(8 * HERO_K), "y": r3(hip[1])},
             {"name": "body", "parent": "root", "x": 0, "y": r3(hip[1])}]
    for name, pt, r in (("cape", (HX, HY + 21), 0), ("armBack", SHOULDER_BACK, -14),
                        ("armFront", SHOULDER_FRONT, 80), ("head", NECK, 0)):
        x, y = rel(pt, hip)
        bones.append({"name": name, "parent": "body", "x": x, "y": y, "rotation": r})
    slots = [Part(per_skin[default][key], vb, piv, HERO_K).slot(slot, bone)
             for slot, bone, key, vb, piv in HERO_SLOTS]
    dead_default = CH + per_skin[default]["head_dead"]
    skins = {}
    for d in ra.HERO_SKINS:
        n = per_skin[d["rig"]]
        att = {slot: CH + n[key] for slot, _, key, _, _ in HERO_SLOTS if slot != "head"}
        att["head"] = {CH + per_skin[default]["head"]: CH + n["head"], dead_default: CH + n["head_dead"]}
        skins[d["rig"]] = {"attachments": att}
    all_slots = [s[0] for s in HERO_SLOTS]
    dead_head = {"head": {"attachment": [{"time": 0, "name": dead_default}]}}
    alive_head = {"head": {"attachment": [{"time": 0, "name": CH + per_skin[default]["head"]}]}}

    def with_alive(slots):
        out = dict(alive_head)
        out.update(slots or {})
        return out

    anims = {
        "idle": clip(1.5, {
            "body": {"scale": scl((0, 1, 1), (0.75, 1.02, 1.02), (1.5, 1, 1))},
            "head": {"rotate": rot((0, 0), (0.75, 2), (1.5, 0))},
            "armBack": {"rotate": rot((0, 0), (0.75, -4), (1.5, 0))},
            "cape": {"rotate": rot((0, 0), (0.75, -3), (1.5, 0))}}, with_alive(None)),
        "move": clip(0.5, {
            "legBack": {"rotate": swing(0.5, 30)},
            "legFront": {"rotate": swing(0.5, -30)},
            "armBack": {"rotate": swing(0.5, -32)},
            "armFront": {"rotate": swing(0.5, 6)},
            "body": {"translate": move((0, 0, 0), (0.125, 0, 0.025), (0.25, 0, 0), (0.375, 0, 0.025), (0.5, 0, 0)),
                     "rotate": rot((0, -4), (0.5, -4))},
            "cape": {"rotate": swing(0.5, 6, 0, -10)}}, with_alive(None)),
        # Falls over backwards and stays down.
        "lose": clip(0.6, {
            "root": {"rotate": rot((0, 0), (0.45, 88, ), (0.52, 80), (0.6, 84), curve="easeIn"),
                     "translate": move((0, 0, 0), (0.45, -0.04, 0.2), (0.6, -0.04, 0.2))},
            "armBack": {"rotate": rot((0, 0), (0.3, 70), (0.6, 60))},
            "armFront": {"rotate": rot((0, 0), (0.3, 60), (0.6, 40))},
            "legFront": {"rotate": rot((0, 0), (0.4, 20), (0.6, 12))}}, dead_head),
        # Chars black in the lava and sinks.
        "deadMagma": clip(1.2, {
            "root": {"translate": move((0, 0, 0), (0.15, 0, 0.05), (1.2, 0, -0.75), curve="easeIn")},
            "armBack": {"rotate": rot((0, 0), (0.3, -150), (0.6, -120), (0.9, -160), (1.2, -140))},
            "armFront": {"rotate": rot((0, 0), (0.3, 40), (0.6, 60), (0.9, 30), (1.2, 50))}},
            merge(tint_all(all_slots, [(0, "#ffffffff"), (0.25, "#ff8a5aff"), (0.6, "#3a2a22ff"),
                                       (1.2, "#2b1d14ff")]), dead_head)),
        "jump": clip(0.4, {
            "legBack": {"rotate": rot((0, 0), (0.2, -35), (0.4, -30))},
            "legFront": {"rotate": rot((0, 0), (0.2, 40), (0.4, 35))},
            "armBack": {"rotate": rot((0, 0), (0.2, -120), (0.4, -110))},
            "body": {"scale": scl((0, 0.95, 1.06), (0.2, 1, 1), (0.4, 1, 1))},
            "cape": {"rotate": rot((0, 0), (0.2, -25), (0.4, -20))}}, with_alive(None)),
        "jumpEnd": clip(0.3, {
            "root": {"scale": scl((0, 1.16, 0.8), (0.12, 0.94, 1.06), (0.3, 1, 1))},
            "cape": {"rotate": rot((0, -15), (0.3, 0))}}, with_alive(None)),
        "pickUp": clip(0.7, {
            "body": {"rotate": rot((0, 0), (0.25, -30), (0.45, -30), (0.7, 0))},
            "armBack": {"rotate": rot((0, 0), (0.25, 40), (0.45, 40), (0.7, 0))},
            "armFront": {"rotate": rot((0, 0), (0.25, -40), (0.45, -40), (0.7, 0))},
            "legFront": {"rotate": rot((0, 0), (0.25, 20), (0.45, 20), (0.7, 0))},
            "legBack": {"rotate": rot((0, 0), (0.25, -12), (0.45, -12), (0.7, 0))}}, with_alive(None)),
        "attack": clip(0.4, {
            "armFront": {"rotate": rot((0, 0), (0.12, 80), (0.22, -70), (0.4, 0))},
            "body": {"rotate": rot((0, 0), (0.12, 8), (0.22, -12), (0.4, 0)),
                     "translate": move((0, 0, 0), (0.22, 0.05, 0), (0.4, 0, 0))},
            "armBack": {"rotate": rot((0, 0), (0.12, -30), (0.22, 20), (0.4, 0))}}, with_alive(None)),
        "win": clip(0.8, {
            "root": {"translate": move((0, 0, 0), (0.2, 0, 0.16), (0.4, 0, 0), (0.8, 0, 0), curve="easeOut"),
                     "scale": scl((0, 1, 1), (0.4, 1, 1), (0.45, 1.1, 0.9), (0.55, 1, 1), (0.8, 1, 1))},
            "armBack": {"rotate": rot((0, -115), (0.2, -135), (0.4, -115), (0.8, -115))},
            "armFront": {"rotate": rot((0, 35), (0.2, 50), (0.4, 35), (0.8, 35))},
            "legBack": {"rotate": rot((0, 0), (0.2, -18), (0.4, 0))},
            "legFront": {"rotate": rot((0, 0), (0.2, 18), (0.4, 0))}}, with_alive(None)),
        "rescue": clip(1.0, {
            "armBack": {"rotate": swing(1.0, 15, 0, -120)},
            "armFront": {"rotate": swing(1.0, -15, 0, 40)},
            "body": {"rotate": swing(1.0, 4), "scale": scl((0, 1, 1), (0.5, 1.02, 1.02), (1.0, 1, 1))},
            "head": {"rotate": swing(1.0, 6)}}, with_alive(None)),
    }
    write_json("Anim/Hero.json", {"bones": bones, "slots": slots, "skins": skins, "animations": anims})

    for d in ra.HERO_SKINS:
        write_json(f"Anim/HeroSkins/{d['rig']}.json", controller(
            HERO_STATES, skeleton="Anim/Hero", skin=d["rig"],
            once=("lose", "deadMagma", "jump", "jumpEnd", "pickUp", "attack")))
        write_json(f"Anim/HeroEffects/{d['rig']}.json", hero_aura(d))


HERO_STATES = ["idle", "move", "lose", "deadMagma", "jump", "jumpEnd", "pickUp", "attack", "win", "rescue"]


def controller(states, skeleton=None, skin=None, once=()):
    doc = {}
    if skeleton:
        doc["skeleton"] = skeleton
    if skin:
        doc["skin"] = skin
    doc["defaultState"] = "idle"
    doc["states"] = {s: {"clip": s, "loop": s not in once} for s in states}
    return doc


def hero_aura(d):
    """A few slow motes of the skin's glory colour rising round the hero."""
    # Paled so that a fading mote still reads as light over the dark wall.
    glow = ra.light(d.get("glory", "#f4c431"), 0.45)
    return {"name": "HeroEffect_" + d["rig"], "components": [{
        "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True,
        "startLifetime": [0.6, 1.0], "startSpeed": [0.15, 0.35], "startSize": [0.14, 0.24],
        "startRotation": [0, 90],
        "startColor": glow, "gravityModifier": -0.02, "simulationSpace": "Local", "maxParticles": 12,
        "rateOverTime": 7, "shape": "Box", "shapeBoxSize": [0.8, 0.8],
        "sprite": "Textures/Fx/sparkle_gold" if d["rig"] in ("goldknight", "king") else "Textures/Fx/spark",
        "colorOverLifetime": True, "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffffa0",
        # Behind the hero's parts (they start at order 5), so the motes frame the silhouette.
        "sortingLayerName": "Default", "sortingOrder": 1}]}


# ---------------------------------------------------------------------------------------------------------
# Goblins, archer, princess, bug, chest: drawn straight in rig space (100 px per unit)
# ---------------------------------------------------------------------------------------------------------
K = 0.01
GREEN, GREEN_D = "#6fbf3b", "#4f9a2a"
LEATHER, LEATHER_D = "#8a5a2b", "#5a3720"
WOOD, WOOD_D = "#b7793f", "#7d4f26"
GOLD, GOLD_D = "#f4c431", "#c98f12"


def limb(name, length, width, fill, end_fill=None, end_r=None, foot=False, extra=""):
    """A hanging limb with its pivot at the top; a hand (circle) or a boot at the end."""
    w = width + 14
    h = length + 14
    pic = Pic(w, h, stroke=3)
    cx, top = w / 2, 5
    pic.rect(cx - width / 2, top, width, length, fill, rx=width / 2)
    if foot:
        pic.path(f"M{cx - width / 2 - 1} {top + length - 5} h{width + 6} a3 3 0 0 1 -2 5 h-{width + 4} z",
                 end_fill or LEATHER_D)
    elif end_fill:
        pic.circle(cx, top + length, end_r or width * 0.55, end_fill)
    if extra:
        pic.add(extra.format(cx=cx, top=top, end=top + length))
    save_pic(name, pic)
    return Part(name, (0, 0, w, h), (cx, top + 2), K)


def goblin_head(name, hood=None, dead=False):
    w, h = 84, 70
    pic = Pic(w, h, stroke=3)
    cx, cy = 40, 38
    # Ears stick out either side: the goblin silhouette.
    pic.path(f"M{cx - 16} {cy - 6} L{cx - 38} {cy - 16} L{cx - 20} {cy + 6} Z", GREEN)
    pic.path(f"M{cx + 16} {cy - 6} L{cx + 40} {cy - 18} L{cx + 22} {cy + 6} Z", GREEN)
    if hood:
        pic.path(f"M{cx - 24} {cy + 12} C{cx - 28} {cy - 14} {cx - 14} {cy - 30} {cx + 2} {cy - 30} "
                 f"C{cx + 22} {cy - 30} {cx + 30} {cy - 12} {cx + 26} {cy + 12} Z", hood)
    pic.ellipse(cx + 2, cy, 23, 21, GREEN)
    pic.shade(f"M{cx + 14} {cy + 16} A23 21 0 0 0 {cx + 24} {cy - 4} L{cx + 18} {cy + 2} Z", GREEN_D)
    if hood:
        pic.path(f"M{cx - 22} {cy - 4} C{cx - 20} {cy - 22} {cx - 6} {cy - 28} {cx + 4} {cy - 28} "
                 f"C{cx + 18} {cy - 28} {cx + 26} {cy - 16} {cx + 26} {cy - 6} "
                 f"C{cx + 16} {cy - 14} {cx - 8} {cy - 16} {cx - 22} {cy - 4} Z", hood)
    ex = cx + 9
    if dead:
        for x in (ex - 8, ex + 7):
            pic.line(f"M{x - 4} {cy - 6} L{x + 4} {cy + 2} M{x + 4} {cy - 6} L{x - 4} {cy + 2}", OUT, 2.6)
        pic.line(f"M{ex - 8} {cy + 11} q4 -3 8 0 t8 0", OUT, 2.2)
    else:
        # Angry brows over yellow eyes, a grin with one tooth.
        for x in (ex - 8, ex + 7):
            pic.ellipse(x, cy - 2, 5, 5.5, "#ffe14d", sw=2)
            pic.circle(x + 1.5, cy - 1.5, 2.4, OUT, stroke=None)
        pic.line(f"M{ex - 14} {cy - 11} L{ex - 3} {cy - 7} M{ex + 1} {cy - 7} L{ex + 12} {cy - 11}", OUT, 3)
        pic.path(f"M{ex - 10} {cy + 9} Q{ex} {cy + 16} {ex + 10} {cy + 8} Z", "#5a1e1e", sw=2.2)
        pic.path(f"M{ex + 2} {cy + 10} l2 4 l2 -4.6 z", "#ffffff", sw=1.4)
        pic.circle(cx + 20, cy + 3, 3.5, GREEN_D, stroke=None)  # nose
    save_pic(name, pic)
    return Part(name, (0, 0, w, h), (cx + 2, cy + 20), K)


def goblin_torso(name, fill, belt=LEATHER_D, quiver=False):
    w, h = 56, 42
    pic = Pic(w, h, stroke=3)
    if quiver:
        pic.rect(4, 2, 11, 30, LEATHER, rx=3, extra=' transform="rotate(-20 10 17)"')
        for i in range(3):
            pic.path(f"M{6 + i * 4} 2 l-2 -6 l5 2 z", "#ffffff", sw=1.5)
    pic.path(f"M{w / 2 - 15} 4 h30 a5 5 0 0 1 5 5 v20 l3 9 h-46 l3 -9 v-20 a5 5 0 0 1 5 -5 z", fill)
    pic.shade(f"M{w / 2 + 8} 7 h6 v24 l2 6 h-8 z", "#2b1d14", 0.25)
    pic.rect(w / 2 - 18, 25, 36, 6, belt, rx=2)
    pic.rect(w / 2 - 3, 24, 7, 8, GOLD, rx=1.5, sw=2)
    pic.line(f"M{w / 2 - 14} 36 l4 -4 M{w / 2 - 2} 37 l3 -5 M{w / 2 + 10} 36 l3 -4", OUT, 2)
    save_pic(name, pic)
    return Part(name, (0, 0, w, h), (w / 2, 34), K)


def club(name):
    w, h = 30, 56
    pic = Pic(w, h, stroke=3)
    pic.path(f"M{w / 2 - 3} 50 L{w / 2 - 7} 14 C{w / 2 - 8} 2 {w / 2 + 8} 2 {w / 2 + 8} 14 L{w / 2 + 3} 50 Z", WOOD)
    pic.shade(f"M{w / 2 + 2} 10 C{w / 2 + 6} 12 {w / 2 + 6} 20 {w / 2 + 4} 30 L{w / 2 + 1} 30 Z", WOOD_D)
    for x, y in ((w / 2 - 5, 16), (w / 2 + 4, 22), (w / 2 - 2, 8)):
        pic.path(f"M{x} {y} l-4 -2 l3 -3 z", "#e8e0d0", sw=1.5)
    save_pic(name, pic)
    return Part(name, (0, 0, w, h), (w / 2, 46), K)


def bow(name, drawn):
    w, h = 44, 56
    pic = Pic(w, h, stroke=2.6)
    gx, gy = 12, 28  # string line
    pull = 12 if drawn else 0
    pic.line(f"M{gx} {gy - 24} L{gx - pull} {gy} L{gx} {gy + 24}", OUT, 1.8)
    pic.path(f"M{gx} {gy - 25} C{gx + 24} {gy - 20} {gx + 26} {gy + 20} {gx} {gy + 25} "
             f"C{gx + 14} {gy + 16} {gx + 14} {gy - 16} {gx} {gy - 25} Z", WOOD)
    pic.rect(gx + 14, gy - 5, 7, 10, LEATHER_D, rx=2, sw=2)
    if drawn:
        pic.line(f"M{gx - pull} {gy} L{gx + 28} {gy}", WOOD_D, 2.4)
        pic.path(f"M{gx + 26} {gy - 4} L{gx + 32} {gy} L{gx + 26} {gy + 4} Z", "#d9dde3", sw=1.4)
    save_pic(name, pic)
    return Part(name, (0, 0, w, h), (gx + 17, gy), K)


def biped(kind, head, head_dead, torso, arm_b, arm_f, leg_b, leg_f, hip_y, neck_y, shoulder_dx, extras=()):
    bones = [{"name": "root"},
             {"name": "legBack", "parent": "root", "x": -0.07, "y": hip_y},
             {"name": "legFront", "parent": "root", "x": 0.07, "y": hip_y},
             {"name": "body", "parent": "root", "y": hip_y},
             {"name": "armBack", "parent": "body", "x": -shoulder_dx, "y": neck_y - 0.06, "rotation": -10},
             {"name": "armFront", "parent": "body", "x": shoulder_dx, "y": neck_y - 0.06, "rotation": 10},
             {"name": "head", "parent": "body", "y": neck_y}]
    slots = [arm_b.slot("armBack", "armBack"), leg_b.slot("legBack", "legBack"),
             leg_f.slot("legFront", "legFront"), torso.slot("torso", "body"), head.slot("head", "head")]
    slots += list(extras)
    slots.append(arm_f.slot("armFront", "armFront"))
    return bones, slots


def walk(period=0.5, legs=30, arms=28, bob=0.025, lean=-5):
    return {"legBack": {"rotate": swing(period, legs)}, "legFront": {"rotate": swing(period, -legs)},
            "armBack": {"rotate": swing(period, -arms, 0, -10)}, "armFront": {"rotate": swing(period, arms, 0, 10)},
            "body": {"translate": move((0, 0, 0), (period / 4, 0, bob), (period / 2, 0, 0),
                                       (period * 3 / 4, 0, bob), (period, 0, 0)),
                     "rotate": rot((0, lean), (period, lean))}}


def breathe(d=1.5):
    return {"body": {"scale": scl((0, 1, 1), (d / 2, 1.02, 1.02), (d, 1, 1))},
            "head": {"rotate": rot((0, 0), (d / 2, 2), (d, 0))}}


def fall(dead_head, d=0.6):
    return clip(d, {
        "root": {"rotate": rot((0, 0), (d * 0.75, 90), (d * 0.87, 82), (d, 86), curve="easeIn"),
                 "translate": move((0, 0, 0), (d * 0.75, -0.04, 0.2), (d, -0.04, 0.2))},
        "armBack": {"rotate": rot((0, 0), (d / 2, 60))},
        "armFront": {"rotate": rot((0, 0), (d / 2, 50))}},
        {"head": {"attachment": [{"time": 0, "name": CH + dead_head}]}})


def alive(head):
    return {"head": {"attachment": [{"time": 0, "name": CH + head}]}}


def goblin_rigs():
    # Goblin: big green head, leather tunic, a spiked club in the front hand.
    gh = goblin_head("goblin_head")
    goblin_head("goblin_head_dead", dead=True)
    gt = goblin_torso("goblin_torso", LEATHER)
    ab = limb("goblin_arm_back", 18, 9, GREEN_D, GREEN_D, 5)
    af = limb("goblin_arm_front", 18, 9, GREEN, GREEN, 5)
    lb = limb("goblin_leg_back", 16, 10, GREEN_D, LEATHER_D, foot=True)
    lf = limb("goblin_leg_front", 16, 10, GREEN, LEATHER_D, foot=True)
    cl = club("goblin_club")
    bones, slots = biped("Goblin", gh, None, gt, ab, af, lb, lf, 0.2, 0.3, 0.17)
    bones.append({"name": "club", "parent": "armFront", "y": -0.19, "rotation": -40})
    slots.insert(len(slots) - 1, cl.slot("club", "club"))
    anims = {
        "idle": clip(1.5, breathe(), alive("goblin_head")),
        "move": clip(0.5, walk(), alive("goblin_head")),
        "dead": fall("goblin_head_dead"),
        "attack": clip(0.4, {
            "armFront": {"rotate": rot((0, 0), (0.14, 150), (0.24, -30), (0.4, 0))},
            "body": {"rotate": rot((0, 0), (0.14, 10), (0.24, -14), (0.4, 0))}}, alive("goblin_head")),
    }
    write_json("Anim/Goblin.json", {"bones": bones, "slots": slots, "animations": anims})
    write_json("Anim/Controllers/Goblin.json", controller(["idle", "move", "dead", "attack"], once=("dead", "attack")))

    # Archer: a hooded goblin with a quiver and a bow.
    hood = "#3f6a34"
    ah = goblin_head("archer_head", hood=hood)
    goblin_head("archer_head_dead", hood=hood, dead=True)
    at = goblin_torso("archer_torso", "#5e7a3a", quiver=True)
    aab = limb("archer_arm_back", 18, 9, GREEN_D, GREEN_D, 5)
    aaf = limb("archer_arm_front", 18, 9, GREEN, GREEN, 5)
    alb = limb("archer_leg_back", 16, 10, GREEN_D, LEATHER_D, foot=True)
    alf = limb("archer_leg_front", 16, 10, GREEN, LEATHER_D, foot=True)
    bw = bow("archer_bow", False)
    bow("archer_bow_drawn", True)
    bones, slots = biped("GoblinArcher", ah, None, at, aab, aaf, alb, alf, 0.2, 0.3, 0.15)
    bones.append({"name": "bow", "parent": "armFront", "y": -0.19, "rotation": -10})
    slots.insert(len(slots) - 1, bw.slot("bow", "bow"))
    relaxed, drawn = CH + "archer_bow", CH + "archer_bow_drawn"
    anims = {
        "idle": clip(1.5, breathe(), dict(alive("archer_head"), bow={"attachment": [{"time": 0, "name": relaxed}]})),
        "move": clip(0.5, walk(), dict(alive("archer_head"), bow={"attachment": [{"time": 0, "name": relaxed}]})),
        "dead": fall("archer_head_dead"),
        # Raise, draw, hold, release at 0.8, recover by 1.1.
        "attack": clip(1.1, {
            "armFront": {"rotate": rot((0, 0), (0.25, 80), (0.8, 80), (0.9, 84), (1.1, 0))},
            "bow": {"rotate": rot((0, 0), (0.25, -80), (0.8, -80), (1.1, 0))},
            "armBack": {"rotate": rot((0, 0), (0.25, 95), (0.55, 60), (0.8, 60), (0.85, 100), (1.1, 0))},
            "body": {"rotate": rot((0, 0), (0.55, -6), (0.8, -6), (0.9, 4), (1.1, 0))}},
            dict(alive("archer_head"), bow={"attachment": [{"time": 0, "name": relaxed},
                                                           {"time": 0.4, "name": drawn},
                                                           {"time": 0.8, "name": relaxed}]}),
            [{"time": 0.8, "name": "shoot"}]),
    }
    write_json("Anim/GoblinArcher.json", {"bones": bones, "slots": slots, "animations": anims})
    write_json("Anim/Controllers/GoblinArcher.json",
               controller(["idle", "move", "dead", "attack"], once=("dead", "attack")))


PINK, PINK_D = "#ff8fc0", "#e0609a"
HAIR = "#ffd45a"
SKIN = "#f6c9a0"


def princess_rig():
    # Head: golden hair, crown, big eyes.
    def head(name, dead):
        w, h = 80, 84
        pic = Pic(w, h, stroke=3)
        cx, cy = 40, 48
        pic.path(f"M{cx - 24} {cy + 26} C{cx - 30} {cy} {cx - 26} {cy - 22} {cx} {cy - 24} "
                 f"C{cx + 22} {cy - 22} {cx + 26} {cy} {cx + 18} {cy + 14} Z", HAIR)
        pic.circle(cx, cy, 20, SKIN)
        pic.path(f"M{cx - 21} {cy - 2} C{cx - 20} {cy - 20} {cx - 4} {cy - 24} {cx + 8} {cy - 20} "
                 f"C{cx + 18} {cy - 16} {cx + 22} {cy - 8} {cx + 21} {cy - 2} "
                 f"C{cx + 10} {cy - 12} {cx - 6} {cy - 6} {cx - 21} {cy - 2} Z", HAIR)
        ex = cx + 4
        if dead:
            for x in (ex - 8, ex + 8):
                pic.line(f"M{x - 3.5} {cy - 1} L{x + 3.5} {cy + 6} M{x + 3.5} {cy - 1} L{x - 3.5} {cy + 6}", OUT, 2.6)
            pic.line(f"M{ex - 4} {cy + 13} q2 -2 4 0 t4 0", OUT, 2)
        else:
            for x in (ex - 8, ex + 8):
                pic.ellipse(x, cy + 3, 3.4, 4.4, OUT, stroke=None)
                pic.circle(x - 1, cy + 1.4, 1.3, "#ffffff", stroke=None)
                pic.line(f"M{x - 3} {cy - 3} l-2 -2", OUT, 1.6)
            pic.ellipse(ex - 13, cy + 10, 3.6, 2.2, "#ff8f8f", stroke=None, extra=' opacity="0.6"')
            pic.ellipse(ex + 13, cy + 10, 3.6, 2.2, "#ff8f8f", stroke=None, extra=' opacity="0.6"')
            pic.line(f"M{ex - 4} {cy + 12} Q{ex} {cy + 16} {ex + 4} {cy + 12}", OUT, 2.2)
        pic.path(f"M{cx - 13} {cy - 18} L{cx - 15} {cy - 36} L{cx - 6} {cy - 27} L{cx} {cy - 40} "
                 f"L{cx + 6} {cy - 27} L{cx + 15} {cy - 36} L{cx + 13} {cy - 18} Z", GOLD)
        pic.circle(cx, cy - 24, 2.6, "#e5483b", sw=1.5)
        save_pic(name, pic)
        return Part(name, (0, 0, w, h), (cx, cy + 20), K)

    ph = head("princess_head", False)
    head("princess_head_dead", True)
    # Dress: a bell skirt down to the feet, drawn from the waist.
    w, h = 64, 52
    pic = Pic(w, h, stroke=3)
    pic.path(f"M{w / 2 - 11} 4 h22 l4 14 C{w / 2 + 22} 28 {w / 2 + 28} 40 {w / 2 + 28} 46 Q{w / 2} 52 {w / 2 - 28} 46 "
             f"C{w / 2 - 28} 40 {w / 2 - 22} 28 {w / 2 - 15} 18 Z", PINK)
    pic.shade(f"M{w / 2 + 10} 20 C{w / 2 + 18} 30 {w / 2 + 22} 40 {w / 2 + 22} 46 L{w / 2 + 14} 47 Z", PINK_D)
    pic.rect(w / 2 - 14, 15, 28, 5, GOLD, rx=2, sw=2)
    pic.path(f"M{w / 2 - 24} 44 q6 4 12 0 q6 4 12 0 q6 4 12 0 q6 4 12 0", "none")
    pic.shine(f"M{w / 2 - 8} 8 v6")
    save_pic("princess_dress", pic)
    dress = Part("princess_dress", (0, 0, w, h), (w / 2, 18), K)
    ab = limb("princess_arm_back", 16, 8, PINK_D, SKIN, 4.5)
    af = limb("princess_arm_front", 16, 8, PINK, SKIN, 4.5)
    bones = [{"name": "root"},
             {"name": "body", "parent": "root", "y": 0.34},
             {"name": "armBack", "parent": "body", "x": -0.09, "y": 0.12, "rotation": -12},
             {"name": "armFront", "parent": "body", "x": 0.09, "y": 0.12, "rotation": 12},
             {"name": "head", "parent": "body", "y": 0.15}]
    slots = [ab.slot("armBack", "armBack"), dress.slot("dress", "body"), ph.slot("head", "head"),
             af.slot("armFront", "armFront")]
    hop = lambda d: {  # noqa: E731
        "root": {"translate": move((0, 0, 0), (d * 0.3, 0, 0.14), (d * 0.6, 0, 0), (d, 0, 0), curve="easeOut"),
                 "scale": scl((0, 1, 1), (d * 0.6, 1, 1), (d * 0.68, 1.08, 0.92), (d * 0.8, 1, 1), (d, 1, 1))}}
    win = hop(0.8)
    win.update({"armBack": {"rotate": rot((0, -100), (0.3, -120), (0.8, -100))},
                "armFront": {"rotate": rot((0, 100), (0.3, 120), (0.8, 100))}})
    rescue = hop(0.7)
    rescue.update({"armBack": {"rotate": rot((0, 50), (0.35, 65), (0.7, 50))},
                   "armFront": {"rotate": rot((0, 60), (0.35, 75), (0.7, 60))},
                   "head": {"rotate": rot((0, 0), (0.35, 8), (0.7, 0))}})
    anims = {
        "idle": clip(1.5, dict(breathe(), armFront={"rotate": rot((0, 0), (0.75, 6), (1.5, 0))}), alive("princess_head")),
        "lose": fall("princess_head_dead"),
        "win": clip(0.8, win, alive("princess_head")),
        "rescue": clip(0.7, rescue, alive("princess_head")),
    }
    write_json("Anim/Princess.json", {"bones": bones, "slots": slots, "animations": anims})
    write_json("Anim/Controllers/Princess.json", controller(["idle", "lose", "win", "rescue"], once=("lose",)))


SHELL, SHELL_D = "#7a4fc4", "#5a3596"
BUG_K = 0.012  # the bug is drawn small and shown a little larger (0.45 tall)


def bug_rig():
    # Shell
    w, h = 50, 34
    pic = Pic(w, h, stroke=2.5)
    pic.path(f"M4 28 C4 8 16 3 26 3 C38 3 47 12 47 28 Z", SHELL)
    pic.line("M26 4 V27", OUT, 2.2)
    pic.shade("M30 6 C40 8 45 16 45 27 L36 27 Z", SHELL_D, 0.6)
    for x, y in ((15, 14), (36, 16), (20, 23)):
        pic.circle(x, y, 3, "#b99af0", stroke=None)
    pic.shine("M10 18 C12 11 16 8 21 7", width=2.6)
    save_pic("bug_shell", pic)
    shell = Part("bug_shell", (0, 0, w, h), (26, 28), BUG_K)
    # Head with antennae
    hw, hh = 30, 30
    hp = Pic(hw, hh, stroke=2.5)
    hp.line("M12 14 C10 6 6 4 3 3 M16 13 C18 6 22 3 25 2", OUT, 2)
    hp.circle(3, 3, 2.2, "#ff8fc0", sw=1.5)
    hp.circle(25, 2.5, 2.2, "#ff8fc0", sw=1.5)
    hp.circle(14, 20, 9, "#3b2f45")
    hp.circle(17, 18, 3.6, "#ffffff", sw=1.5)
    hp.circle(18, 18.5, 1.8, OUT, stroke=None)
    hp.path("M18 25 l3 4 l2 -4.6", "#ffffff", sw=1.4)
    save_pic("bug_head", hp)
    head = Part("bug_head", (0, 0, hw, hh), (8, 22), BUG_K)
    hp2 = Pic(hw, hh, stroke=2.5)
    hp2.line("M12 14 C10 6 6 4 3 3 M16 13 C18 6 22 3 25 2", OUT, 2)
    hp2.circle(14, 20, 9, "#3b2f45")
    hp2.line("M14 16 l6 6 M20 16 l-6 6", "#ffffff", 2)
    save_pic("bug_head_dead", hp2)

    # Three little legs hanging from the shell's rim
    def legs(name, fill):
        lw, lh = 44, 16
        lp = Pic(lw, lh, stroke=2.2)
        for x in (8, 22, 36):
            lp.line(f"M{x} 2 L{x - 3} 9 L{x + 1} 13", OUT, 6)
            lp.line(f"M{x} 2 L{x - 3} 9 L{x + 1} 13", fill, 2.6)
        save_pic(name, lp)
        return Part(name, (0, 0, lw, lh), (22, 2), BUG_K)

    lb = legs("bug_legs_back", SHELL_D)
    lf = legs("bug_legs_front", "#9a72dc")
    bones = [{"name": "root"},
             {"name": "body", "parent": "root", "y": 0.144},
             {"name": "legsBack", "parent": "body", "x": -0.024, "y": 0.024},
             {"name": "legsFront", "parent": "body", "x": 0.024, "y": 0.0},
             {"name": "head", "parent": "body", "x": 0.24, "y": 0.024}]
    slots = [lb.slot("legsBack", "legsBack"), head.slot("head", "head"), shell.slot("shell", "body"),
             lf.slot("legsFront", "legsFront")]
    anims = {
        "idle": clip(1.5, {"body": {"scale": scl((0, 1, 1), (0.75, 1.02, 1.02), (1.5, 1, 1))},
                           "head": {"rotate": rot((0, 0), (0.75, 6), (1.5, 0))}}, alive("bug_head")),
        "move": clip(0.3, {"legsBack": {"rotate": swing(0.3, 14)}, "legsFront": {"rotate": swing(0.3, -14)},
                           "body": {"translate": move((0, 0, 0), (0.075, 0, 0.012), (0.15, 0, 0), (0.225, 0, 0.012),
                                                      (0.3, 0, 0))}}, alive("bug_head")),
        # Rolls onto its back, legs kicking.
        "dead": clip(0.6, {"root": {"rotate": rot((0, 0), (0.4, 180), (0.5, 170), (0.6, 180)),
                                    "translate": move((0, 0, 0), (0.2, 0, 0.3), (0.4, 0, 0.44), (0.6, 0, 0.44))},
                           "legsFront": {"rotate": rot((0, 0), (0.45, 20), (0.52, -20), (0.6, 10))}},
                     {"head": {"attachment": [{"time": 0, "name": CH + "bug_head_dead"}]}}),
        "attack": clip(0.4, {"body": {"translate": move((0, 0, 0), (0.12, -0.04, 0), (0.22, 0.1, 0), (0.4, 0, 0)),
                                      "rotate": rot((0, 0), (0.12, 8), (0.22, -8), (0.4, 0))},
                             "head": {"rotate": rot((0, 0), (0.12, 15), (0.22, -20), (0.4, 0))}}, alive("bug_head")),
    }
    write_json("Anim/Bug.json", {"bones": bones, "slots": slots, "animations": anims})
    write_json("Anim/Controllers/Bug.json", controller(["idle", "move", "dead", "attack"], once=("dead", "attack")))


def chest_rig():
    # Base 0.7 x 0.36, lid 0.7 x 0.2 hinged at its back (left) edge.
    w, h = 76, 42
    pic = Pic(w, h, stroke=3)
    pic.rect(3, 3, 70, 36, WOOD, rx=4)
    pic.shade("M52 5 h18 v31 h-18 z", WOOD_D, 0.5)
    for x in (12, 58):
        pic.rect(x - 4, 3, 8, 36, GOLD, rx=1.5, sw=2.4)
    pic.line("M8 16 H68", WOOD_D, 2)
    pic.rect(31, 3, 14, 13, GOLD, rx=2.5, sw=2.4)
    pic.circle(38, 9, 2.2, OUT, stroke=None)
    save_pic("chest_base", pic)
    base = Part("chest_base", (0, 0, w, h), (38, 39), K)
    lw, lh = 76, 26
    lp = Pic(lw, lh, stroke=3)
    lp.path("M3 23 V12 C3 4 10 2 18 2 H58 C66 2 73 4 73 12 V23 Z", WOOD)
    lp.shade("M54 4 C64 4 70 8 70 12 V21 H54 Z", WOOD_D, 0.5)
    for x in (12, 58):
        lp.rect(x - 4, 2, 8, 21, GOLD, rx=1.5, sw=2.4)
    lp.rect(31, 14, 14, 10, GOLD, rx=2.5, sw=2.4)
    lp.shine("M10 8 C14 5 20 5 26 5")
    save_pic("chest_lid", lp)
    lid = Part("chest_lid", (0, 0, lw, lh), (3, 23), K)
    gw, gh = 70, 30
    gp = Pic(gw, gh, stroke=2.5)
    gp.path("M4 28 C8 14 20 8 35 8 C50 8 62 14 66 28 Z", GOLD)
    for x, y in ((18, 20), (30, 14), (44, 16), (54, 22), (36, 23)):
        gp.ellipse(x, y, 5, 3, "#ffe38a", sw=1.6)
    gp.path("M26 6 l2 -5 l2 5 l5 2 l-5 2 l-2 5 l-2 -5 l-5 -2 z", "#ffffff", sw=1.2)
    save_pic("chest_gold", gp)
    gold = Part("chest_gold", (0, 0, gw, gh), (35, 28), K)
    bones = [{"name": "root"},
             {"name": "base", "parent": "root"},
             {"name": "gold", "parent": "base", "y": 0.32},
             {"name": "lid", "parent": "base", "x": -0.35, "y": 0.35}]
    gslot = gold.slot("gold", "gold")
    gslot["attachment"] = ""
    slots = [gslot, base.slot("base", "base"), lid.slot("lid", "lid")]
    anims = {
        "idle": clip(1.5, {"lid": {"rotate": rot((0, 0), (1.5, 0))}},
                     {"gold": {"attachment": [{"time": 0, "name": None}]}}),
        "OpenChest": clip(0.5, {
            # The lid lifts on its hinge and stays on the chest: tilted open, never upright beside it.
            "lid": {"rotate": rot((0, 0), (0.08, -3), (0.3, 46), (0.4, 34), (0.5, 38))},
            "base": {"scale": scl((0, 1, 1), (0.08, 1.06, 0.92), (0.2, 1, 1), (0.5, 1, 1))},
            "gold": {"scale": scl((0, 0.6, 0.3), (0.3, 1.1, 1.1), (0.5, 1, 1))}},
            {"gold": {"attachment": [{"time": 0, "name": None}, {"time": 0.15, "name": CH + "chest_gold"}]}}),
    }
    write_json("Anim/Chest.json", {"bones": bones, "slots": slots, "animations": anims})
    write_json("Anim/Controllers/Chest.json", controller(["idle", "OpenChest"], once=("OpenChest",)))


# ---------------------------------------------------------------------------------------------------------
# Sprites
# ---------------------------------------------------------------------------------------------------------
STEEL, STEEL_L = "#d9dde3", "#f4f6f8"


def blade(pic, x0, y, length, width):
    """A sword lying along +x from its grip at (x0, y)."""
    pic.rect(x0 - 14, y - 3, 14, 6, LEATHER_D, rx=3)
    pic.circle(x0 - 16, y, 4, GOLD)
    pic.path(f"M{x0 + 3} {y - width / 2} H{x0 + length - 8} L{x0 + length} {y} L{x0 + length - 8} {y + width / 2} "
             f"H{x0 + 3} Z", STEEL)
    pic.line(f"M{x0 + 8} {y} H{x0 + length - 10}", STEEL_L, 1.6)
    pic.rect(x0 - 1, y - 10, 6, 20, GOLD, rx=2.5)


def sprites():
    # In the hero's hand: 0.5 long pointing up-right, the grip at the picture's centre.
    p = Pic(80, 80, stroke=3)
    g = ' transform="rotate(-45 40 40)"'
    inner = Pic(80, 80, stroke=3)
    blade(inner, 40, 40, 36, 8)
    p.add(f'<g{g}>' + "".join(inner.parts) + "</g>")
    save_pic("knife_hand", p)
    # Pickup: 0.7 long, lying.
    p = Pic(70, 22, stroke=3)
    blade(p, 18, 11, 50, 9)
    save_pic("sword", p)
    # Arrow: 0.7 long pointing +x, so it reads in flight beside a 0.9 tall character.
    p = Pic(70, 16, stroke=2)
    p.line("M6 8 H56", OUT, 5.2)
    p.line("M6 8 H56", WOOD, 3)
    p.path("M2 1.5 L14 8 L2 14.5 L7 8 Z", "#ffffff", sw=1.6)
    p.path("M9 1.5 L19 8 L9 14.5 L13 8 Z", "#e5483b", sw=1.6)
    p.path("M52 2 L68.5 8 L52 14 L55 8 Z", STEEL, sw=1.8)
    p.shine("M55 6.5 L62 7.5", 1.4, 0.7)
    save_pic("arrow", p)
    # Gold pile: 0.8 wide heap with coins on top.
    p = Pic(80, 44, stroke=3)
    p.path("M4 41 C8 24 22 10 40 9 C58 10 72 24 76 41 Z", GOLD)
    p.shade("M52 14 C64 20 70 30 73 40 H56 Z", GOLD_D, 0.5)
    for x, y in ((22, 30), (36, 20), (50, 26), (60, 34), (30, 37), (44, 34)):
        p.ellipse(x, y, 6, 3.6, "#ffe38a", sw=1.8)
    p.rect(12, 30, 12, 12, "#3fa9f5", rx=2, sw=2, extra=' transform="rotate(-20 18 36)"')
    p.path("M34 8 l2 -6 l2 6 l6 2 l-6 2 l-2 6 l-2 -6 l-6 -2 z", "#ffffff", sw=1.2)
    p.shine("M18 26 C22 20 28 15 34 13")
    save_pic("gold_pile", p)
    # Coins, 0.25 across: the turn of a spin (front, three-quarter, edge).
    for i, rx in enumerate((11, 7.5, 3)):
        p = Pic(25, 25, stroke=2.4)
        p.ellipse(12.5, 12.5, rx, 11, GOLD)
        if rx > 4:
            p.ellipse(12.5, 12.5, rx * 0.62, 7, "none", sw=1.8)
            p.shine(f"M{12.5 - rx * 0.5} 9 Q{12.5 - rx * 0.3} 6 12.5 5.5", width=2)
        save_pic(f"coin_{i}", p)
    # Special gift, 0.6: a wrapped box with a bow.
    p = Pic(60, 60, stroke=3)
    p.rect(8, 24, 44, 32, "#e5483b", rx=3)
    p.rect(5, 16, 50, 12, "#ff6b5e", rx=3)
    p.rect(26, 16, 8, 40, GOLD, sw=2.4)
    p.path("M30 16 C20 2 8 6 14 14 C17 17 24 17 30 16 Z", GOLD, sw=2.4)
    p.path("M30 16 C40 2 52 6 46 14 C43 17 36 17 30 16 Z", GOLD, sw=2.4)
    p.shade("M40 28 h10 v26 h-10 z", "#a32a2a", 0.4)
    p.shine("M12 20 h10")
    save_pic("gift_marker", p)
    # Ice: 0.8 x 1 translucent block laid over a frozen character.
    p = Pic(80, 100, stroke=3)
    p.path("M8 12 L22 4 L62 6 L74 16 L76 88 L62 96 L16 96 L4 86 Z", "#9ff0ff", extra=' fill-opacity="0.55"')
    p.line("M18 20 L30 14 M16 32 L22 28 M58 70 L66 62", "#ffffff", 3, 0.9)
    p.path("M50 10 L60 12 L54 40 Z", "#ffffff", stroke=None, extra=' opacity="0.45"')
    save_pic("ice", p)


def fx_sprites():
    def save(name, pic):
        write(f"Textures/Fx/{name}.svg", pic.svg())

    # Ghost: a small white spirit with a wavy tail.
    p = Pic(50, 56, stroke=2.6)
    p.path("M8 50 C6 30 8 6 25 5 C42 6 44 30 42 50 L36 45 L31 52 L25 46 L19 52 L14 45 Z", "#ffffff",
           extra=' fill-opacity="0.9"')
    p.ellipse(19, 22, 3, 4.5, OUT, stroke=None)
    p.ellipse(31, 22, 3, 4.5, OUT, stroke=None)
    p.ellipse(25, 33, 4, 5, OUT, stroke=None)
    p.ellipse(13, 29, 3, 1.8, "#ff8fc0", stroke=None, extra=' opacity="0.6"')
    p.ellipse(37, 29, 3, 1.8, "#ff8fc0", stroke=None, extra=' opacity="0.6"')
    save("ghost", p)
    # Slash: a bright crescent.
    p = Pic(80, 80, stroke=0.01)
    p.path("M8 70 C20 30 44 10 74 6 C52 18 32 40 14 72 Z", "#ffffff", stroke=None)
    p.path("M16 64 C28 36 46 20 66 12", "none", stroke="#fff3b0", sw=3)
    save("slash", p)
    # Blow: a comic star burst.
    p = Pic(60, 60, stroke=2.6)
    pts = []
    for i in range(16):
        r = 28 if i % 2 == 0 else 13
        a = math.pi * 2 * i / 16
        pts.append(f"{30 + r * math.cos(a):.1f} {30 + r * math.sin(a):.1f}")
    p.path("M" + " L".join(pts) + " Z", "#ffd23f")
    p.circle(30, 30, 9, "#ffffff", stroke=None)
    save("blow", p)
    # Heart
    p = Pic(40, 36, stroke=2.6)
    p.path("M20 33 C6 24 2 16 4 10 C6 3 16 2 20 10 C24 2 34 3 36 10 C38 16 34 24 20 33 Z", "#ff5c8a")
    p.shine("M9 10 C10 7 12 6 14 6", width=2.4, opacity=0.8)
    save("heart", p)
    # Gold sparkle: a four-pointed star.
    p = Pic(30, 30, stroke=1.6)
    p.path("M15 1 C16 11 19 14 29 15 C19 16 16 19 15 29 C14 19 11 16 1 15 C11 14 14 11 15 1 Z", "#ffe38a")
    p.circle(15, 15, 3, "#ffffff", stroke=None)
    save("sparkle_gold", p)


def fx_templates():
    def ps(**kw):
        base = {"type": "ParticleSystem", "looping": False, "playOnAwake": True, "simulationSpace": "World",
                "rateOverTime": 0, "colorOverLifetime": True, "sortingLayerName": "Effect"}
        base.update(kw)
        return base

    fx = {
        # The spirit of a beaten character floats up and fades.
        "Ghost": ps(duration=1.2, startLifetime=1.2, startSpeed=0.9, startSize=0.5, gravityModifier=-0.02,
                    maxParticles=2, bursts=[{"time": 0, "count": 1}], shape="Cone", shapeAngle=0, shapeRadius=0.01,
                    sprite="Textures/Fx/ghost", startColor="#ffffff",
                    colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#ffffff00"),
        "Slash": ps(duration=0.3, startLifetime=0.25, startSpeed=0, startSize=0.9, startRotation=[-20, 20],
                    maxParticles=2, bursts=[{"time": 0, "count": 1}], shape="Circle", shapeRadius=0.01,
                    sprite="Textures/Fx/slash", startColor="#ffffff",
                    colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#ffffff00"),
        "Blow": ps(duration=0.35, startLifetime=0.35, startSpeed=0, startSize=[0.5, 0.6], startRotation=[0, 45],
                   maxParticles=2, bursts=[{"time": 0, "count": 1}], shape="Circle", shapeRadius=0.01,
                   sprite="Textures/Fx/blow", startColor="#ffffff",
                   colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#ffffff00"),
        "Hearts": ps(duration=0.8, startLifetime=[0.8, 1.2], startSpeed=[0.6, 1.2], startSize=[0.14, 0.24],
                     startRotation=[-15, 15], gravityModifier=-0.03, maxParticles=12,
                     bursts=[{"time": 0, "count": 5}, {"time": 0.35, "count": 3}], shape="Cone", shapeAngle=35,
                     shapeRadius=0.2, sprite="Textures/Fx/heart", startColor="#ffffff",
                     colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#ffffff00"),
        "GoldSparkle": ps(duration=0.6, startLifetime=[0.35, 0.7], startSpeed=[0.3, 1.0], startSize=[0.1, 0.2],
                          startRotation=[0, 45], maxParticles=16, bursts=[{"time": 0, "count": 10}], shape="Circle",
                          shapeRadius=0.2, sprite="Textures/Fx/sparkle_gold", startColor="#ffffff", additive=True,
                          colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#f4c43100"),
    }
    for name, comp in fx.items():
        write_json(f"ObjectIngame/Fx/{name}.json", {"name": name, "components": [comp]})


def main():
    hero_rig()
    goblin_rigs()
    princess_rig()
    bug_rig()
    chest_rig()
    sprites()
    fx_sprites()
    fx_templates()


if __name__ == "__main__":
    main()
