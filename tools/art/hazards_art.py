#!/usr/bin/env python3
"""Writes the hazard pictures (assets/Textures/Hazards/*.svg), their rigs and clips (assets/Anim/), their
effects (assets/ObjectIngame/Fx/) and their templates (assets/ObjectIngame/).

  ArrowTrap, BearTrap, DragonHead, DragonHeadLeft, Fan, Mine     traps
  Saw, Spike, SpikeBall, Barbell, Rock, Wood, SpinWood, RedBrick contact hazards and heavy objects
  Door, TriggerDoor, TriggerSpike, TriggerTransPos               doors and plates
  Portal, TeleportPads                                           portals and teleport pads
  Fx/Flame, Fx/Blast, Fx/WoodFire                                effects (pooled)

Layers follow game/level/LevelLayers.h: traps on "Trap", heavy bodies on "Rock", doors and bricks on
"Ground". Drawing order: hazards 4, their moving parts 5, effects on the "Effect" sorting layer.

  python3 tools/art/hazards_art.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgpic import OUT, Pic  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEX_DIR = os.path.join(ROOT, "assets", "Textures", "Hazards")
OBJ_DIR = os.path.join(ROOT, "assets", "ObjectIngame")
ANIM_DIR = os.path.join(ROOT, "assets", "Anim")
TEX = "Textures/Hazards/"

STEEL = "#d9dde3"
STEEL_DARK = "#9aa3ad"
IRON = "#5b6470"
WOOD = "#b7793f"
WOOD_DARK = "#7d4f26"
STONE = "#8a7f73"
MORTAR = "#5e554c"
SHADOW = "#433b34"
RED = "#e5483b"
BRICK = "#c4492f"
DRAGON = "#4f9a3a"
DRAGON_DARK = "#2f6a25"
FIRE = "#ff6a1a"
GLOW = "#ffd23f"
PORTAL = "#8a4fe0"
PORTAL_LIGHT = "#c9a8ff"
PAD = "#3fa9f5"

# Layer numbers (game/level/LevelLayers.h).
L = {"Character": 8, "Stone": 10, "Rock": 11, "Ground": 12, "Bar": 13, "Liquid": 14, "Gas": 15,
     "Hitbox": 17, "Item": 18, "Trap": 19}


def mask(*names):
    return sum(1 << L[n] for n in names)


BLOCK = mask("Ground", "Bar", "Stone", "Rock")           # walls, pins and stones stop flames and views
BURNS = mask("Character", "Hitbox", "Item", "Liquid", "Trap")


# ---------------------------------------------------------------- pictures
def arrow_trap():
    p = Pic(60, 50)
    p.rect(3, 5, 54, 40, STONE, rx=6)
    p.shade("M3 32 L57 32 L57 39 Q57 45 51 45 L9 45 Q3 45 3 39 Z", SHADOW, 0.5)
    p.rect(38, 14, 19, 22, "#2b1d14", rx=3, stroke=None)
    p.rect(44, 18, 13, 5, IRON, stroke=None)
    p.rect(44, 27, 13, 5, IRON, stroke=None)
    p.circle(18, 25, 7, RED, sw=2.5)
    p.shine("M9 11 L30 11", 3, 0.4)
    return p


def arrow():
    p = Pic(50, 10, stroke=2)
    p.line("M4 5 L40 5", OUT, 5)
    p.line("M4 5 L40 5", WOOD, 2.5)
    p.path("M38 1 L49 5 L38 9 Z", STEEL, sw=1.5)
    p.path("M1 1 L9 5 L1 9 L5 5 Z", RED, sw=1.2)
    return p


def bear_plate():
    p = Pic(100, 20, stroke=3)
    p.rect(4, 8, 92, 10, IRON, rx=4)
    p.rect(38, 2, 24, 8, STEEL_DARK, rx=3)
    p.shine("M10 11 L90 11", 2, 0.35)
    return p


def bear_jaw(left):
    p = Pic(50, 40, stroke=3)
    # A half ring with teeth, hinged at its lower inner corner.
    d = "M46 38 L8 38 Q2 38 4 30 L10 6 L16 18 L22 4 L28 18 L34 4 L40 18 L46 8 Z"
    if not left:
        d = "M4 38 L42 38 Q48 38 46 30 L40 6 L34 18 L28 4 L22 18 L16 4 L10 18 L4 8 Z"
    p.path(d, STEEL)
    p.shade("M8 32 L46 32 L46 38 L8 38 Z" if left else "M4 32 L42 32 L42 38 L4 38 Z", STEEL_DARK, 0.6)
    return p


def dragon_head():
    p = Pic(90, 80, stroke=3)
    p.path("M8 20 L22 4 L26 22 Z", DRAGON_DARK)
    p.path("M26 16 L40 2 L40 22 Z", DRAGON_DARK)
    p.path("M6 30 Q8 12 34 14 L70 22 Q86 26 84 38 L60 40 L10 52 Q4 44 6 30 Z", DRAGON)
    p.circle(40, 26, 6, "#fff3dc", sw=2.5)
    p.circle(42, 26, 3, OUT, stroke=None)
    p.circle(76, 28, 2, OUT, stroke=None)
    p.shine("M16 22 Q26 16 40 18", 3, 0.4)
    return p


def dragon_jaw():
    p = Pic(80, 30, stroke=3)
    p.path("M4 6 L74 6 Q78 14 68 18 L12 26 Q2 22 4 6 Z", DRAGON_DARK)
    p.path("M50 6 L54 12 L58 6 Z M62 6 L66 12 L70 6 Z", "#fff3dc", sw=1.5)
    return p


def fan_body():
    p = Pic(80, 90, stroke=3)
    p.rect(30, 50, 20, 38, IRON, rx=4)
    p.circle(40, 42, 36, "#3a3f47")
    p.circle(40, 42, 30, "#6d7580", stroke=None)
    for i in range(-24, 28, 8):
        p.line("M%g 14 L%g 70" % (40 + i, 40 + i), OUT, 1.5, 0.5)
    return p


def fan_blades():
    p = Pic(64, 64, stroke=2.5)
    for i in range(3):
        a = math.radians(i * 120)
        ca, sa = math.cos(a), math.sin(a)

        def pt(x, y):
            return "%g %g" % (32 + x * ca - y * sa, 32 + x * sa + y * ca)
        p.path("M%s Q%s %s Q%s %s Z" % (pt(0, 0), pt(10, -20), pt(4, -29), pt(-12, -22), pt(0, 0)), STEEL)
    p.circle(32, 32, 6, RED, sw=2)
    return p


def saw():
    p = Pic(100, 100, stroke=3)
    pts = []
    for i in range(24):
        a = math.radians(i * 15)
        r = 48 if i % 2 == 0 else 38
        pts.append("%g %g" % (50 + math.cos(a) * r, 50 + math.sin(a) * r))
    p.path("M" + " L".join(pts) + " Z", STEEL)
    p.circle(50, 50, 26, STEEL_DARK, sw=2)
    p.circle(50, 50, 8, IRON, sw=2.5)
    p.shine("M30 30 A28 28 0 0 1 50 22", 4, 0.5)
    return p


def spike():
    p = Pic(100, 50, stroke=3)
    p.rect(2, 36, 96, 12, IRON, rx=3)
    for i in range(5):
        x = 2 + i * 19.2
        p.path("M%g 38 L%g 4 L%g 38 Z" % (x + 1, x + 9.6, x + 18.2), STEEL)
    p.shine("M12 30 L11 12", 2, 0.5)
    return p


def wood():
    p = Pic(140, 40, stroke=3)
    p.rect(3, 4, 134, 32, WOOD, rx=6)
    p.line("M14 14 Q60 10 126 15", WOOD_DARK, 2.5, 0.7)
    p.line("M18 26 Q70 30 120 25", WOOD_DARK, 2.5, 0.7)
    p.ellipse(100, 20, 6, 4, WOOD_DARK, sw=2)
    p.shine("M12 10 L60 9", 3, 0.4)
    return p


def red_brick():
    p = Pic(100, 50, stroke=3)
    p.rect(2, 2, 96, 46, BRICK, rx=4)
    p.line("M2 25 L98 25", "#7e2617", 3)
    p.line("M50 2 L50 25 M26 25 L26 48 M74 25 L74 48", "#7e2617", 3)
    p.shine("M8 8 L40 8", 3, 0.4)
    return p


def door():
    p = Pic(50, 100, stroke=3)
    p.rect(2, 2, 46, 96, WOOD, rx=3)
    for x in (14, 25, 36):
        p.line("M%g 6 L%g 94" % (x, x), WOOD_DARK, 2, 0.8)
    p.rect(2, 18, 46, 8, IRON, stroke=None)
    p.rect(2, 74, 46, 8, IRON, stroke=None)
    return p


def plate_base():
    p = Pic(80, 16, stroke=3)
    p.rect(2, 6, 76, 9, STONE, rx=3)
    return p


def plate_button():
    p = Pic(60, 14, stroke=3)
    p.rect(2, 2, 56, 10, RED, rx=4)
    p.shine("M8 5 L40 5", 2, 0.5)
    return p


def portal():
    p = Pic(80, 80, stroke=3)
    p.circle(40, 40, 36, PORTAL)
    p.circle(40, 40, 26, "#4a2a8a", stroke=None)
    p.line("M40 22 A18 18 0 1 1 22 40", PORTAL_LIGHT, 4, 0.9)
    p.line("M40 32 A8 8 0 1 0 48 40", PORTAL_LIGHT, 3, 0.8)
    return p


def pad():
    p = Pic(100, 24, stroke=3)
    p.rect(2, 10, 96, 12, IRON, rx=4)
    p.ellipse(50, 10, 42, 7, PAD)
    p.line("M20 6 L20 1 M50 4 L50 0 M80 6 L80 1", PAD, 2.5, 0.7)
    return p


def flame():
    p = Pic(40, 40, stroke=None)
    p.circle(20, 20, 18, FIRE, stroke=None, extra=' opacity="0.85"')
    p.circle(20, 20, 10, GLOW, stroke=None)
    return p


def blast():
    p = Pic(100, 100, stroke=4)
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 48 if i % 2 == 0 else 30
        pts.append("%g %g" % (50 + math.cos(a) * r, 50 + math.sin(a) * r))
    p.path("M" + " L".join(pts) + " Z", FIRE)
    p.circle(50, 50, 20, GLOW, stroke=None)
    return p


def wood_fire():
    p = Pic(30, 40, stroke=2)
    p.path("M15 2 Q24 16 24 26 Q24 38 15 38 Q6 38 6 26 Q6 18 15 2 Z", FIRE)
    p.path("M15 16 Q20 24 20 30 Q20 36 15 36 Q10 36 10 30 Q10 24 15 16 Z", GLOW, stroke=None)
    return p


# Six towers, one brick family each: dark enough that the chamber's own pictures stay the focus, apart
# enough that a new block reads as a new tower at a glance: plum, slate blue, moss, rust, teal, ash.
TOWERS = [("#4a3d57", "#3b2f45"), ("#34466a", "#283654"), ("#3e5a3e", "#2f462f"),
          ("#6a4434", "#523427"), ("#2f5a5e", "#22464a"), ("#55535a", "#403e45")]


def brick(face, dark, variant):
    p = Pic(100, 50, stroke=2.5)
    p.rect(2, 2, 96, 46, face, rx=5, stroke=dark)
    if variant == 1:
        p.line("M18 16 L34 20 L40 30", dark, 2, 0.7)
    elif variant == 2:
        p.circle(72, 30, 5, dark, stroke=None)
    p.shine("M10 9 L50 9", 2.5, 0.12)
    return p


PICTURES = {
    "arrow_trap": arrow_trap, "arrow": arrow, "bear_plate": bear_plate,
    "bear_jaw_left": lambda: bear_jaw(True), "bear_jaw_right": lambda: bear_jaw(False),
    "dragon_head": dragon_head, "dragon_jaw": dragon_jaw, "fan_body": fan_body, "fan_blades": fan_blades,
    "saw": saw, "spike": spike, "wood": wood, "red_brick": red_brick, "door": door,
    "plate_base": plate_base, "plate_button": plate_button, "portal": portal, "pad": pad,
    "flame": flame, "blast": blast, "wood_fire": wood_fire, "trail_dot": lambda: flame(),
}
for _n, (_face, _dark) in enumerate(TOWERS, 1):
    for _v in range(3):
        PICTURES["brick_%d_%d" % (_n, _v)] = (lambda f=_face, d=_dark, v=_v: brick(f, d, v))


# ---------------------------------------------------------------- template helpers
def sprite(path, size, order=4, **extra):
    c = {"type": "SpriteRenderer", "sprite": TEX + path, "size": list(size), "sortingOrder": order}
    c.update(extra)
    return c


def body(kind="Dynamic", **extra):
    c = {"type": "Rigidbody2D", "bodyType": kind}
    c.update(extra)
    return c


def box(size, offset=None, trigger=False, **extra):
    c = {"type": "BoxCollider2D", "size": list(size)}
    if offset:
        c["offset"] = list(offset)
    if trigger:
        c["isTrigger"] = True
    c.update(extra)
    return c


def circle(r, trigger=False):
    c = {"type": "CircleCollider2D", "radius": r}
    if trigger:
        c["isTrigger"] = True
    return c


def t(pos=None, rot=None, scl=None):
    out = {}
    if pos is not None:
        out["pos"] = list(pos)
    if rot is not None:
        out["rot"] = list(rot)
    if scl is not None:
        out["scl"] = list(scl)
    return out


def hook(y):
    return {"name": "Hook", "transform": t(pos=(0, y, 0))}


def effect(name, sprite_name, life, speed, size, count, looping=False, shape="Circle", radius=0.05,
           angle=25, gravity=0.0, rate=0, duration=None):
    ps = {"type": "ParticleSystem", "looping": looping, "playOnAwake": not looping, "simulationSpace": "World",
          "rateOverTime": rate, "colorOverLifetime": True, "sortingLayerName": "Effect",
          "duration": duration if duration else life[1], "startLifetime": list(life), "startSpeed": list(speed),
          "startSize": list(size), "maxParticles": max(count * 4, 40),
          "bursts": [] if looping else [{"time": 0, "count": count}],
          "shape": shape, "shapeRadius": radius, "shapeAngle": angle, "gravityModifier": gravity,
          "sprite": TEX + sprite_name, "startColor": "#ffffff",
          "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ffffff00"}
    return {"name": name, "components": [ps]}


# ---------------------------------------------------------------- rigs
def rig_dragon():
    return {
        "bones": [{"name": "root"}, {"name": "head", "parent": "root"},
                  {"name": "jaw", "parent": "head", "x": -0.3, "y": -0.08}],
        "slots": [
            {"name": "jaw", "bone": "jaw", "attachment": TEX + "dragon_jaw", "pivot": [0.05, 0.8], "size": [0.8, 0.3]},
            {"name": "head", "bone": "head", "attachment": TEX + "dragon_head", "pivot": [0.45, 0.5],
             "size": [0.9, 0.8]},
        ],
        "animations": {
            "idle": {"duration": 1.5, "bones": {
                "head": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "easeInOut"},
                                   {"time": 0.75, "x": 1.02, "y": 1.02, "curve": "easeInOut"},
                                   {"time": 1.5, "x": 1, "y": 1, "curve": "easeInOut"}]},
                "jaw": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.5, "angle": 0}]}}},
            "fire": {"duration": 0.4, "bones": {
                "jaw": {"rotate": [{"time": 0, "angle": -18, "curve": "easeInOut"},
                                   {"time": 0.2, "angle": -24, "curve": "easeInOut"},
                                   {"time": 0.4, "angle": -18, "curve": "easeInOut"}]},
                "head": {"scale": [{"time": 0, "x": 1.03, "y": 0.98}, {"time": 0.4, "x": 1.03, "y": 0.98}]}}},
        },
    }


def rig_plate():
    return {
        "bones": [{"name": "root"}, {"name": "button", "parent": "root", "y": 0.1}],
        "slots": [
            {"name": "button", "bone": "button", "attachment": TEX + "plate_button", "pivot": [0.5, 0.5],
             "size": [0.6, 0.14]},
            {"name": "base", "bone": "root", "attachment": TEX + "plate_base", "pivot": [0.5, 0.3],
             "size": [0.8, 0.16]},
        ],
        "animations": {
            "idle": {"duration": 1, "bones": {"button": {"translate": [{"time": 0, "x": 0, "y": 0},
                                                                      {"time": 1, "x": 0, "y": 0}]}}},
            "AnimTrigger": {"duration": 0.25, "bones": {"button": {
                "translate": [{"time": 0, "x": 0, "y": 0, "curve": "easeInOut"},
                              {"time": 0.15, "x": 0, "y": -0.09, "curve": "easeInOut"},
                              {"time": 0.25, "x": 0, "y": -0.07}],
                "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.15, "x": 1.08, "y": 0.8},
                          {"time": 0.25, "x": 1.04, "y": 0.85}]}}},
        },
    }


CONTROLLERS = {
    "DragonHead": {"defaultState": "idle", "states": {"idle": {"clip": "idle", "loop": True},
                                                     "fire": {"clip": "fire", "loop": True}}},
    "TriggerPlate": {"defaultState": "idle", "states": {"idle": {"clip": "idle", "loop": True},
                                                       "AnimTrigger": {"clip": "AnimTrigger", "loop": False}}},
}


# ---------------------------------------------------------------- templates
def arrow_child(name, y):
    return {"name": name, "tag": "Arrow", "layer": "Trap", "transform": t(pos=(0.1, y, 0)),
            "components": [body("Kinematic", gravityScale=0, mass=0.05),
                           box((0.5, 0.08), trigger=True, enabled=False),
                           sprite("arrow", (0.5, 0.1), 5),
                           {"type": "ArrowInTrap", "rb2D": "@" + name, "coll": "@" + name}]}


def arrow_trap_t():
    return {"name": "ArrowTrap", "layer": "Trap",
            "components": [sprite("arrow_trap", (0.6, 0.5), 4),
                           {"type": "ArrowTrap", "arrows": ["@Arrow1", "@Arrow2"], "boxSize": [0.1, 1],
                            "layerBlock": BLOCK, "layerFindTarget": mask("Character"), "isRight": True,
                            "speedArrow": 200}],
            "children": [arrow_child("Arrow1", 0.08), arrow_child("Arrow2", -0.08)]}


def bear_trap_t():
    return {"name": "BearTrap", "layer": "Trap",
            "components": [box((0.9, 0.2), offset=(0, 0.12), trigger=True),
                           sprite("bear_plate", (1.0, 0.2), 4),
                           {"type": "BearTrap", "box": "@", "left": "@JawLeft", "right": "@JawRight",
                            "durationActive": 0.25, "angleTrap": 50}],
            "children": [
                {"name": "JawLeft", "transform": t(pos=(-0.05, 0.05, 0), rot=(0, 0, 50)),
                 "components": [sprite("bear_jaw_left", (0.5, 0.4), 5, pivot=[0.92, 0.05])]},
                {"name": "JawRight", "transform": t(pos=(0.05, 0.05, 0), rot=(0, 0, -50)),
                 "components": [sprite("bear_jaw_right", (0.5, 0.4), 5, pivot=[0.08, 0.05])]},
            ]}


def dragon_head_t(right):
    s = 1 if right else -1
    return {"name": "DragonHead" if right else "DragonHeadLeft", "layer": "Trap",
            "components": [{"type": "DragonHead", "particleFlame": "@Flame", "anim": "@Anim", "boxSize": [0.1, 1],
                            "timeStay": 3, "timeRest": 2, "layerBlock": BLOCK, "layerBlockCheck": BURNS,
                            "fireAnim": "fire", "idleAnim": "idle", "isRight": right, "maxSize": 3.5}],
            "children": [
                {"name": "Anim", "transform": t(scl=(s, 1, 1)),
                 "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "Anim/DragonHead",
                                 "animationName": "idle", "sortingOrder": 4},
                                {"type": "Animator", "runtimeController": "Anim/Controllers/DragonHead"}]},
                # Cone particles fly along the object's up axis: turned to breathe along x.
                {"name": "Flame", "transform": t(pos=(0.42 * s, -0.05, 0), rot=(0, 0, -90 * s)),
                 "components": [{"type": "ParticleSystem", "looping": True, "playOnAwake": False,
                                 "simulationSpace": "Local", "rateOverTime": 60, "colorOverLifetime": True,
                                 "sortingLayerName": "Effect", "duration": 1, "startLifetime": [0.45, 0.55],
                                 "startSpeed": [6.5, 7.5], "startSize": [0.25, 0.5], "maxParticles": 80,
                                 "shape": "Cone", "shapeAngle": 8, "shapeRadius": 0.05,
                                 "sprite": TEX + "flame", "startColor": "#ffffff",
                                 "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#ff6a1a00"}]},
            ]}


def fan_t():
    return {"name": "Fan", "layer": "Trap",
            "components": [box((0.8, 0.8), offset=(0, 0.42), trigger=True),
                           sprite("fan_body", (0.8, 0.9), 4, pivot=[0.5, 0.05]),
                           {"type": "Fan", "propeller": "@Blades", "layerGas": mask("Gas"), "radius": 3,
                            "force": 1, "speedRotate": 180, "timeToMax": 1, "numberStartCount": 5}],
            "children": [{"name": "Blades", "transform": t(pos=(0, 0.42, 0)),
                          "components": [sprite("fan_blades", (0.64, 0.64), 5)]}]}


def mine_t():
    return {"name": "Mine", "layer": "Trap",
            "components": [body("Dynamic", mass=1.0), circle(0.25),
                           {"type": "SpriteRenderer", "sprite": "Textures/Level/hung_mine", "size": [0.7, 0.7],
                            "sortingOrder": 4},
                           {"type": "Mine", "rb2d": "@", "PointDrag": "@Hook", "explosion": "ObjectIngame/Fx/Blast",
                            "blastRadius": 2, "blastForce": 2, "layerBlock": mask("Ground")}],
            "children": [hook(0.3)]}


def heavy_t(name, kind, art, size, collider, mass, tag, layer, hook_y):
    return {"name": name, "tag": tag, "layer": layer,
            "components": [body("Dynamic", mass=mass), collider,
                           {"type": "SpriteRenderer", "sprite": art, "size": list(size), "sortingOrder": 4},
                           {"type": kind, "rb2d": "@", "PointDrag": "@Hook"}],
            "children": [hook(hook_y)]}


def saw_t():
    return {"name": "Saw", "layer": "Trap",
            "components": [circle(0.45, trigger=True), sprite("saw", (1.0, 1.0), 4),
                           {"type": "Saw", "TimeHalfRound": 0.6}]}


def spike_t(me="@"):
    return {"name": "Spike", "layer": "Trap",
            "components": [body("Kinematic"),
                           box((0.9, 0.3), offset=(0, 0.15), trigger=True),
                           box((1.0, 0.12), offset=(0, 0.06)),
                           sprite("spike", (1.0, 0.5), 4, pivot=[0.5, 0.0]),
                           {"type": "Spike", "rb2d": me, "boxCollider": me, "sprRenderer": me}],
            "children": []}


def wood_t():
    return {"name": "Wood", "layer": "Trap",
            "components": [body("Dynamic", mass=1.0), box((1.3, 0.36)),
                           sprite("wood", (1.4, 0.4), 4, drawMode="Sliced", border=0.08),
                           {"type": "Wood", "rb2d": "@", "PointDrag": "@Hook", "box": "@", "renderer": "@",
                            "_particle": "ObjectIngame/Fx/WoodFire"}],
            "children": [hook(0.15)]}


def spin_wood_t():
    return {"name": "SpinWood",
            "components": [body("Static"), {"type": "SpinWood", "wood": "@Wood", "joint": "@Wood",
                                            "renderer": "@Pin"}],
            "children": [
                {"name": "Wood", "layer": "Trap",
                 "components": [body("Dynamic", mass=1.0), box((1.3, 0.36)),
                                sprite("wood", (1.4, 0.4), 4),
                                {"type": "HingeJoint2D", "connectedBody": "@", "useLimits": True},
                                {"type": "Wood", "rb2d": "@Wood", "box": "@Wood", "renderer": "@Wood",
                                 "_particle": "ObjectIngame/Fx/WoodFire"}]},
                {"name": "Pin", "components": [{"type": "SpriteRenderer", "sprite": "Textures/Level/rope_anchor",
                                                "size": [0.3, 0.3], "sortingOrder": 5}]},
            ]}


def red_brick_t():
    return {"name": "RedBrick", "tag": "Ground", "layer": "Ground",
            "components": [body("Static"), box((1.0, 0.5)),
                           sprite("red_brick", (1.0, 0.5), 3, drawMode="Sliced", border=0.05),
                           {"type": "RedBrick", "rb2d": "@", "box": "@", "renderer": "@"}]}


def door_body(name, me="@"):
    # Grows from its lower left corner; a hidden door starts 0.01 wide against its wall.
    return {"name": name, "tag": "Ground", "layer": "Ground",
            "components": [body("Kinematic"), box((0.5, 2.0), offset=(0.25, 1.0)),
                           sprite("door", (0.5, 2.0), 3, pivot=[0, 0], drawMode="Sliced",
                                  border=0.05),
                           {"type": "Door", "rb2d": me, "boxCollider": me, "sprRenderer": me,
                            "stillOpen": True, "speedClose": 5, "sizeDoor": [0.5, 2.0]}]}


def plate(kind, target_field, target):
    return {"name": "Plate", "layer": "Trap",
            "components": [box((0.8, 0.16), offset=(0, 0.08)),
                           {"type": kind, "boxCollider": "@Plate", "anim": "@Plate/Anim", target_field: target}],
            "children": [{"name": "Anim",
                          "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "Anim/TriggerPlate",
                                          "animationName": "idle", "sortingOrder": 4},
                                         {"type": "Animator", "runtimeController": "Anim/Controllers/TriggerPlate"}]}]}


def trigger_door_t():
    return {"name": "TriggerDoor",
            "components": [{"type": "TriggerController", "trigger": "@Plate", "main": "@Door"}],
            "children": [plate("TriggerDoor", "door", "@Door"), door_body("Door", "@Door")]}


def trigger_spike_t():
    s = spike_t("@Spike")
    s["name"] = "Spike"
    s["transform"] = t(pos=(0, 2, 0), rot=(0, 0, 180))
    return {"name": "TriggerSpike",
            "components": [{"type": "TriggerController", "trigger": "@Plate", "main": "@Spike"}],
            "children": [plate("TriggerSpike", "spike", "@Spike"), s]}


def portal_end(name, x):
    return {"name": name, "layer": "Trap", "transform": t(pos=(x, 0, 0)),
            "components": [body("Kinematic"), circle(0.4, trigger=True), sprite("portal", (0.8, 0.8), 2),
                           {"type": "TeleportMove", "duration": 1}]}


def portal_t():
    return {"name": "Portal",
            "components": [{"type": "Portal", "Portal1": "@End1", "Portal2": "@End2", "timeScaleIn": 2,
                            "timeScaleOut": 2, "timeWait": 1}],
            "children": [portal_end("End1", -1.5), portal_end("End2", 1.5)]}


def pad_child(name, x):
    # The area is a flat box on top of the pad: what stands on it, not what walks past its side.
    return {"name": name, "layer": "Trap", "transform": t(pos=(x, 0, 0)),
            "components": [box((0.8, 0.2), offset=(0, 0.2), trigger=True),
                           sprite("pad", (1.0, 0.24), 3, pivot=[0.5, 0.0]), {"type": "Teleport"}],
            # The solid step on its own object: the pad hears only its area.
            "children": [{"name": "Base", "layer": "Ground", "components": [box((1.0, 0.12), offset=(0, 0.04))]}]}


def pads_t():
    return {"name": "TeleportPads",
            "components": [{"type": "TeleportManager", "teleportA": "@PadA", "teleportB": "@PadB"}],
            "children": [pad_child("PadA", -1.5), pad_child("PadB", 1.5)]}


TEMPLATES = {
    "ArrowTrap": arrow_trap_t, "BearTrap": bear_trap_t,
    "DragonHead": lambda: dragon_head_t(True), "DragonHeadLeft": lambda: dragon_head_t(False),
    "Fan": fan_t, "Mine": mine_t, "Saw": saw_t, "Spike": spike_t,
    "SpikeBall": lambda: heavy_t("SpikeBall", "SpikeBall", "Textures/Level/hung_spikeball", (0.7, 0.7),
                                 circle(0.3), 2.0, "Untagged", "Rock", 0.3),
    "Barbell": lambda: heavy_t("Barbell", "Barbell", "Textures/Level/hung_barbell", (1.1, 0.6),
                               box((1.0, 0.5)), 3.0, "BarBell", "Rock", 0.25),
    "Rock": lambda: heavy_t("Rock", "Rock", "Textures/Level/hung_rock", (0.8, 0.7), circle(0.32), 3.0,
                            "Untagged", "Rock", 0.3),
    "Wood": wood_t, "SpinWood": spin_wood_t, "RedBrick": red_brick_t,
    "Door": lambda: door_body("Door"), "TriggerDoor": trigger_door_t, "TriggerSpike": trigger_spike_t,
    "TriggerTransPos": lambda: {"name": "TriggerTransPos", "components": [{"type": "TriggerTransPos"}]},
    "Portal": portal_t, "TeleportPads": pads_t,
    "Fx/Flame": lambda: effect("Flame", "flame", (0.3, 0.5), (0.5, 1.5), (0.2, 0.4), 8),
    "Fx/Blast": lambda: effect("Blast", "blast", (0.3, 0.45), (0.5, 3.0), (0.5, 1.1), 12, radius=0.2),
    "Fx/WoodFire": lambda: effect("WoodFire", "wood_fire", (0.3, 0.5), (0.3, 1.0), (0.15, 0.3), 10,
                                  radius=0.3, gravity=-0.3),
}


def enviroment_effect():
    backgrounds = []
    for n in range(1, len(TOWERS) + 1):
        backgrounds.append({
            "name": "Background%d" % n, "active": False, "transform": t(pos=(0, 0.6, 6)),
            "components": [{"type": "TowerBackground", "bg": [TEX + "brick_%d_%d" % (n, v) for v in range(3)],
                            "Size": [3, 9], "brickSize": [2.0, 1.0], "tint": "#ffffff8c", "Container": "@Background%d/Bricks" % n},
                           # The bricks show through the tower's chamber only.
                           {"type": "SpriteMask", "size": [5.0, 8.4], "frontSortingLayerName": "Background",
                            "frontSortingOrder": 16, "backSortingLayerName": "Background", "backSortingOrder": 14,
                            "isCustomRangeActive": True}],
            "children": [{"name": "Bricks"}]})
    return {"name": "EnviromentEffect",
            "components": [{"type": "EnviromentEffect", "trail": "@Trail", "win": "@Win",
                            "backgrounds": ["@Background%d" % n for n in range(1, len(TOWERS) + 1)]}],
            "children": [
                {"name": "Trail", "components": [{"type": "TrailRenderer", "time": 0.25, "startWidth": 0.14,
                                                  "endWidth": 0, "startColor": "#fff3dccc",
                                                  "endColor": "#ffd23f00", "minVertexDistance": 0.03,
                                                  "sortingLayerName": "Effect", "sortingOrder": 10}]},
                {"name": "Win", "transform": t(pos=(0, 1.5, -1)),
                 "components": [dict(effect("Win", "flame", (0.6, 1.0), (2.5, 5.0), (0.15, 0.3), 40,
                                            radius=0.3, gravity=0.6)["components"][0],
                                     playOnAwake=False)]},
            ] + backgrounds}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    for name, fn in PICTURES.items():
        write(os.path.join(TEX_DIR, name + ".svg"), fn().svg())
    write(os.path.join(ANIM_DIR, "DragonHead.json"), json.dumps(rig_dragon(), indent=1) + "\n")
    write(os.path.join(ANIM_DIR, "TriggerPlate.json"), json.dumps(rig_plate(), indent=1) + "\n")
    for name, c in CONTROLLERS.items():
        write(os.path.join(ANIM_DIR, "Controllers", name + ".json"), json.dumps(c, indent=1) + "\n")
    write(os.path.join(ROOT, "assets", "Prefabs", "Level", "EnviromentEffect.json"),
          json.dumps(enviroment_effect(), indent=1) + "\n")
    for name, fn in TEMPLATES.items():
        write(os.path.join(OBJ_DIR, name + ".json"), json.dumps(fn(), indent=1) + "\n")


if __name__ == "__main__":
    main()
