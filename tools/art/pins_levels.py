#!/usr/bin/env python3
"""Writes the first level assets, assets/LevelsHardData/Lv_001 .. Lv_007 (one action each up to level
5, two from level 6), built from pins, sliders, a rope, tower stone and hints only (the characters come
with their own issue, which adds the hero, the princess, enemies and treasure to these chambers).

A level asset is {"data": [the record cut into pieces of 300 characters], "find": ""}; the record is
the envelope of LEVELS.md / game/level/LevelData.h with every scalar written as decimal text.
Coordinates are level coordinates: the level root is placed at (0, -0.42), so the floor's top at -3.18
is y = -3.6 on screen; the tower's columns leave x in [-2.5, 2.5].

Pins are turned by "rot", never mirrored by "scl": a pin pulled to the right has z = 180.

  python3 tools/art/pins_levels.py
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "LevelsHardData")
PIECE = 300

FLOOR = -3.18


def num(v):
    v = float(v)
    if v == int(v):
        return str(int(v))
    return repr(round(v, 4))


def vec(x=0, y=0, z=0):
    return {"x": num(x), "y": num(y), "z": num(z)}


def size(x, y):
    return {"x": num(x), "y": num(y)}


def base(obn, pos, rot_z=0, arq=0):
    return {"obn": obn, "pos": vec(*pos), "rot": vec(0, 0, rot_z), "scl": vec(1, 1, 1), "arq": num(arq)}


def frame():
    return base("TowerFrame", (0, 0))


def wall(x, y, w, h, obn="Wall"):
    r = base(obn, (x, y))
    r["bcd"] = {"ofs": size(0, 0), "siz": size(w, h), "eab": "1"}
    r["spt"] = {"siz": size(w, h), "lio": "Default", "iil": "2"}
    return r


def pin(x, y, length, rot_z=0, arq=0, thick=False, immune=False):
    r = base("PullBarThick" if thick else "PullBar", (x, y), rot_z, arq)
    r["siz"] = size(length, 0.4)
    r["itk"] = num(1 if thick else 0)
    r["iat"] = num(1 if immune else 0)
    return r


def slider(x, y, length, bars, rot_z=0, arq=0, two=False, time=0.5):
    r = base("SliderBar2" if two else "SliderBar", (x, y), rot_z, arq)
    r["siz"] = size(length, 0.4)
    r["asb"] = "0"
    r["spm"] = "5"
    r["tim"] = num(time)
    r["ius"] = "0"
    r["aes"] = [num(a) for a, _ in bars]
    r["ses"] = [size(l, 0.4) for _, l in bars]
    return r


def rope(kind, hung, hung_pos, anchors, arq=0):
    r = base(kind, (0, 0), 0, arq)
    r["rps"] = [{"pos": vec(*a), "rot": vec(), "scl": vec(1, 1, 1)} for a in anchors]
    r["mob"] = base(hung, hung_pos)
    return r


def hand(x, y):
    return base("HandTutorial", (x, y))


def level(condition, objects, arq=1, targets=0, direction=1):
    return {"cdw": condition, "ntg": num(targets), "arq": num(arq), "dt": num(direction), "dat": objects}


def numbered(levels):
    # "lvn" is read by nothing; it keeps a record recognisable once it is out of its file.
    return [dict({"lvn": num(i)}, **record) for i, record in enumerate(levels, start=1)]


LEVELS = [
    # 1: two floors; the gate pin splits the lower chamber, the slider closes the gap in the upper floor.
    level("Princess", [
        frame(),
        wall(-1.55, 0.5, 1.9, 0.5),
        wall(1.55, 0.5, 1.9, 0.5),
        slider(-0.62, 0.65, 2.5, [(0, 1.24)]),
        pin(-1.2, 1.15, 1.15 - FLOOR, rot_z=270, arq=1),
        pin(2.6, 2.4, 2.2, rot_z=180),
        hand(-0.95, 1.05),
    ]),
    # 2: a shelf pin over the right half, a wall between the lower chambers.
    level("Chest", [
        frame(),
        wall(0, FLOOR + 1.75, 0.5, 3.5, "WallVertical"),
        pin(2.6, 1.5, 2.9, rot_z=180, arq=1),
        pin(-2.6, 2.8, 2.4),
        hand(1.6, 1.4),
    ]),
    # 3: a door that slides up in its rail, under a floor that spans the tower.
    level("Enemy", [
        frame(),
        wall(0, 0.5, 5.0, 0.5),
        slider(0.3, FLOOR, 0.25 - FLOOR, [(0, 1.24)], rot_z=90, arq=1),
        pin(-2.6, 2.2, 3.0),
    ], targets=1),
    # 4: a rock on two ropes over a ledge; one swipe through both ropes drops it.
    level("Coin", [
        frame(),
        wall(1.3, -0.5, 2.4, 0.5),
        rope("RockRope", "Rock", (-1.0, 2.0), [(-1.8, 3.8, 0), (-0.2, 3.8, 0)], arq=1),
    ]),
    # 5: a thick pin holds the upper floor; an L-shaped slider above it.
    level("Princess", [
        frame(),
        wall(-2.0, FLOOR - 0.5 + 1.0, 1.0, 1.0, "WallBlock"),
        pin(-2.6, 0.8, 3.2, arq=1, thick=True),
        slider(0.3, 2.6, 3.0, [(0, 1.24), (270, 1.5)], two=True),
    ]),
    # 6: the shelf pin cannot come out while the standing pin crosses its way: pull the standing one first.
    level("Enemy", [
        frame(),
        wall(1.9, 1.0, 1.2, 0.5),
        pin(-1.4, 1.0, 2.7, arq=1),
        pin(-2.2, 2.6, 2.4, rot_z=270, arq=1),
    ], arq=2, targets=2),
    # 7: a slider's hanging bar blocks the pin's way out to the right until the slider moves it aside.
    level("Chest", [
        frame(),
        wall(-1.95, 0.5, 1.1, 0.5),
        pin(1.4, 0.5, 2.8, rot_z=180, arq=1),
        slider(2.64, 2.0, 2.5, [(90, 2.2)], rot_z=180, arq=1),
    ], arq=2),
]


def pieces(text):
    return [text[i:i + PIECE] for i in range(0, len(text), PIECE)]


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for i, record in enumerate(numbered(LEVELS), start=1):
        text = json.dumps(record, separators=(",", ":"), ensure_ascii=False)
        asset = {"data": pieces(text), "find": ""}
        with open(os.path.join(OUT_DIR, "Lv_%03d.json" % i), "w") as f:
            json.dump(asset, f, indent=1, ensure_ascii=False)
            f.write("\n")
    print("wrote %d levels to %s" % (len(LEVELS), os.path.relpath(OUT_DIR, ROOT)))


if __name__ == "__main__":
    main()
