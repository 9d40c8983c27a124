#!/usr/bin/env python3
"""Pet rigs: the five pets cut into parts from the same drawing as their shop pictures, with their clips.

Writes (relative to assets/):
  Anim/Pets/<kind>.json            rig, clips "idle", "transform" and, for pets with wings, "fly"
  Textures/Pets/Parts/<kind>_*.svg the parts (each keeps the drawing's 100 x 100 frame)
  Prefabs/Pets/LevelPet.json       the pet of a level (flying and standing kinds)
  Prefabs/Home/HomePet.json        the pet view over the home

Every rig stands on its origin (feet, bottom centre) facing +x and is about 0.57 units tall, a little
over half a hero. `python3 tools/art/pets_art.py` after changing the drawing in registry_art.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import registry_art as ra  # noqa: E402
import characters_art as ca  # noqa: E402

PARTS = "Textures/Pets/Parts/"
K = 0.0065          # world units per drawing pixel
FEET = (50, 90)     # where the rig's origin sits in the drawing

# Per kind: which shapes of the drawing (indices into registry_art.pet_shapes) make each part, and the
# pixel each part turns about. Parts are drawn in this order.
CUTS = {
    "dragon": [("tail", [0, 1], (70, 74)), ("wingBack", [2], (34, 40)), ("wingFront", [3], (66, 40)),
               ("body", [4, 5, 12], (50, 86)), ("head", [6, 7, 8, 9, 10, 11], (50, 56))],
    "unicorn": [("tail", [0], (72, 68)), ("body", [1, 2], (50, 86)), ("head", [3, 4, 5, 6, 7, 8, 9, 10], (50, 58))],
    "sphinx": [("tail", [0, 1], (70, 74)), ("body", [2, 3, 12], (50, 86)), ("head", [4, 5, 6, 7, 8, 9, 10, 11], (50, 58))],
    "phoenix": [("tail", [0, 1], (60, 70)), ("wingBack", [2], (34, 48)), ("wingFront", [3], (66, 48)),
                ("body", [4, 5, 11], (50, 86)), ("head", [6, 7, 8, 9, 10], (50, 52))],
    "griffin": [("tail", [0, 1], (70, 72)), ("wingBack", [2, 4], (34, 44)), ("wingFront", [3, 5], (66, 44)),
                ("body", [6, 7], (50, 86)), ("head", [8, 9, 10, 11, 12], (50, 58))],
}
HAPPY_CUT = 2  # the happy drawing ends with two hearts, which are not part of the head


def units(px, py):
    return (round((px - FEET[0]) * K, 4), round((FEET[1] - py) * K, 4))


def part_svg(shapes):
    return ra.svg(100, 100, "".join(shapes))


def pet_rig(d):
    kind = d["kind"]
    shapes = ra.pet_shapes(d)
    happy = ra.pet_shapes(d, happy=True)[:-HAPPY_CUT]
    cuts = CUTS[kind]
    body_pivot = dict((n, p) for n, _i, p in cuts)["body"]
    bx, by = units(*body_pivot)
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "x": bx, "y": by}]
    slots = []
    for name, idx, (px, py) in cuts:
        ra.write(f"{PARTS}{kind}_{name}.svg", part_svg([shapes[i] for i in idx]))
        if name == "head":
            ra.write(f"{PARTS}{kind}_{name}_happy.svg", part_svg([happy[i] for i in idx]))
        if name != "body":
            x, y = units(px, py)
            bones.append({"name": name, "parent": "body", "x": round(x - bx, 4), "y": round(y - by, 4)})
        slots.append({"name": name, "bone": name, "attachment": f"{PARTS}{kind}_{name}",
                      "pivot": [round(px / 100.0, 4), round(1 - py / 100.0, 4)], "size": [round(100 * K, 4)] * 2})
    names = [n for n, _i, _p in cuts]
    winged = "wingBack" in names
    head = f"{PARTS}{kind}_head"

    def face(pic):
        return {"head": {"attachment": [{"time": 0, "name": pic}]}}

    idle = {"body": {"scale": ca.scl((0, 1, 1), (0.75, 1.03, 0.98), (1.5, 1, 1))},
            "head": {"rotate": ca.rot((0, 0), (0.75, 4), (1.5, 0))},
            "tail": {"rotate": ca.swing(1.5, 8)}}
    if winged:
        idle["wingBack"] = {"rotate": ca.swing(1.5, 6)}
        idle["wingFront"] = {"rotate": ca.swing(1.5, -6)}
    # The transformation: a happy hop with a spin of the head and the wings spread.
    transform = {"root": {"translate": ca.move((0, 0, 0), (0.25, 0, 0.18), (0.5, 0, 0), (0.75, 0, 0.12), (1.0, 0, 0),
                                               curve="easeOut"),
                          "scale": ca.scl((0, 1, 1), (0.45, 1, 1), (0.5, 1.1, 0.9), (0.6, 1, 1), (0.95, 1.08, 0.92),
                                          (1.0, 1, 1))},
                 "head": {"rotate": ca.rot((0, 0), (0.25, -10), (0.5, 10), (0.75, -6), (1.0, 0))},
                 "tail": {"rotate": ca.swing(0.5, 18) + [dict(k, time=round(k["time"] + 0.5, 4)) for k in ca.swing(0.5, 18)[1:]]}}
    if winged:
        transform["wingBack"] = {"rotate": ca.rot((0, 0), (0.25, 35), (0.5, 0), (0.75, 35), (1.0, 0))}
        transform["wingFront"] = {"rotate": ca.rot((0, 0), (0.25, -35), (0.5, 0), (0.75, -35), (1.0, 0))}
    anims = {"idle": ca.clip(1.5, idle, face(head)),
             "transform": ca.clip(1.0, transform, face(head + "_happy"))}
    if winged:
        anims["fly"] = ca.clip(0.4, {
            "wingBack": {"rotate": ca.rot((0, -10), (0.2, 40), (0.4, -10))},
            "wingFront": {"rotate": ca.rot((0, 10), (0.2, -40), (0.4, 10))},
            "body": {"translate": ca.move((0, 0, 0), (0.2, 0, 0.03), (0.4, 0, 0))},
            "tail": {"rotate": ca.rot((0, -6), (0.2, 6), (0.4, -6))},
            "head": {"rotate": ca.rot((0, -4), (0.2, 0), (0.4, -4))}}, face(head))
    ca.write_json(f"Anim/Pets/{kind}.json", {"bones": bones, "slots": slots, "animations": anims})


def sparkle():
    return {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "simulationSpace": "World",
            "rateOverTime": 0, "colorOverLifetime": True, "sortingLayerName": "Effect", "duration": 0.6,
            "startLifetime": [0.35, 0.7], "startSpeed": [0.4, 1.2], "startSize": [0.1, 0.22], "startRotation": [0, 45],
            "maxParticles": 16, "bursts": [{"time": 0, "count": 12}], "shape": "Circle", "shapeRadius": 0.25,
            "sprite": "Textures/Fx/sparkle_gold", "startColor": "#ffffff", "additive": True,
            "colorOverLifetimeStart": "#ffffffff", "colorOverLifetimeEnd": "#f4c43100", "useUnscaledTime": True}


def path(ref, child):
    return ref + child if ref == "@" else ref + "/" + child


def pet_object(name, controller, ref, layer="Default", order=5, scale=1.0, extra=(), rig_extra=()):
    """A pet: the rig, its cry picture and sparkle, and a touch area that never collides with anything."""
    return {
        "name": name, "layer": "UI",
        "components": [
            {"type": "CircleCollider2D", "radius": 0.3 * scale, "offset": [0, 0.3 * scale], "isTrigger": True},
            dict({"type": "PetLoader", "skeletonA": path(ref, "Rig"), "cry": path(ref, "Cry"), "particle": path(ref, "Sparkle"),
                  "timeIdle": 6, "timeTranslate": 2}, **dict(extra)),
        ] + ([controller] if controller else []),
        "children": [
            {"name": "Rig", "transform": {"scl": [scale, scale, 1]},
             "components": [{"type": "SkeletonAnimation", "sortingLayerName": layer, "sortingOrder": order}] + list(rig_extra)},
            {"name": "Cry", "transform": {"pos": [0, 0.3 * scale, 0]},
             "components": [{"type": "SpriteRenderer", "sprite": "", "size": [0.62 * scale, 0.62 * scale],
                             "sortingLayerName": layer, "sortingOrder": order + 6}]},
            {"name": "Sparkle", "transform": {"pos": [0, 0.3 * scale, 0]}, "components": [sparkle()]},
        ],
    }


def level_pet():
    # Under the level's root while a level runs; both kinds are there and the pet's catalogue entry
    # picks one (pets with a "fly" clip fly).
    return {"name": "LevelPet", "children": [
        pet_object("PetFly", {"type": "PetController", "skeleton": "@PetFly/Rig", "timeWait": 5, "speedFly": 3},
                   "@PetFly", extra={"cycle": False}),
        pet_object("PetStay", {"type": "PetControllerStay", "skeleton": "@PetStay/Rig"}, "@PetStay",
                   extra={"cycle": False}),
    ]}


def home_pet():
    # The pet view over the home, standing on the heroes button; the hovering pet drifts above it.
    return pet_object("HomePet", None, "@", layer="Foreground", order=40, scale=1.6,
                      extra={"interfaceView": True, "normalPos": [-380, 330], "fairyPosG": [-380, 530],
                             "fairyPosGShop": [-380, 430]},
                      rig_extra=[{"type": "PetFlyAround", "posLeft": [-0.5, 0, 0], "posRight": [0.5, 0.15, 0],
                                  "running": False}])


def main():
    for d in ra.PETS:
        pet_rig(d)
    ca.write_json("Prefabs/Pets/LevelPet.json", level_pet())
    ca.write_json("Prefabs/Home/HomePet.json", home_pet())


if __name__ == "__main__":
    main()
