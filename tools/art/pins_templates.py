#!/usr/bin/env python3
"""Writes the level object templates under assets/ObjectIngame/ (the names level records give as "obn").

  PullBar, PullBarThick            pins (knob end at the origin, lying along +x, pulled towards -x)
  SliderBar, SliderBar2            slider bars with one and with two bars; Parts/SliderBarBar is one bar
  BarbellRope ... WoodRope         the rope kinds: two ropes each, holding a placeholder body of the kind
                                   (ChestRope holds a real chest: the ObjectIngame/Chest template)
  Wall, WallVertical, WallBlock    tower stone (sizes come from the record: "spt" and "bcd")
  TowerFrame, TowerFrame2..4       the tower around a level: backdrop, two columns, the floor (one room
                                   behind the tower for each block of five levels)
  Torch, Banner, Chain             decorations (the level loader skips them; authoring scenes show them)
  TutorialText, HandTutorial       hints
  Fx/PinSpark                      the spark of a blocked pin (pooled)

Drawing order inside the "Default" sorting layer: rails 2, walls 2, bars and pins 3, knobs and hung
objects 4, carriages 5. Layers follow game/level/LevelLayers.h: touch areas on "UI" (they collide with
nothing), solid bars on "Bar", stone on "Ground".

  python3 tools/art/pins_templates.py [NAME...]    (names such as ChestRope or Fx/PinSpark: only those)
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "ObjectIngame")
TEX = "Textures/Level/"

PIN_LENGTH = 2.0
PIN_THICKNESS = 0.4   # the picture's width; the rod inside it is 0.15 (thick: 0.2) as ART.md asks
BAR_SHIFT = 0.62      # Bar's solid body starts 0.62 behind the bar object (game/level/Bar.h)
KNOB_CENTRE = -0.1    # the knob picture's centre, before the pin's end
KNOB_TOUCH = 0.25     # a little more than the knob's 0.35 across: players aim at the knob first


def sprite(path, size, order, sliced_border=None, pivot=None, layer=None, **extra):
    c = {"type": "SpriteRenderer", "sprite": TEX + path, "size": list(size), "sortingOrder": order}
    if sliced_border:
        c["drawMode"] = "Sliced"
        c["border"] = sliced_border
    if pivot:
        c["pivot"] = list(pivot)
    if layer:
        c["sortingLayerName"] = layer
    c.update(extra)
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


# ---------------------------------------------------------------- pins
def pin(name, art, thick):
    return {
        "name": name, "tag": "Bar", "layer": "UI",
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CapsuleCollider2D", "direction": "Horizontal", "size": [PIN_LENGTH, PIN_THICKNESS],
             "offset": [PIN_LENGTH / 2, 0]},
            {"type": "PullBar", "capsuleCollider": "@", "renderer": "@Picture", "subPullBar": "@Picture/Knob",
             "effectImpact": "ObjectIngame/Fx/PinSpark", "colorimpact": "#ff5a3c",
             "sizeBar": [PIN_LENGTH, PIN_THICKNESS], "isThick": thick},
        ],
        "children": [
            # The picture is turned a quarter so its length runs along the pin; its pivot is the knob end.
            {"name": "Picture", "transform": t(rot=(0, 0, -90)),
             "components": [sprite(art, (PIN_THICKNESS, PIN_LENGTH), 3, 20, pivot=(0.5, 0))],
             "children": [
                 {"name": "Knob", "transform": t(pos=(0, -0.1, 0)),
                  "components": [sprite("pin_knob", (0.35, 0.35), 4), {"type": "SubPullBar", "pullBar": "@"}]},
             ]},
            # The knob's own touch area, at the pin's depth (the knob picture sits behind the walls, so a
            # collider on it would lose the press to the column it sticks out of).
            {"name": "KnobTouch", "tag": "Bar", "layer": "UI", "transform": t(pos=(KNOB_CENTRE, 0, 0)),
             "components": [{"type": "CircleCollider2D", "radius": KNOB_TOUCH},
                            {"type": "SubPullBar", "pullBar": "@"}]},
            # A hair behind the touch area, so a press on the pin reaches the pin.
            {"name": "Bar", "tag": "Bar", "layer": "Bar", "transform": t(pos=(BAR_SHIFT, 0, 0.01)),
             "components": [
                 {"type": "BoxCollider2D", "size": [PIN_LENGTH, 0.2], "offset": [PIN_LENGTH / 2 - BAR_SHIFT, 0]},
                 {"type": "Bar", "sprRenderer": "@Picture", "boxCollision": "@Bar"},
             ]},
        ],
    }


# ---------------------------------------------------------------- sliders
SLIDER_BAR = 1.24   # a bar as long as the two stop offsets: it fits the track at either end
SLIDER_OFFSET = 0.62


def slider_bar_part():
    return {
        "name": "Bar", "tag": "Bar", "layer": "Bar",
        "components": [
            {"type": "BoxCollider2D", "size": [SLIDER_BAR, 0.2], "offset": [SLIDER_BAR / 2 - BAR_SHIFT, 0]},
            {"type": "Bar", "sprRenderer": "@Picture", "boxCollision": "@"},
            {"type": "SubSliderBar"},
        ],
        "children": [
            {"name": "Picture", "transform": t(pos=(-BAR_SHIFT, 0, 0), rot=(0, 0, -90)),
             "components": [sprite("slider_bar", (0.4, SLIDER_BAR), 3, 20, pivot=(0.5, 0))]},
        ],
    }


# Where each bar of the template sits on the moving part: the second one hangs from the first one's end.
BAR_PLACES = [(0, 0, 0), (SLIDER_BAR - BAR_SHIFT - 0.1, 0.1 - BAR_SHIFT, 0)]


def slider(name, bars):
    length = SLIDER_BAR * 2 + 0.02 if bars == 1 else 3.0
    # Two bars make an L: one along the rail, one hanging below it (a floor that becomes a wall).
    angles = [0] if bars == 1 else [0, 270]
    sizes = [[SLIDER_BAR, 0.4]] if bars == 1 else [[SLIDER_BAR, 0.4], [1.5, 0.4]]
    return {
        "name": name, "tag": "Bar", "layer": "UI",
        "components": [
            {"type": "CapsuleCollider2D", "direction": "Horizontal", "size": [length, 0.4], "offset": [length / 2, 0]},
            {"type": "SliderBar", "sprRenderer": "@Rail", "capsuleCollider": "@", "subSliderBar": "@SubSlider",
             "pointMove": ["@Begin", "@End"], "offset": [SLIDER_OFFSET, SLIDER_OFFSET], "statusActive": "End",
             "sizeSlider": [length, 0.4], "anglePerBar": angles, "sizeBar": sizes,
             "barTemplate": "ObjectIngame/Parts/SliderBarBar"},
        ],
        "children": [
            {"name": "Rail", "components": [sprite("slider_rail", (length, 0.4), 2, 20, pivot=(0, 0.5))]},
            {"name": "Begin", "transform": t(pos=(SLIDER_OFFSET, 0, 0))},
            {"name": "End", "transform": t(pos=(length - SLIDER_OFFSET, 0, 0))},
            {"name": "SubSlider", "transform": t(pos=(SLIDER_OFFSET, 0, 0)),
             "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                            sprite("slider_carriage", (0.42, 0.42), 5)],
             "children": [{"template": "ObjectIngame/Parts/SliderBarBar", "name": "Bar%d" % (i + 1),
                           "transform": t(pos=BAR_PLACES[i], rot=(0, 0, angles[i]))} for i in range(bars)]},
        ],
    }


# ---------------------------------------------------------------- ropes
ROPE_KINDS = {
    # kind: (hung name, art, art size, collider, mass, tag, layer)
    "BarbellRope": ("Barbell", "hung_barbell", (1.1, 0.6), {"type": "BoxCollider2D", "size": [1.0, 0.5]}, 3.0,
                    "BarBell", "Rock"),
    "ChestRope": ("Chest", "hung_chest", (0.8, 0.66), {"type": "BoxCollider2D", "size": [0.7, 0.56]}, 1.5,
                  "Chest", "Item"),
    "MineRope": ("Mine", "hung_mine", (0.7, 0.7), {"type": "CircleCollider2D", "radius": 0.25}, 1.0,
                 "Untagged", "Trap"),
    "RockRope": ("Rock", "hung_rock", (0.8, 0.7), {"type": "CircleCollider2D", "radius": 0.32}, 3.0,
                 "Untagged", "Rock"),
    "SpikeBallRope": ("SpikeBall", "hung_spikeball", (0.7, 0.7), {"type": "CircleCollider2D", "radius": 0.3}, 2.0,
                      "Untagged", "Trap"),
    "WoodRope": ("Wood", "hung_wood", (1.4, 0.44), {"type": "BoxCollider2D", "size": [1.3, 0.36]}, 1.0,
                 "Untagged", "Default"),
}


def rope_child(name, x, y):
    return {
        "name": name, "transform": t(pos=(x, y, 0)),
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Static"},
            {"type": "DistanceJoint2D", "maxDistanceOnly": True, "autoConfigureDistance": True},
            {"type": "LineRenderer", "startWidth": 0.07, "endWidth": 0.06, "startColor": "#b7793f",
             "endColor": "#9a6532", "numCapVertices": 3, "sortingOrder": 3},
            {"type": "Rope"},
            sprite("rope_anchor", (0.4, 0.4), 4),
        ],
    }


# Kinds that hang a real level object: its own template (body, collider, behaviour and the "Hook" child
# its PointDrag names), plus the hook picture the ropes end on.
HUNG_TEMPLATES = {
    "ChestRope": ("ObjectIngame/Chest", 0.25),  # the chest's Hook sits 0.25 above its centre
    # The hazards (tools/art/hazards_art.py writes them).
    "BarbellRope": ("ObjectIngame/Barbell", 0.25),
    "MineRope": ("ObjectIngame/Mine", 0.3),
    "RockRope": ("ObjectIngame/Rock", 0.3),
    "SpikeBallRope": ("ObjectIngame/SpikeBall", 0.3),
    "WoodRope": ("ObjectIngame/Wood", 0.15),
}


def rope_kind(kind):
    hung, art, size, collider, mass, tag, layer = ROPE_KINDS[kind]
    if kind in HUNG_TEMPLATES:
        path, hook_y = HUNG_TEMPLATES[kind]
        held = {"template": path, "name": hung,
                "children": [{"name": "HookPicture", "transform": t(pos=(0, hook_y, 0)),
                              "components": [sprite("rope_hook", (0.22, 0.22), 5)]}]}
    else:
        hook_y = size[1] * 0.5 - 0.05
        held = {"name": hung, "tag": tag, "layer": layer,
                "components": [
                    {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": mass},
                    collider,
                    sprite(art, size, 4),
                    {"type": "Mask", "PointDrag": "@%s/Hook" % hung},
                ],
                "children": [{"name": "Hook", "transform": t(pos=(0, hook_y, 0)),
                              "components": [sprite("rope_hook", (0.22, 0.22), 5)]}]}
    return {
        "name": kind,
        "components": [{"type": kind}],
        "children": [
            rope_child("Rope1", -0.7, 1.4),
            rope_child("Rope2", 0.7, 1.4),
            held,
        ],
    }


# ---------------------------------------------------------------- stone
def wall(name, art, size, border):
    return {
        "name": name, "tag": "Ground", "layer": "Ground",
        "components": [
            {"type": "BoxCollider2D", "size": list(size)},
            sprite(art, size, 2, border),
            {"type": "Wall"},  # finds its picture and box on its own object
        ],
    }


def frame_piece(name, art, pos, size, border):
    piece = wall(name, art, size, border)
    piece["transform"] = t(pos=pos)
    return piece


# The room behind the tower changes every five levels: its backdrop picture and where its torches hang.
FRAME_ROOMS = {   # torches hang above the heads of whoever stands in the top storey
    1: ("TowerFrame", "tower_backdrop", [(0, 3.6)]),
    2: ("TowerFrame2", "tower_backdrop_2", [(-1.3, 3.6), (1.3, 3.6)]),
    3: ("TowerFrame3", "tower_backdrop_3", [(-1.15, 3.6), (1.15, 3.6)]),
    4: ("TowerFrame4", "tower_backdrop_4", [(-1.0, 3.6), (1.0, 3.6)]),
}


def tower_frame(room=1):
    # In level coordinates (the level root sits at y = -0.42): floor top at -3.18, columns to the top
    # of the screen, the backdrop over the whole 6 x 10.7 view.
    name, backdrop, torches = FRAME_ROOMS[room]
    column_h = 9.0
    column_y = -3.18 + column_h / 2
    lights = [{"name": "Torch" if i == 0 else "Torch%d" % (i + 1), "transform": t(pos=(x, y, 4)),
               "components": [sprite("torch", (0.5, 1.1), 1, layer="Background")]}
              for i, (x, y) in enumerate(torches)]
    return {
        "name": name,
        "components": [{"type": "Mask"}],
        "children": [
            {"name": "Backdrop", "transform": t(pos=(0, 0.42, 5)),
             "components": [sprite(backdrop, (6.4, 11.2), 0, layer="Background")]},
        ] + lights + [
            frame_piece("LeftColumn", "wall_v", (-2.75, column_y, 0), (0.5, column_h), 12),
            frame_piece("RightColumn", "wall_v", (2.75, column_y, 0), (0.5, column_h), 12),
            frame_piece("Floor", "wall_h", (0, -3.68, 0), (6.0, 1.0), 12),
        ] + perches(),
    }


def perches():
    # The top bricks a pet rests on, jutting from the columns near the top of the view. They are
    # triggers on the layer that meets nothing, so nothing in a level stands on them, is stopped by them
    # or finds them in its casts; a little behind the pins, so a press there still reaches a pin.
    out = []
    for side in (-1, 1):
        out.append({"name": "wall_brick 2" if side < 0 else "wall_brick 2 (1)", "layer": "UI",
                    "transform": t(pos=(side * 2.27, 3.52, 0.1)),
                    "components": [{"type": "BoxCollider2D", "size": [0.46, 0.3], "isTrigger": True},
                                   sprite("wall_block", (0.46, 0.3), 2, 14)]})
    return out


# ---------------------------------------------------------------- decoration and hints
def decoration(name, art, size):
    return {
        "name": name,
        "components": [sprite(art, size, 1, layer="Background"),
                       {"type": "DecorationInGame", "renderer": "@"}],
    }


def tutorial_text():
    return {
        "name": "TutorialText",
        "components": [
            {"type": "TextMesh", "text": "", "fontStyle": "Bold", "characterSize": 0.3, "anchor": "MiddleCenter",
             "alignment": "Center", "color": "#ffffff", "outlineWidth": 0.03, "outlineColor": "#3a2413",
             "sortingLayerName": "Foreground", "sortingOrder": 10},
            {"type": "TutorialText", "txt": "@"},
        ],
    }


def hand_tutorial():
    # The fingertip is the object's origin: the marker is placed on what the player should touch.
    return {
        "name": "HandTutorial",
        "components": [{"type": "HandTutorial"}],
        "children": [{"name": "Hand",
                      "components": [sprite("hand_tap", (0.72, 0.81), 10, pivot=(0.31, 0.95), layer="Foreground"),
                                     {"type": "LogoBreathing", "amount": 0.08, "period": 0.9}]}],
    }


def pin_spark():
    return {
        "name": "PinSpark",
        "components": [{
            "type": "ParticleSystem", "duration": 0.3, "looping": False, "playOnAwake": True,
            "startLifetime": [0.2, 0.45], "startSpeed": [1.5, 3.5], "startSize": [0.08, 0.18],
            "startColor": "#ffd23f", "gravityModifier": 0.6, "simulationSpace": "World", "maxParticles": 24,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 14}], "shape": "Circle", "shapeRadius": 0.05,
            "sprite": "Textures/Fx/spark", "colorOverLifetime": True, "colorOverLifetimeStart": "#fff3b0",
            "colorOverLifetimeEnd": "#ff6a1a00", "additive": True, "useUnscaledTime": True,
            "sortingLayerName": "Effect"}],
    }


def templates():
    out = {
        "PullBar": pin("PullBar", "pin_bar", False),
        "PullBarThick": pin("PullBarThick", "pin_bar_thick", True),
        "Parts/SliderBarBar": slider_bar_part(),
        "SliderBar": slider("SliderBar", 1),
        "SliderBar2": slider("SliderBar2", 2),
        "Wall": wall("Wall", "wall_h", (3.0, 0.5), 12),
        "WallVertical": wall("WallVertical", "wall_v", (0.5, 3.0), 12),
        "WallBlock": wall("WallBlock", "wall_block", (1.0, 1.0), 14),
        "TowerFrame": tower_frame(),
        "TowerFrame2": tower_frame(2),
        "TowerFrame3": tower_frame(3),
        "TowerFrame4": tower_frame(4),
        "Torch": decoration("Torch", "torch", (0.5, 1.1)),
        "Banner": decoration("Banner", "banner", (0.7, 1.3)),
        "Chain": decoration("Chain", "chain", (0.2, 1.0)),
        "TutorialText": tutorial_text(),
        "HandTutorial": hand_tutorial(),
        "Fx/PinSpark": pin_spark(),
    }
    for kind in ROPE_KINDS:
        out[kind] = rope_kind(kind)
    return out


def main(only):
    chosen = {path: tmpl for path, tmpl in templates().items() if not only or path in only}
    unknown = sorted(set(only) - set(chosen))
    if unknown:
        sys.exit("unknown templates: " + ", ".join(unknown))
    for path, tmpl in chosen.items():
        full = os.path.join(OUT_DIR, path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            json.dump(tmpl, f, indent=1)
            f.write("\n")
    print("wrote %d templates to %s" % (len(chosen), os.path.relpath(OUT_DIR, ROOT)))


if __name__ == "__main__":
    main(sys.argv[1:])
