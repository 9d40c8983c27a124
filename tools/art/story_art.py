#!/usr/bin/env python3
"""The opening story: the goblin boss rig, the story cuts of the hero and princess rigs, the speech bubble,
smoke and strike effects, the close-up frame, the actors' templates and the story record.

Writes (relative to assets/):
  Anim/GoblinBoss.json                               the boss: fly (move), attack (event "strike"), carry
  Anim/HeroStory.json, Anim/PrincessStory.json       the level rigs with the story's extra clips
  Textures/Story/*.svg                               boss parts, bubble, smoke, bolt, close-up frame
  ObjectIngame/Story/{GoblinBoss,Princess,Smoke,Strike}.json   pooled actors and effects
  ObjectIngame/{StoryHero,StoryDirector}.json       placed by the record
  StoryHardData/Story.json                          the story record (a level record of its own)

Run `python3 tools/art/characters_art.py` first (the story rigs are cut from its rigs), then this.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import characters_art as ca  # noqa: E402
from svgpic import OUT, Pic  # noqa: E402

ASSETS = ca.ASSETS
ST = "Textures/Story/"
BK = 0.016  # the boss is drawn at 100 px per 1.6 units: 1.6 tall

DARK, DARK_D = "#3f7f2a", "#2c5c1c"
IRON, IRON_D = "#6b6f78", "#44474e"
CLOTH, CLOTH_D = "#5b2a6e", "#3c1a4a"
WING, WING_D = "#4a3a5e", "#2f2540"
ORB = "#9dff5a"
GOLD, GOLD_D = ca.GOLD, ca.GOLD_D
CREAM, FRAME, TEXT = "#fff3dc", "#7a4a25", "#3a2413"


def save(name, pic):
    ca.write(ST + name + ".svg", pic.svg())


def part(name, pic, pivot):
    save(name, pic)
    return ca.Part(name, (0, 0, pic.w, pic.h), pivot, BK)


def slot(p, name, bone):
    s = p.slot(name, bone)
    s["attachment"] = ST + p.name
    return s


# ---------------------------------------------------------------------------------------------------------
# Boss parts (pixels; 100 px = the whole 1.6 tall figure)
# ---------------------------------------------------------------------------------------------------------
def boss_head():
    w, h = 64, 58
    p = Pic(w, h, stroke=2.4)
    cx, cy = 30, 34
    # Long ears, a wide jaw with tusks, an iron crown of spikes.
    p.path(f"M{cx - 12} {cy - 4} L{cx - 30} {cy - 14} L{cx - 15} {cy + 6} Z", DARK)
    p.path(f"M{cx + 12} {cy - 4} L{cx + 32} {cy - 16} L{cx + 17} {cy + 6} Z", DARK)
    p.ellipse(cx + 1, cy + 2, 18, 17, DARK)
    p.shade(f"M{cx + 10} {cy + 15} A18 17 0 0 0 {cx + 19} {cy - 2} L{cx + 13} {cy + 4} Z", DARK_D)
    p.path(f"M{cx - 15} {cy - 9} L{cx - 15} {cy - 22} L{cx - 9} {cy - 15} L{cx - 3} {cy - 26} L{cx + 2} {cy - 15} "
           f"L{cx + 8} {cy - 26} L{cx + 12} {cy - 15} L{cx + 18} {cy - 22} L{cx + 17} {cy - 9} Z", IRON)
    p.rect(cx - 16, cy - 12, 34, 6, IRON_D, rx=2, sw=2)
    p.circle(cx + 1, cy - 9, 2.4, "#e5483b", sw=1.4)
    ex = cx + 7
    for x in (ex - 7, ex + 6):
        p.ellipse(x, cy, 4.2, 4.6, "#ff5a3a", sw=1.8)
        p.circle(x + 1.2, cy + 0.5, 1.9, OUT, stroke=None)
    p.line(f"M{ex - 13} {cy - 7} L{ex - 2} {cy - 3} M{ex + 1} {cy - 3} L{ex + 12} {cy - 7}", OUT, 2.6)
    p.path(f"M{ex - 10} {cy + 8} Q{ex} {cy + 15} {ex + 10} {cy + 8} Z", "#4a1616", sw=2)
    p.path(f"M{ex - 8} {cy + 9} l1.5 -6 l2.5 6 z M{ex + 5} {cy + 9} l1.5 -6 l2.5 6 z", "#fffbe8", sw=1.2)
    p.circle(cx + 17, cy + 3, 3, DARK_D, stroke=None)
    p.shine(f"M{cx - 10} {cy - 2} Q{cx - 8} {cy - 8} {cx - 2} {cy - 10}", 2.2, 0.4)
    return part("boss_head", p, (cx + 1, cy + 17))


def boss_torso():
    w, h = 44, 36
    p = Pic(w, h, stroke=2.4)
    # A purple robe over an iron breastplate, a belt with a gold skull buckle.
    p.path(f"M8 4 h28 a5 5 0 0 1 5 5 v17 l2 8 h-42 l2 -8 v-17 a5 5 0 0 1 5 -5 z", CLOTH)
    p.path(f"M13 5 h18 v14 q-9 6 -18 0 z", IRON, sw=2)
    p.shade("M30 7 h8 v20 l2 6 h-9 z", OUT, 0.25)
    p.rect(5, 22, 34, 5, ca.LEATHER_D, rx=2, sw=2)
    p.circle(22, 24.5, 4, GOLD, sw=1.8)
    p.shine("M15 8 v6", 1.8, 0.5)
    return part("boss_torso", p, (22, 30))


def boss_limb(name, length, width, fill, end_fill, foot=False):
    w, h = width + 10, length + 10
    p = Pic(w, h, stroke=2.4)
    cx, top = w / 2, 4
    p.rect(cx - width / 2, top, width, length, fill, rx=width / 2)
    if foot:
        p.path(f"M{cx - width / 2 - 1} {top + length - 4} h{width + 5} a2.5 2.5 0 0 1 -1.5 4 h-{width + 3.5} z",
               end_fill)
    else:
        p.circle(cx, top + length, width * 0.6, end_fill)
    return part(name, p, (cx, top + 1.5))


def boss_wing(name, fill, shade):
    w, h = 62, 44
    p = Pic(w, h, stroke=2.4)
    # A bat wing hinged at its top right (the shoulder), spread back and up.
    p.path("M58 6 C46 2 24 2 4 10 C10 14 12 20 10 26 C16 24 22 26 24 32 C28 28 34 30 36 36 "
           "C40 30 46 28 52 30 C52 20 56 12 58 6 Z", fill)
    p.shade("M58 6 C50 14 44 22 36 36 C40 30 46 28 52 30 C52 20 56 12 58 6 Z", shade, 0.6)
    p.line("M58 6 L10 26 M58 6 L24 32 M58 6 L36 36", shade, 1.6, 0.9)
    return part(name, p, (57, 7))


def boss_staff():
    w, h = 24, 74
    p = Pic(w, h, stroke=2.4)
    # A crooked staff with a glowing green orb: the boss strikes from afar.
    p.path("M10 70 L9 20 C9 16 15 16 15 20 L14 70 Z", ca.WOOD)
    p.path("M5 22 C3 12 6 6 12 4 C18 6 21 12 19 22 C16 18 8 18 5 22 Z", IRON_D)
    p.circle(12, 13, 6.5, ORB, sw=2)
    p.circle(10, 11, 2, "#ffffff", stroke=None)
    return part("boss_staff", p, (12, 52))


def boss_rig():
    head = boss_head()
    torso = boss_torso()
    arm_b = boss_limb("boss_arm_back", 22, 9, DARK_D, DARK_D)
    arm_f = boss_limb("boss_arm_front", 22, 9, DARK, DARK)
    leg_b = boss_limb("boss_leg_back", 18, 10, DARK_D, ca.LEATHER_D, foot=True)
    leg_f = boss_limb("boss_leg_front", 18, 10, DARK, ca.LEATHER_D, foot=True)
    wing_b = boss_wing("boss_wing_back", WING_D, OUT)
    wing_f = boss_wing("boss_wing_front", WING, WING_D)
    staff = boss_staff()
    u = BK
    hip = 22 * u
    bones = [{"name": "root"},
             {"name": "legBack", "parent": "root", "x": round(-7 * u, 4), "y": round(hip, 4)},
             {"name": "legFront", "parent": "root", "x": round(7 * u, 4), "y": round(hip, 4)},
             {"name": "body", "parent": "root", "y": round(hip, 4)},
             {"name": "wingBack", "parent": "body", "x": round(-6 * u, 4), "y": round(26 * u, 4), "rotation": 8},
             {"name": "wingFront", "parent": "body", "x": round(-2 * u, 4), "y": round(24 * u, 4), "rotation": -6},
             {"name": "armBack", "parent": "body", "x": round(-17 * u, 4), "y": round(22 * u, 4), "rotation": -12},
             {"name": "armFront", "parent": "body", "x": round(17 * u, 4), "y": round(22 * u, 4), "rotation": 12},
             {"name": "staff", "parent": "armFront", "y": round(-22 * u, 4), "rotation": -20},
             {"name": "head", "parent": "body", "y": round(28 * u, 4)}]
    slots = [slot(wing_b, "wingBack", "wingBack"), slot(wing_f, "wingFront", "wingFront"),
             slot(arm_b, "armBack", "armBack"), slot(leg_b, "legBack", "legBack"),
             slot(leg_f, "legFront", "legFront"), slot(torso, "torso", "body"), slot(head, "head", "head"),
             slot(staff, "staff", "staff"), slot(arm_f, "armFront", "armFront")]
    rot, move = ca.rot, ca.move

    def fly(period=0.5, arm_f=None, arm_b=None):
        b = {"wingBack": {"rotate": rot((0, 8), (period / 2, 40), (period, 8))},
             "wingFront": {"rotate": rot((0, -6), (period / 2, 30), (period, -6))},
             "body": {"translate": move((0, 0, 0), (period / 2, 0, 0.05), (period, 0, 0))},
             "legBack": {"rotate": rot((0, 10), (period / 2, 18), (period, 10))},
             "legFront": {"rotate": rot((0, -6), (period / 2, 4), (period, -6))},
             "head": {"rotate": rot((0, 0), (period / 2, 3), (period, 0))}}
        if arm_f:
            b["armFront"] = {"rotate": arm_f}
        if arm_b:
            b["armBack"] = {"rotate": arm_b}
        return b

    anims = {
        "move": ca.clip(0.5, fly()),
        "idle": ca.clip(0.5, fly()),
        # Raise the staff, bring it down: the bolt leaves at 0.45.
        "attack": ca.clip(0.8, {
            "armFront": {"rotate": rot((0, 12), (0.3, 150), (0.45, -50), (0.65, -40), (0.8, 12))},
            "staff": {"rotate": rot((0, -20), (0.3, -60), (0.45, 10), (0.8, -20))},
            "body": {"rotate": rot((0, 0), (0.3, 8), (0.45, -12), (0.8, 0))}},
            events=[{"time": 0.45, "name": "strike"}]),
        # Holding the princess out in front with the free arm, the staff raised.
        "carry": ca.clip(0.5, fly(0.5, rot((0, 40), (0.25, 46), (0.5, 40)), rot((0, 70), (0.25, 76), (0.5, 70)))),
    }
    ca.write_json("Anim/GoblinBoss.json", {"bones": bones, "slots": slots, "animations": anims})


# ---------------------------------------------------------------------------------------------------------
# The hero and princess rigs with the story's clips
# ---------------------------------------------------------------------------------------------------------
def story_rigs():
    rot = ca.rot
    with open(os.path.join(ASSETS, "Anim/Hero.json")) as f:
        hero = json.load(f)
    hero = copy.deepcopy(hero)
    # On track 1 over idle: only the head and arms are keyed, so the breathing goes on below.
    hero["animations"]["lookup"] = ca.clip(4.0, {
        "head": {"rotate": rot((0, 0), (0.35, 20), (4.0, 18))},
        "armBack": {"rotate": rot((0, 0), (0.35, -20), (4.0, -18))}})
    hero["animations"]["angry"] = ca.clip(1.0, {
        "head": {"rotate": rot((0, 10), (0.15, -6), (0.3, 10), (0.45, -6), (0.6, 8), (1.0, 4))},
        "armFront": {"rotate": rot((0, 0), (0.2, 130), (0.4, 100), (0.6, 130), (1.0, 110))}})
    ca.write_json("Anim/HeroStory.json", hero)

    with open(os.path.join(ASSETS, "Anim/Princess.json")) as f:
        pr = copy.deepcopy(json.load(f))
    alive = pr["animations"]["idle"].get("slots")
    watch = ca.clip(1.2, {"head": {"rotate": rot((0, 0), (0.3, 16), (1.2, 14))},
                          "armFront": {"rotate": rot((0, 0), (0.3, 140), (1.2, 135))}}, alive)
    catched = ca.clip(0.4, {"armBack": {"rotate": rot((0, -150), (0.2, -120), (0.4, -150))},
                            "armFront": {"rotate": rot((0, 150), (0.2, 120), (0.4, 150))},
                            "body": {"rotate": rot((0, -6), (0.2, 6), (0.4, -6))},
                            "head": {"rotate": rot((0, 8), (0.2, -8), (0.4, 8))}}, alive)
    pr["animations"]["watch"] = watch
    pr["animations"]["catched"] = catched
    ca.write_json("Anim/PrincessStory.json", pr)


# ---------------------------------------------------------------------------------------------------------
# Bubble, smoke, bolt, close-up frame
# ---------------------------------------------------------------------------------------------------------
def pictures():
    # Speech bubble 1.5 x 0.8 units: cream with the brown frame, its tail down-left to the boss's mouth.
    p = Pic(150, 80, stroke=4)
    p.path("M14 4 H136 A10 10 0 0 1 146 14 V52 A10 10 0 0 1 136 62 H40 L14 78 L22 62 H14 "
           "A10 10 0 0 1 4 52 V14 A10 10 0 0 1 14 4 Z", CREAM, stroke=FRAME)
    p.shine("M14 12 H60", 3, 0.7)
    save("bubble", p)
    # Smoke puff: a soft grey-violet cloud, no outline.
    p = Pic(48, 40)
    for cx, cy, r in ((15, 23, 12), (25, 15, 13), (34, 24, 11), (24, 27, 11)):
        p.circle(cx, cy, r, "#c9c2d6", stroke=None)
    for cx, cy, r in ((20, 18, 6), (30, 20, 5)):
        p.circle(cx, cy, r, "#ffffff", stroke=None, extra=' opacity="0.6"')
    save("smoke", p)
    # Bolt: the staff's green strike.
    p = Pic(30, 60, stroke=2.4)
    p.path("M18 2 L6 30 L14 30 L8 58 L26 22 L17 22 L24 2 Z", ORB)
    p.path("M18 6 L10 28 L16 28", "none", stroke="#ffffff", sw=1.6)
    save("bolt", p)
    # Close-up frame: brown with a gold inner line, sliced (border 24 px), the middle left open.
    p = Pic(96, 96, stroke=3)
    p.path("M12 2 H84 A10 10 0 0 1 94 12 V84 A10 10 0 0 1 84 94 H12 A10 10 0 0 1 2 84 V12 A10 10 0 0 1 12 2 Z "
           "M18 16 V80 H78 V16 Z", FRAME, extra=' fill-rule="evenodd"')
    p.rect(16, 14, 64, 68, "none", rx=2, stroke=GOLD, sw=3)
    p.shine("M12 7 H60", 2.4, 0.5)
    save("closeup_frame", p)


# ---------------------------------------------------------------------------------------------------------
# Templates and the record
# ---------------------------------------------------------------------------------------------------------
def ps(**kw):
    base = {"type": "ParticleSystem", "looping": False, "playOnAwake": True, "simulationSpace": "World",
            "rateOverTime": 0, "colorOverLifetime": True, "sortingLayerName": "Effect"}
    base.update(kw)
    return base


def templates():
    smoke = ps(duration=0.8, startLifetime=[0.5, 0.8], startSpeed=[0.3, 0.9], startSize=[0.35, 0.6],
               startRotation=[0, 90], gravityModifier=-0.02, maxParticles=12, bursts=[{"time": 0, "count": 9}],
               shape="Circle", shapeRadius=0.25, sprite=ST + "smoke", startColor="#ffffff", seed=19,
               colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#ffffff00")
    ca.write_json("ObjectIngame/Story/Smoke.json", {"name": "Smoke", "components": [
        smoke, {"type": "AutoRecycle", "time": 1.2}]})
    # Laid flat by its (-90, 0, 0) turn, the burst spreads sideways along the floor; the bolt stays upright.
    sparks = ps(duration=0.6, startLifetime=[0.3, 0.6], startSpeed=[1.0, 2.0], startSize=[0.12, 0.22],
                startRotation=[0, 45], maxParticles=16, bursts=[{"time": 0, "count": 12}], shape="Circle",
                shapeRadius=0.1, sprite="Textures/Fx/sparkle_gold", startColor="#c8ff9a", additive=True, seed=7,
                colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#9dff5a00")
    bolt = ps(duration=0.4, startLifetime=0.35, startSpeed=0, startSize=0.9, maxParticles=2,
              bursts=[{"time": 0, "count": 1}], shape="Circle", shapeRadius=0.01, sprite=ST + "bolt",
              startColor="#ffffff", seed=3, colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#ffffff00")
    ca.write_json("ObjectIngame/Story/Strike.json", {"name": "Strike", "components": [
        sparks, {"type": "AutoRecycle", "time": 1.0}], "children": [
        {"name": "Bolt", "transform": {"pos": [0, 0.45, 0], "rot": [90, 0, 0]}, "components": [bolt]}]})

    ca.write_json("ObjectIngame/Story/GoblinBoss.json", {
        "name": "GoblinBoss",
        "components": [{"type": "BossAnimStory", "anim": "@Anim", "bubble": "@Bubble", "text": "@Bubble/Text",
                        "catchParticle": "ObjectIngame/Story/Strike", "animMove": "move", "animAttack": "attack",
                        "animGetPrincess": "carry", "eventAttack": "strike"}],
        "children": [
            {"name": "Anim", "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "Anim/GoblinBoss",
                                             "animationName": "move", "loop": True, "useUnscaledTime": True,
                                             "sortingOrder": 20}]},
            {"name": "Bubble", "transform": {"pos": [0.5, 1.95, 0]},
             "components": [{"type": "SpriteRenderer", "sprite": ST + "bubble", "size": [1.5, 0.8],
                             "sortingOrder": 40}],
             "children": [{"name": "Text", "transform": {"pos": [0, 0.06, 0]},
                           "components": [{"type": "TextMesh", "text": "", "characterSize": 0.2,
                                           "color": TEXT, "sortingOrder": 41}]}]}]})

    ca.write_json("ObjectIngame/Story/Princess.json", {
        "name": "StoryPrincess",
        "components": [{"type": "PrincessAnimStory", "anim": "@Anim", "animIdle": "idle", "animWin": "win",
                        "animWatch": "watch", "animCatched": "catched", "smoke": "ObjectIngame/Story/Smoke"}],
        "children": [{"name": "Anim", "components": [{"type": "SkeletonAnimation",
                                                      "skeletonDataAsset": "Anim/PrincessStory",
                                                      "animationName": "idle", "loop": True,
                                                      "useUnscaledTime": True, "sortingOrder": 5}]}]})

    ca.write_json("ObjectIngame/StoryHero.json", {
        "name": "StoryHero", "tag": "Player",
        "components": [{"type": "StoryPlace"},
                       {"type": "HeroAnimStory", "anim": "@Anim", "smoke": "ObjectIngame/Story/Smoke",
                        "animDie": "lose", "animLookup": "lookup", "animAngry": "angry", "animIdle": "idle"}],
        "children": [{"name": "Anim", "components": [{"type": "SkeletonAnimation",
                                                      "skeletonDataAsset": "Anim/HeroStory",
                                                      "animationName": "idle", "loop": True,
                                                      "useUnscaledTime": True, "sortingOrder": 5}]}]})

    ca.write_json("ObjectIngame/StoryDirector.json", {
        "name": "StoryDirector",
        "components": [{"type": "StoryPlace"},
                       {"type": "StoryBase", "Boss": "ObjectIngame/Story/GoblinBoss",
                        "princess": "ObjectIngame/Story/Princess"},
                       {"type": "StoryUI", "rawImg": "@Canvas/Frame"}],
        "children": [{"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 50},
                                                       {"type": "RectTransform"}],
                      "children": [{"name": "Frame", "components": [
                          {"type": "RectTransform", "anchorMin": [0.6, 0.7], "anchorMax": [0.95, 0.9],
                           "sizeDelta": [28, 28]},
                          {"type": "Image", "sprite": ST + "closeup_frame", "imageType": "Sliced", "sliceBorder": 24, "raycastTarget": False}]}]}]})


def vec(x, y, z=0):
    return {"x": str(x), "y": str(y), "z": str(z)}


def record():
    def obj(name, x, y, ry=0, **extra):
        o = {"obn": name, "pos": vec(x, y), "rot": vec(0, ry, 0), "scl": vec(1, 1, 1), "arq": "0"}
        o.update(extra)
        return o

    def wall(x, y, w, h):
        return obj("Wall", x, y, bcd={"ofs": {"x": "0", "y": "0"}, "siz": {"x": str(w), "y": str(h)}, "eab": "1"},
                   spt={"siz": {"x": str(w), "y": str(h)}, "lio": "Default", "iil": "2"})

    rec = {"lvn": "0", "cdw": "Princess", "ntg": "0", "arq": "0", "dt": "0", "dat": [
        obj("TowerFrame", 0, 0),
        wall(-0.5, 0.25, 5, 0.5),
        wall(-0.5, -2.6, 5, 0.5),
        # The hero stands where the close-up looks; he faces the boss coming in from the left.
        obj("StoryHero", -1.5, 0.5, 0),
        obj("StoryDirector", 0, 0),
    ]}
    text = json.dumps(rec, separators=(",", ":"))
    pieces = [text[i:i + 300] for i in range(0, len(text), 300)]
    ca.write_json("StoryHardData/Story.json", {"data": pieces, "find": ""})


def main():
    boss_rig()
    story_rigs()
    pictures()
    templates()
    record()


if __name__ == "__main__":
    main()
