#!/usr/bin/env python3
"""Writes the level assets assets/LevelsHardData/Lv_001 .. Lv_035: the first thirty-five chambers of
the tower, with the hero, the princess, goblins, archers, bugs, swords, chests and gold, held apart by
walls, pins, sliders and ropes until the player acts; from level 21 on, pools of water, magma, gas and
frost wait behind the pins too.

A level asset is {"data": [the record cut into pieces of 300 characters], "find": ""}; the record is
the envelope of LEVELS.md / game/level/LevelData.h with every scalar written as decimal text.
Coordinates are level coordinates: the level root is placed at (0, -0.42), so the floor's top at -3.18
is y = -3.6 on screen; the tower's columns leave x in [-2.5, 2.5].

Pins are turned by "rot", never mirrored by "scl": a pin pulled to the right has z = 180. A level pin's
solid body spans its length from its position, its top 0.1 above its axis and its underside 0.65 below;
so a pin continuing a 0.5 wall whose centre is at c lies at c + 0.15.

A pulled pin moves 5 units back along its axis and must end out of sight, under stone drawn over it or
past the play area (`leveltool lint` checks it): side pins leave through the columns, gates of the
upper storeys leave past the top, and a gate of the ground storey goes up into a pillar that gate()
raises over it.

Characters are placed by the surface they stand on: their ground collider's shape is copied from their
template (a record without it would shrink the collider to nothing), so regenerate after a template's
body changes.

  python3 tools/art/levels.py            write the assets
  python3 tools/art/levels.py --taps     print each level's tools with the world point that works them
"""
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "LevelsHardData")
TEMPLATES = os.path.join(ROOT, "assets", "ObjectIngame")
PIECE = 300
LEVEL_ROOT_Y = -0.42
TOOL_GAP = 0.6         # no tool's touch area comes nearer than this to another's (no pixel hunting)
PIN_TOUCH = 0.2        # half the thickness of a pin's or a slider's touch capsule

FLOOR = -3.18          # top of the tower floor
# Three storeys fill the tower between the bars (the play area's top is y = 4.42 here): the ground storey
# up to the first floor piece, the middle one up to the second, the top one up to the top bar.
S1 = -0.6              # centre of the first storey's floor piece (top -0.35, underside -0.85)
S2 = 1.7               # centre of the second's (top 1.95, underside 1.45)
SHELF = S1
SHELF_PIN = S1 + 0.15
SHELF_TOP = S1 + 0.25
S2_PIN = S2 + 0.15
S2_TOP = S2 + 0.25
GATE_TOP = SHELF_TOP + 0.35   # a standing pin's knob shows above the floor piece it goes through
GATE_BOTTOM = FLOOR - 0.1
TOWER_TOP = 5.8        # a pillar reaching this goes past the top of the screen
FRAME_TOP = 4.42       # the top of the play area: a pulled pin above it is out of sight
PULL = 5.0             # a pulled pin moves this far back along its axis

# Body heights used when a template is missing (the game then skips the record anyway).
FALLBACK_HEIGHT = {"Hero": 0.85, "Golbin": 0.85, "GolbinArcher": 0.85, "Princess": 0.8, "Bug": 0.4,
                   "Chest": 0.55, "PileOfGold": 0.4, "Sword": 0.14}


def num(v):
    v = float(v)
    if v == int(v):
        return str(int(v))
    return repr(round(v, 4))


def vec(x=0, y=0, z=0):
    return {"x": num(x), "y": num(y), "z": num(z)}


def size(x, y):
    return {"x": num(x), "y": num(y)}


def base(obn, pos, rot_z=0, arq=0, rot_y=0):
    return {"obn": obn, "pos": vec(*pos), "rot": vec(0, rot_y, rot_z), "scl": vec(1, 1, 1), "arq": num(arq)}


# ---- templates ----

_template_cache = {}


def template(name):
    if name not in _template_cache:
        path = os.path.join(TEMPLATES, name + ".json")
        try:
            with open(path) as f:
                _template_cache[name] = inherit(json.load(f))
        except (OSError, ValueError):
            _template_cache[name] = None
    return _template_cache[name]


def inherit(tmpl):
    # A template built on another ("template": "ObjectIngame/X") takes X's components and children,
    # its own replacing those of the same type or name.
    parent = tmpl.get("template", "")
    if not parent.startswith("ObjectIngame/"):
        return tmpl
    above = template(parent[len("ObjectIngame/"):])
    if not above:
        return tmpl
    merged = dict(above)
    merged.update({k: v for k, v in tmpl.items() if k not in ("components", "children", "template")})
    own = tmpl.get("components", [])
    kinds = {c.get("type") for c in own}
    merged["components"] = [c for c in above.get("components", []) if c.get("type") not in kinds] + own
    names = {c.get("name") for c in tmpl.get("children", [])}
    merged["children"] = [c for c in above.get("children", []) if c.get("name") not in names] + tmpl.get("children", [])
    return merged


def find_child(obj, ref):
    # "@" is the object itself, "@A/B" a path of child names.
    path = ref[1:]
    if not path:
        return obj
    for part in path.split("/"):
        obj = next((c for c in obj.get("children", []) if c.get("name") == part), None)
        if obj is None:
            return None
    return obj


def solid_collider(obj):
    for c in obj.get("components", []):
        if c.get("type") in ("BoxCollider2D", "CircleCollider2D", "CapsuleCollider2D") and not c.get("isTrigger"):
            return c
    return None


def any_collider(obj):
    return next((c for c in obj.get("components", [])
                 if c.get("type") in ("BoxCollider2D", "CircleCollider2D", "CapsuleCollider2D")), None)


def shape_record(collider):
    off = collider.get("offset", [0, 0])
    rec = {"ofs": size(off[0], off[1])}
    if collider["type"] == "CircleCollider2D":
        rec["rdu"] = num(collider.get("radius", 0.5))
    else:
        s = collider.get("size", [1, 1])
        rec["siz"] = size(s[0], s[1])
    return rec


def character_base(tmpl):
    return next((c for c in tmpl.get("components", []) if "colliderWithGround" in c), None)


def body_bottom(name):
    """Distance from the object's origin down to the bottom of the body it stands on."""
    tmpl = template(name)
    if not tmpl:
        return FALLBACK_HEIGHT.get(name, 1.0) / 2
    holder, col = tmpl, solid_collider(tmpl)
    cb = character_base(tmpl)
    if cb:
        holder = find_child(tmpl, cb["colliderWithGround"]) or tmpl
        col = any_collider(holder)
    if not col:
        return FALLBACK_HEIGHT.get(name, 1.0) / 2
    lift = ((holder.get("transform") or {}).get("pos") or [0, 0])[1] if holder is not tmpl else 0
    off = col.get("offset", [0, 0])[1] + lift
    if col.get("type") == "CircleCollider2D":
        return col.get("radius", 0.5) - off
    return col.get("size", [1, 1])[1] / 2 - off


def standing(name, x, surface):
    return (x, surface + body_bottom(name) + 0.01)


# ---- pieces ----


def frame(number=1):
    # The room behind the tower changes every five levels.
    room = min(4, (number - 1) // 5 + 1)
    return base("TowerFrame" if room == 1 else "TowerFrame%d" % room, (0, 0))


def wall(x0, x1, c=SHELF, h=0.5, obn="Wall"):
    """A horizontal wall from x0 to x1 centred at height c."""
    w = x1 - x0
    r = base(obn, ((x0 + x1) / 2, c))
    r["bcd"] = {"ofs": size(0, 0), "siz": size(w, h), "eab": "1"}
    r["spt"] = {"siz": size(w, h), "lio": "Default", "iil": "2"}
    return r


def vwall(x, y0, y1, w=0.5):
    r = base("WallVertical", (x, (y0 + y1) / 2))
    r["bcd"] = {"ofs": size(0, 0), "siz": size(w, y1 - y0), "eab": "1"}
    r["spt"] = {"siz": size(w, y1 - y0), "lio": "Default", "iil": "2"}
    return r


class Tool:
    """A thing the player works: where to work it (a world point, or a swipe for a rope) and the level
    segment it can be touched along, with the touch area's half thickness."""

    def __init__(self, name, kind, where, touch, radius):
        self.name, self.kind, self.where, self.touch, self.radius = name, kind, where, touch, radius


def segment_gap(a, b):
    """Distance between two touch areas, each a segment thickened by its radius."""
    def point_to_segment(p, s):
        (ax, ay), (bx, by) = s
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
        return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy)

    def side(p, q, r):
        return (r[1] - p[1]) * (q[0] - p[0]) - (q[1] - p[1]) * (r[0] - p[0])

    (p1, p2), (q1, q2) = a.touch, b.touch
    if side(p1, q1, q2) * side(p2, q1, q2) < 0 and side(p1, p2, q1) * side(p1, p2, q2) < 0:
        d = 0.0
    else:
        d = min(point_to_segment(p1, b.touch), point_to_segment(p2, b.touch),
                point_to_segment(q1, a.touch), point_to_segment(q2, a.touch))
    return d - a.radius - b.radius


def pin_record(x, y, length, rot_z, arq):
    r = base("PullBar", (x, y), rot_z, arq)
    r["siz"] = size(length, 0.4)
    r["itk"] = "0"
    r["iat"] = "0"
    return r


class Level:
    def __init__(self, condition, idea, targets=0, direction=1):
        self.condition, self.idea, self.targets, self.direction = condition, idea, targets, direction
        self.objects = [frame()]
        self.tools = []
        self.pillars = []

    # -- walls --
    def wall(self, *a, **k):
        self.objects.append(wall(*a, **k))

    def vwall(self, *a, **k):
        self.objects.append(vwall(*a, **k))

    # -- tools (each remembers where the player works it, for --taps) --
    def _tool(self, name, kind, where, touch, radius=PIN_TOUCH):
        self.tools.append(Tool(name, kind, where, touch, radius))

    def pin_from_left(self, name, y, tip, arq=1, at=None):
        """A lying pin through the left column, pulled to the left; it reaches x = tip. `at`: where the
        player works it, for a pin whose near part runs under a floor piece."""
        length = tip + 2.6
        self.objects.append(pin_record(-2.6, y, length, 0, arq))
        x = at if at is not None else min(tip - 0.5, -2.6 + length / 2 + 0.6)
        self._tool(name, "pin", (x, y + LEVEL_ROOT_Y), ((-2.6, y), (tip, y)))

    def pin_from_right(self, name, y, tip, arq=1, at=None):
        length = 2.6 - tip
        self.objects.append(pin_record(2.6, y, length, 180, arq))
        x = at if at is not None else max(tip + 0.5, 2.6 - length / 2 - 0.6)
        self._tool(name, "pin", (x, y + LEVEL_ROOT_Y), ((2.6, y), (tip, y)))

    def gate(self, name, x, top=GATE_TOP, bottom=GATE_BOTTOM, arq=1):
        """A standing pin from top down to bottom, pulled upwards. Pulled, it goes up into the stone
        above it: where its pulled position would still be in view, a pillar rises over it to the top of
        the tower (so a gate of the ground storey splits the storeys above it)."""
        self.objects.append(pin_record(x, top, top - bottom, 270, arq))
        if bottom + PULL < FRAME_TOP:
            self.pillars.append((x, bottom + PULL - 0.1))
        self._tool(name, "pin", (x, (bottom + top - 0.45) / 2 + LEVEL_ROOT_Y), ((x, top), (x, bottom)))

    def door(self, name, x, bottom=FLOOR, rail=3.0, arq=1):
        """A standing slider: its bar closes the chamber at the bottom of the rail and rises when pressed."""
        r = base("SliderBar", (x, bottom), 90, arq)
        r["siz"] = size(rail, 0.4)
        r["asb"] = "0"
        r["spm"] = "5"
        r["tim"] = "0.5"
        r["ius"] = "0"
        r["aes"] = ["0"]
        r["ses"] = [size(1.24, 0.4)]
        self.objects.append(r)
        self._tool(name, "slider", (x, bottom + rail - 0.4 + LEVEL_ROOT_Y), ((x, bottom), (x, bottom + rail)))

    def rope(self, name, kind, hung, anchor, hung_pos, arq=1):
        r = base(kind, (0, 0), 0, arq)
        r["rps"] = [{"pos": vec(*anchor), "rot": vec(), "scl": vec(1, 1, 1)}]
        r["mob"] = base(hung, hung_pos)
        self.objects.append(r)
        cut_y = (anchor[1] + hung_pos[1]) / 2 + LEVEL_ROOT_Y
        self._tool(name, "rope", ((anchor[0] - 0.4, cut_y), (anchor[0] + 0.4, cut_y)),
                   (anchor, (hung_pos[0], hung_pos[1] + 0.25)), 0.1)

    def liquid(self, kind, x, bottom, count, radius=0.08, tank="Medium", speed=0):
        """A pool of `count` particles of `kind` (Water, Magma, Gas, Frost) whose bottom row rests on
        `bottom`; the spawner's area comes from its template (Small 0.8, Medium 1.4, Large 2.2 wide)."""
        height = {"Small": 0.4, "Medium": 0.6, "Large": 1.0}[tank]
        r = base("Liquid%s%s" % (kind, tank), (x, bottom + height / 2 + 0.01))
        r["siz"] = num(radius)
        r["npc"] = num(count)
        r["spm"] = num(speed)
        self.objects.append(r)

    def hand(self, x, y):
        self.objects.append(base("HandTutorial", (x, y)))

    # -- actors and treasure --
    def actor(self, name, x, surface, left=False):
        r = base(name, standing(name, x, surface), rot_y=180 if left else 0)
        tmpl = template(name)
        cb = character_base(tmpl) if tmpl else None
        # Nobody hops: a character stuck against a wall waits there, so no wall is ever jumped.
        r["cjp"] = "0"
        r["ckd"] = "0"
        r["ojs"] = "0"
        if name in ("Golbin", "Bug"):
            # Enemies look again every frame, so one whose target died turns to the next.
            r["udc"] = "1"
        if cb:
            ground = find_child(tmpl, cb["colliderWithGround"])
            col = any_collider(ground) if ground else None
            if col:
                r.update(shape_record(col))
            bcd = []
            for ref in cb.get("colliderNeedDeactive", []):
                obj = find_child(tmpl, ref)
                c = any_collider(obj) if obj else None
                bcd.append(shape_record(c) if c else {})
            r["bcd"] = bcd
        self.objects.append(r)

    def hero(self, x, surface, left=False):
        self.actor("Hero", x, surface, left)

    def princess(self, x, surface, left=False):
        self.actor("Princess", x, surface, left)

    def goblin(self, x, surface, left=False):
        self.actor("Golbin", x, surface, left)

    def bug(self, x, surface, left=False):
        self.actor("Bug", x, surface, left)

    def archer(self, x, surface, left=False):
        self.actor("GolbinArcher", x, surface, left)

    def item(self, name, x, surface):
        self.objects.append(base(name, standing(name, x, surface)))

    def coins(self, x, surface, w=1.0, h=0.4):
        r = base("CoinPile", (x, surface + h / 2))
        r["siz"] = size(w, h)
        self.objects.append(r)

    def check_spacing(self, number):
        for i, a in enumerate(self.tools):
            for b in self.tools[i + 1:]:
                gap = segment_gap(a, b)
                if gap < TOOL_GAP - 1e-6:
                    raise ValueError("level %d: %s and %s are %.2f apart (at least %.1f)" % (number, a.name, b.name, gap, TOOL_GAP))

    def record(self, number):
        self.check_spacing(number)
        self.objects[0] = frame(number)
        for x, y in self.pillars:
            self.objects.append(vwall(x, y, TOWER_TOP))
        self.pillars = []
        arq = sum(1 for o in self.objects if o.get("arq") == "1")
        return {"lvn": num(number), "cdw": self.condition, "ntg": num(self.targets), "arq": num(arq),
                "dt": num(self.direction), "dat": self.objects}


# ---- the levels ----
# Each level names its tools; the comment gives the winning order and a losing one. Storeys: 0 on the
# tower floor, 1 on the first floor piece (S1), 2 on the second (S2).

MIDDLE_GATE = dict(top=S2_TOP + 0.35, bottom=SHELF_TOP - 0.1)   # a gate of the middle storey
TOP_GATE = dict(top=S2_TOP + 1.7, bottom=S2_TOP - 0.1)          # a gate of the top storey


def level_1():
    # The hero waits on a pin in the top storey; the princess in the storey below. Win: drop. Nothing
    # can go wrong.
    l = Level("Princess", "one pin holds the hero above the princess", direction=1)
    l.wall(-2.5, 0.4, c=S2)
    l.pin_from_right("drop", S2_PIN, 0.4)
    l.wall(-2.5, 2.5, c=S1)
    l.hero(1.5, S2_TOP, left=True)
    l.princess(-1.6, SHELF_TOP)
    l.coins(-1.5, S2_TOP, 1.2, 0.3)
    l.coins(0, FLOOR, 4.0, 0.3)
    l.hand(1.65, S2_PIN - 0.5)
    return l


def level_2():
    # The chest sits on the pin that roofs the hero's storey. Win: roof.
    l = Level("Chest", "pull the roof pin and the chest drops to the hero", direction=1)
    l.pin_from_left("roof", SHELF_PIN, 0.4)
    l.wall(0.4, 2.5, c=S1)
    l.wall(-2.5, 2.5, c=S2)
    l.item("Chest", -1.4, SHELF_TOP)
    l.hero(1.4, FLOOR, left=True)
    l.coins(1.6, SHELF_TOP, 1.0, 0.3)
    l.hand(-1.55, SHELF_PIN - 0.5)
    return l


def level_3():
    # A sword over the goblin: drop it on him. Win: sword. Lose: gate (the goblin reaches the hero).
    l = Level("Enemy", "drop the sword on the goblin; the other pin lets him out", targets=1, direction=2)
    l.wall(-2.5, 0.6, c=S1)
    l.pin_from_right("sword", SHELF_PIN, 0.6)
    l.wall(-2.5, 2.5, c=S2)
    l.item("Sword", 1.6, SHELF_TOP)
    l.gate("gate", -0.6)
    l.hero(-1.8, FLOOR)
    l.goblin(1.6, FLOOR, left=True)
    return l


def level_4():
    # The hero in the middle storey between two gates: gold behind one, a goblin behind the other.
    # Win: left. Lose: right.
    l = Level("Coin", "two gates: gold on one side, a goblin on the other", direction=1)
    l.wall(-2.5, 2.5, c=S1)
    l.wall(-2.5, 2.5, c=S2)
    l.gate("left", -0.9, **MIDDLE_GATE)
    l.gate("right", 0.9, **MIDDLE_GATE)
    l.item("PileOfGold", -1.8, SHELF_TOP)
    l.hero(0, SHELF_TOP, left=True)
    l.goblin(1.8, SHELF_TOP, left=True)
    l.coins(0, FLOOR, 3.0, 0.3)
    return l


def level_5():
    # Breather: the hero drops from the top storey to a princess among coins. Win: hero. Lose: goblin
    # (he drops on her).
    l = Level("Princess", "drop the hero, not the goblin, onto the princess's floor", direction=2)
    l.pin_from_left("hero", S2_PIN, -0.5)
    l.pin_from_right("goblin", S2_PIN, 0.5, arq=0)
    l.vwall(0, S2 - 0.25, TOWER_TOP, w=1.0)
    l.wall(-2.5, 2.5, c=S1)
    l.hero(-1.6, S2_TOP)
    l.goblin(1.6, S2_TOP, left=True)
    l.princess(1.6, SHELF_TOP, left=True)
    l.coins(-1.5, SHELF_TOP, 1.2, 0.3)
    l.coins(0.3, SHELF_TOP, 0.8, 0.3)
    l.coins(0, FLOOR, 4.0, 0.3)
    return l


def level_6():
    # Arm first: the sword falls two storeys to the hero. Win: sword, gate. Lose: gate first.
    l = Level("Enemy", "arm the hero before the goblin comes", targets=1, direction=2)
    l.pin_from_left("sword", S2_PIN, -0.7)
    l.wall(-0.7, 2.5, c=S2)
    l.wall(-0.7, 2.5, c=S1)
    l.item("Sword", -1.6, S2_TOP)
    l.gate("gate", 0.5)
    l.hero(-1.6, FLOOR)
    l.goblin(1.7, FLOOR, left=True)
    return l


def level_7():
    # The chest hangs over the goblin in the middle storey. Win: rope, gate. Lose: gate first.
    l = Level("Chest", "cut the rope: the chest crushes the goblin, then open the way", direction=2)
    l.wall(-2.5, 2.5, c=S1)
    l.wall(0.6, 2.5, c=S2 + 1.0)
    l.wall(-2.5, 0.0, c=S2)
    l.gate("gate", -0.3, **MIDDLE_GATE)
    l.rope("rope", "ChestRope", "Chest", (1.5, S2 + 0.75), (1.5, SHELF_TOP + 1.3))
    l.hero(-1.6, SHELF_TOP)
    l.goblin(1.5, SHELF_TOP, left=True)
    l.coins(0, FLOOR, 4.0, 0.3)
    return l


def level_8():
    # Hero | door | goblin | gate | princess on the ground; the sword waits upstairs over the goblin.
    # Win: sword, door, gate. Lose: door or gate first (the goblin takes whoever it sees).
    l = Level("Princess", "drop the sword on the goblin before opening either side", direction=2)
    l.wall(-2.5, -0.6, c=S1)
    l.wall(0.6, 2.5, c=S1)
    l.wall(0.6, 2.5, c=S2)
    l.door("door", -1.2, rail=2.3)
    l.gate("gate", 1.2)
    l.pin_from_left("sword", S2_PIN, 0.6)
    l.item("Sword", 0, S2_TOP)
    l.hero(-2.0, FLOOR)
    l.goblin(0, FLOOR, left=True)
    l.princess(2.0, FLOOR, left=True)
    return l


def level_9():
    # A bug guards the gold in the top storey. Win: sword, bug. Lose: bug first.
    l = Level("Coin", "arm the hero, then drop the bug and the gold", direction=2)
    l.wall(-2.5, -0.8, c=S1)
    l.pin_from_left("sword", S2_PIN, -0.8)
    l.wall(-0.8, 0.8, c=S2)
    l.pin_from_right("bug", S2_PIN, 0.8)
    l.vwall(0, S2_TOP, S2_TOP + 1.4)
    l.item("Sword", -1.7, S2_TOP)
    l.bug(1.3, S2_TOP, left=True)
    l.item("PileOfGold", 2.0, S2_TOP)
    l.hero(-1.7, SHELF_TOP)
    l.wall(-0.8, 2.5, c=S1)
    return l


def level_10():
    # Breather: the chest on a rope over a room of coins, a gate before it; either order wins.
    # Win: rope, gate (or gate, rope). Lose: bug (it drops by the hero).
    l = Level("Chest", "cut the rope and open the gate; leave the bug's pin alone", direction=1)
    l.wall(-2.5, -0.6, c=S2 + 1.2)
    l.rope("rope", "ChestRope", "Chest", (-1.6, S2 + 0.95), (-1.6, -1.5))
    l.wall(-0.7, 0.6, c=S1)
    l.gate("gate", -0.4)
    l.pin_from_right("bug", SHELF_PIN, 0.6, arq=0)
    l.wall(-0.7, 2.5, c=S2)
    l.vwall(0.35, SHELF_TOP, S2 - 0.25)
    l.bug(1.7, SHELF_TOP, left=True)
    l.hero(0.5, FLOOR, left=True)
    l.coins(-2.15, FLOOR, 0.5, 0.3)
    l.coins(2.1, FLOOR, 0.6, 0.3)
    l.coins(1.4, S2_TOP, 1.6, 0.3)
    return l


def level_11():
    # Two goblins, one sword: arm first. Win: sword, then gate and drop in either order. Lose: gate first.
    l = Level("Enemy", "two goblins, one sword", targets=2, direction=2)
    l.pin_from_left("sword", SHELF_PIN, -1.0)
    l.wall(-1.0, 1.0, c=S1)
    l.pin_from_right("drop", S2_PIN, 1.0)
    l.wall(-1.0, 1.0, c=S2)
    l.gate("gate", 0)
    l.item("Sword", -1.7, SHELF_TOP)
    l.hero(-1.7, FLOOR)
    l.goblin(1.5, FLOOR, left=True)
    l.goblin(1.7, S2_TOP, left=True)
    return l


def level_12():
    # An archer between the hero and the princess in the middle storey; the sword waits over him, on
    # the pin whose strip also blocks the right gate's way up until it is out.
    # Win: upper, left, right. Lose: left first (he shoots).
    l = Level("Princess", "silence the archer before opening either side", direction=2)
    l.wall(-2.5, 2.5, c=S1)
    l.wall(-2.5, -0.8, c=S2)
    low_gate = dict(top=S2_PIN - 1.0, bottom=FRAME_TOP - PULL + 0.05)
    l.gate("left", -1.2, **low_gate)
    l.gate("right", 1.2, **low_gate)
    l.pin_from_right("upper", S2_PIN, -0.8)
    l.item("Sword", 0, S2_TOP)
    l.hero(-2.0, SHELF_TOP)
    l.archer(0, SHELF_TOP, left=True)
    l.princess(2.0, SHELF_TOP, left=True)
    l.coins(0, FLOOR, 4.0, 0.3)
    l.coins(-1.7, S2_TOP, 1.2, 0.3)
    return l

def level_13():
    # The hero waits in the middle storey under the sword; a bug on the ground below, a door before the
    # gold. Win: sword, hero, door. Lose: hero before the sword (the bug beats him unarmed).
    l = Level("Coin", "arm the hero, drop him on the bug, then open the door to the gold", direction=2)
    l.pin_from_left("sword", S2_PIN, -1.0)
    l.wall(-1.0, 2.5, c=S2)
    l.pin_from_left("hero", SHELF_PIN, -0.6)
    l.wall(-0.6, 2.5, c=S1)
    l.door("door", 1.3, rail=2.3)
    l.item("Sword", -1.8, S2_TOP)
    l.hero(-1.8, SHELF_TOP)
    l.bug(-0.2, FLOOR, left=True)
    l.item("PileOfGold", 2.05, FLOOR)
    l.coins(0.6, SHELF_TOP, 1.6, 0.3)
    return l

def level_14():
    # A goblin on the ground, an archer in the middle storey with a sword over him.
    # Win: sword, gate, upper (upper at any time). Lose: gate before the sword.
    l = Level("Enemy", "one sword for the hero, one for the archer", targets=2, direction=2)
    l.pin_from_left("sword", SHELF_PIN, -0.8)
    l.wall(-0.8, 2.5, c=S1)
    l.gate("gate", 0.2)
    l.item("Sword", -1.7, SHELF_TOP)
    l.hero(-1.7, FLOOR)
    l.goblin(1.6, FLOOR, left=True)
    l.pin_from_right("upper", S2_PIN, 0.6)
    l.wall(-2.5, 0.6, c=S2)
    l.item("Sword", 1.6, S2_TOP)
    l.archer(1.6, SHELF_TOP, left=True)
    return l


def level_15():
    # Breather: the hero comes down two pins to the princess, in either order; the bug behind the gate
    # is a danger only while the hero is still upstairs. Win: upper, lower (or lower, upper; or upper,
    # gate, lower). Lose: gate first (the bug reaches the hero), or lower, gate.
    l = Level("Princess", "bring the hero down two floors before the bug is let out", direction=2)
    l.wall(-2.5, 0.5, c=S2)
    l.pin_from_right("upper", S2_PIN, 0.5)
    l.gate("gate", -0.5, **TOP_GATE, arq=0)
    l.wall(-2.5, 0.5, c=S1)
    l.pin_from_right("lower", SHELF_PIN, 0.5)
    l.hero(1.6, S2_TOP, left=True)
    l.bug(-1.6, S2_TOP)
    l.princess(1.0, FLOOR, left=True)
    l.coins(-1.5, SHELF_TOP, 1.4, 0.3)
    l.coins(-1.5, FLOOR, 1.6, 0.3)
    return l


def level_16():
    # The chest hangs at the top of the tower over the archer in the middle storey; the hero waits in
    # the top storey on a pin.
    # Win: rope, drop. Lose: drop first (the archer shoots him as he lands).
    l = Level("Chest", "the chest crushes the archer, then the hero comes down to it", direction=2)
    l.wall(-2.5, 2.5, c=S1)
    l.pin_from_left("drop", S2_PIN, -0.6)
    l.wall(-0.6, 0.7, c=S2)
    l.vwall(0.7, S2_TOP, S2_TOP + 1.6)   # the hero must not see the chest from up here
    l.wall(0.7, 2.5, c=S2 + 2.4)
    l.rope("rope", "ChestRope", "Chest", (1.6, S2 + 2.15), (1.6, S2 + 0.9))
    l.hero(-1.6, S2_TOP)
    l.archer(1.6, SHELF_TOP, left=True)
    l.coins(-0.15, S2_TOP, 0.6, 0.3)
    l.coins(0, FLOOR, 4.0, 0.3)
    return l

def level_17():
    # The hero drops two storeys to a sword, then the goblin comes, then the princess is let down.
    # Win: hero, gate, princess. Lose: princess before the goblin is dead.
    l = Level("Princess", "take the sword, beat the goblin, then bring the princess down", direction=2)
    l.pin_from_left("hero", S2_PIN, -0.8)
    l.wall(-0.8, 2.5, c=S2)
    l.wall(-0.8, 0.8, c=S1)
    l.pin_from_right("princess", SHELF_PIN, 0.8)
    l.gate("gate", -0.3)
    l.hero(-1.8, S2_TOP)
    l.princess(1.8, SHELF_TOP, left=True)
    l.item("Sword", -1.7, FLOOR)
    l.goblin(0.4, FLOOR, left=True)
    l.coins(1.6, S2_TOP, 1.2, 0.3)
    return l

def level_18():
    # In the middle storey the gold lies before an archer; a sword hangs over him in the top storey,
    # a bug over the hero. Win: archer, gate. Lose: gate first (the archer shoots), or bug.
    l = Level("Coin", "drop the sword on the archer before the gate", direction=2)
    l.wall(-2.5, 2.5, c=S1)
    l.pin_from_left("bug", S2_PIN, -1.2, arq=0)
    l.wall(-1.2, 1.3, c=S2)
    l.pin_from_right("archer", S2_PIN - 0.3, 1.3)
    l.gate("gate", 0.0, **MIDDLE_GATE)
    l.bug(-1.9, S2_TOP)
    l.item("Sword", 1.95, S2_TOP - 0.3)
    l.hero(-1.9, SHELF_TOP)
    l.item("PileOfGold", 0.8, SHELF_TOP)
    l.archer(1.95, SHELF_TOP, left=True)
    l.coins(0, FLOOR, 4.0, 0.3)
    return l

def level_19():
    # A goblin behind the gate, a bug in the top storey over the goblin's shaft, a sword over the hero.
    # Win: sword, bug, gate (the goblin beats the bug, the armed hero the goblin). Lose: gate first.
    l = Level("Enemy", "let the goblin take the bug, then meet him armed", targets=2, direction=2)
    l.pin_from_left("sword", SHELF_PIN, -0.9)
    l.wall(-0.9, 1.4, c=S1)
    l.pin_from_right("bug", S2_PIN, 1.4)
    l.wall(-2.5, 1.4, c=S2)
    l.gate("gate", 0.3)
    l.item("Sword", -1.8, SHELF_TOP)
    l.bug(2.0, S2_TOP, left=True)
    l.hero(-1.8, FLOOR)
    l.goblin(1.0, FLOOR, left=True)
    return l


def level_20():
    # Breather: the chest hangs at the top of the tower over an open shaft down to the hero, among
    # coins; a goblin waits on a pin over the hero's side. Win: rope. Lose: goblin (he drops on the hero).
    l = Level("Chest", "cut the rope and the chest falls three storeys; leave the goblin's pin", direction=2)
    l.wall(0.6, 2.5, c=S2 + 2.4)
    l.rope("rope", "ChestRope", "Chest", (1.5, S2 + 2.15), (1.5, S2 + 1.0))
    l.wall(-2.5, 0.5, c=S2)
    l.pin_from_left("goblin", SHELF_PIN, -0.4, arq=0)
    l.wall(-0.4, 0.5, c=S1)
    l.goblin(-1.6, SHELF_TOP)
    l.hero(-0.6, FLOOR)
    l.coins(-1.5, S2_TOP, 1.6, 0.3)
    l.coins(0, SHELF_TOP, 0.8, 0.3)
    l.coins(1.6, FLOOR, 1.4, 0.3)
    return l

# ---- liquids ----
LEDGE = FLOOR + 0.5    # top of a raised stretch of the ground storey's floor (a pit between two ledges)


def ledge(l, x0, x1):
    l.wall(x0, x1, c=FLOOR + 0.25)


def level_21():
    # The princess and a magma pool share the top storey's pin; under the magma a tank of water waits
    # on its own pin over the hero. Win: drop, door (the magma falls into the water and turns to stone,
    # the princess comes down on the other side of the door). Lose: water, drop, door (the tank empties
    # round the hero, too thin to catch all the magma that follows, and he walks into what is left).
    l = Level("Princess", "keep the water tank full: it turns the falling magma to stone", direction=1)
    l.wall(-2.5, -1.7, c=S2)
    l.pin_from_right("drop", S2_PIN, -1.7)
    l.princess(-1.1, S2_TOP)
    l.vwall(0.45, S2_TOP, TOWER_TOP)
    l.liquid("Magma", 1.6, S2_TOP, 30)
    l.vwall(0.45, SHELF_TOP, S2 - 0.25)
    l.wall(0.2, 0.7, c=S1)
    l.pin_from_right("water", SHELF_PIN, 0.7, arq=0)
    l.liquid("Water", 1.6, SHELF_TOP, 70)
    l.door("door", -0.5)   # the full rail: the open bar rises clear of the hero's head
    l.hero(1.6, FLOOR, left=True)
    l.coins(-2.1, S2_TOP, 0.6, 0.3)
    return l


def level_22():
    # The magma waits in the top storey on a pin; below it, the middle storey's floor is two pins, one
    # over the hero and one over the goblin, and the pool lands across both. Win: pour, right (or right,
    # pour). Lose: left with pour, in either order (the magma comes down on the hero).
    l = Level("Enemy", "tip the magma onto the goblin, not onto the hero", targets=1, direction=2)
    l.wall(-2.5, -1.1, c=S2)
    l.vwall(-1.35, S2_TOP, TOWER_TOP)
    l.pin_from_right("pour", S2_PIN, -1.1, at=2.0)
    l.vwall(1.35, S2_TOP + 0.02, TOWER_TOP)   # hangs from the top, so the pin slides out under it
    l.liquid("Magma", 0, S2_TOP, 60, tank="Large")
    l.pin_from_left("left", SHELF_PIN, -0.7)
    l.wall(-0.7, 0.7, c=S1)
    l.pin_from_right("right", SHELF_PIN, 0.7)
    l.vwall(0, FLOOR, S1 - 0.25)
    l.hero(-1.7, FLOOR)
    l.goblin(1.7, FLOOR, left=True)
    l.coins(-1.9, S2_TOP, 0.8, 0.3)
    return l


def level_23():
    # Gas rises: it waits under the goblin's corner of the middle storey, between the gate and the gold.
    # Win: gas, gate (the goblin drops into the gas, the hero walks to the gold). Lose: gate first (the
    # goblin, nearer the gold, meets the hero on the way).
    l = Level("Coin", "gas rises: let it up under the goblin, then open the gate", direction=2)
    l.wall(-2.5, 1.4, c=S1)
    l.pin_from_right("gas", SHELF_PIN, 1.4)
    l.vwall(1.15, FLOOR, S1 - 0.25)
    l.liquid("Gas", 1.85, FLOOR, 30, tank="Small")
    l.wall(-2.5, 2.5, c=S2)
    l.gate("gate", -0.7, **MIDDLE_GATE)
    l.hero(-1.8, SHELF_TOP)
    l.item("PileOfGold", 0.5, SHELF_TOP)
    l.goblin(2.0, SHELF_TOP, left=True)
    l.coins(-0.3, FLOOR, 2.6, 0.3)
    return l


def level_24():
    # Gas kills goblins, not bugs. Win: sword, gate (the armed hero beats the bug). Lose: gate first, or
    # gas, gate (the bug drops through the gas unharmed and the unarmed hero follows it down).
    l = Level("Enemy", "the bug breathes gas: arm the hero instead", targets=1, direction=2)
    l.wall(-2.5, 0.6, c=S1)
    l.pin_from_right("gas", SHELF_PIN, 0.6, arq=0)
    l.vwall(0.85, FLOOR, S1 - 0.25)
    l.liquid("Gas", 1.7, FLOOR, 36)
    l.gate("gate", -0.4, top=S2_PIN - 1.0, bottom=FRAME_TOP - PULL + 0.05)
    l.pin_from_left("sword", S2_PIN, -1.4, arq=0)
    l.wall(-1.4, 2.5, c=S2)
    l.item("Sword", -1.95, S2_TOP)
    l.hero(-1.7, SHELF_TOP)
    l.bug(1.7, SHELF_TOP, left=True)
    l.coins(0.6, S2_TOP, 2.6, 0.3)
    return l


def level_25():
    # Breather: gold among coins below, behind a door; magma waits over the hero's way down. Win: hero
    # and door, in either order. Lose: magma (it runs down the hero's way and over the gold).
    l = Level("Coin", "drop the hero and open the door to the gold; leave the magma where it is", direction=2)
    l.pin_from_left("hero", S2_PIN, -0.5)
    l.wall(-0.5, 0.5, c=S2)
    l.pin_from_right("magma", S2_PIN, 0.5, arq=0)
    l.vwall(0, S2_TOP, TOWER_TOP)
    l.liquid("Magma", 1.5, S2_TOP, 36)
    l.hero(-1.6, S2_TOP)
    l.door("door", 1.2, rail=2.3)
    l.item("PileOfGold", 1.95, FLOOR)
    l.coins(-1.5, SHELF_TOP, 1.6, 0.3)
    l.coins(-0.3, FLOOR, 2.0, 0.3)
    l.coins(1.7, SHELF_TOP, 1.2, 0.3)
    l.wall(-2.5, -0.6, c=S1)
    l.wall(0.6, 2.5, c=S1)
    return l


def level_26():
    # Frost freezes whom it touches: a pool of it waits in a basin of the ground storey under the
    # goblin's pin; the hero comes down from the top storey and walks to the goblin's end of the middle
    # storey, where the hole the goblin leaves is his way down to the gold. Win: trap, hero (the goblin
    # drops into the frost, the hero lands by the basin and walks to the gold). Lose: hero first (the
    # goblin meets him on the middle storey).
    l = Level("Coin", "drop the goblin into the frost before you let the hero down", direction=1)
    l.pin_from_left("trap", SHELF_PIN, -0.2, arq=0)
    l.wall(-0.2, 2.5, c=S1)
    l.vwall(-1.3, FLOOR, S1 - 0.25)
    l.liquid("Frost", -2.0, FLOOR, 30, tank="Small")
    l.goblin(-2.0, SHELF_TOP)
    l.item("PileOfGold", 1.9, FLOOR)
    l.wall(-2.5, 0.8, c=S2)
    l.pin_from_right("hero", S2_PIN, 0.8)
    l.vwall(0.55, S2_TOP, TOWER_TOP)
    l.hero(1.7, S2_TOP, left=True)
    l.coins(-0.9, S2_TOP, 2.4, 0.3)
    l.coins(0.6, FLOOR, 1.6, 0.3)
    return l


def level_27():
    # The goblin runs at the hero as soon as the door opens, across a trapdoor over a shaft with frost
    # at its foot. Win: trap, door (the goblin falls into the frost on his way). Lose: door first (he
    # crosses the shut trapdoor).
    l = Level("Enemy", "freeze the goblin before you open the door", targets=1, direction=2)
    # The trapdoor and the floor on the hero's side lie a step below the goblin's floor, which the
    # trapdoor's far part slides out under: his feet touch one floor at a time, and he only steps down.
    # The hole is far enough right that the hero, who walks once both tools are used, stops short of it.
    low = S2 - 0.1
    l.wall(-2.5, 0.4, c=low)
    l.pin_from_right("trap", low + 0.15, 0.4, at=0.9)
    l.wall(1.4, 2.5, c=S2)
    l.door("door", -1.2, bottom=low + 0.25, rail=2.3)
    l.hero(-2.0, low + 0.25)
    l.goblin(1.95, S2_TOP, left=True)
    l.wall(-2.5, 2.5, c=S1)
    l.vwall(-0.1, SHELF_TOP, low - 0.25)   # wider than the hole: the frozen goblin lies inside
    l.vwall(1.9, SHELF_TOP, S2 - 0.25)
    l.liquid("Frost", 0.9, SHELF_TOP, 30, tank="Small")
    l.item("PileOfGold", -1.5, SHELF_TOP)
    l.coins(2.35, SHELF_TOP, 0.3, 0.3)
    l.coins(0, FLOOR, 4.0, 0.3)
    return l


def level_28():
    # Two goblins: a chest hangs over the one upstairs, magma waits over the one by the gate.
    # Win: rope and magma, in either order. Lose: gate first (the goblin below reaches the hero).
    l = Level("Enemy", "a chest for one goblin, magma for the other; keep the gate shut", targets=2, direction=2)
    l.gate("gate", -1.2)
    l.hero(-2.0, FLOOR)
    l.goblin(1.7, FLOOR, left=True)
    l.wall(-2.5, 0.6, c=S1)
    l.pin_from_right("magma", SHELF_PIN, 0.6)
    l.vwall(0.35, SHELF_TOP, S2 - 0.25)
    l.liquid("Magma", 1.55, SHELF_TOP, 40)
    l.wall(-2.5, 2.5, c=S2)
    l.goblin(1.6, S2_TOP, left=True)
    l.wall(0.6, 2.5, c=S2 + 2.55)
    l.rope("rope", "ChestRope", "Chest", (1.6, S2 + 2.3), (1.6, S2 + 1.55))
    l.coins(-0.6, S2_TOP, 2.4, 0.3)
    l.coins(-0.9, SHELF_TOP, 2.4, 0.3)
    return l


def level_29():
    # The hero waits in the top storey over a floor that roofs a gas pocket; a goblin waits on a pin
    # in a cell over the princess; the gate between them is the way. Win: hero, gate (in either order).
    # Lose: gas (the floor he lands on opens over it), or goblin (he drops on her).
    l = Level("Princess", "bring the hero down and open the gate; leave the gas and the goblin", direction=2)
    l.wall(-2.5, 0.9, c=S1)
    l.pin_from_right("gas", SHELF_PIN, 0.9, arq=0)
    l.vwall(0.65, FLOOR, S1 - 0.25)
    l.liquid("Gas", 1.7, FLOOR, 36)
    l.princess(-1.9, SHELF_TOP)
    l.gate("gate", -0.5, **MIDDLE_GATE)
    l.pin_from_left("goblin", S2_PIN, -1.5, arq=0)
    l.vwall(-1.25, S2_TOP, TOWER_TOP)   # the goblin's cell
    l.wall(-1.5, 0.9, c=S2)
    l.pin_from_right("hero", S2_PIN, 0.9)
    l.goblin(-2.0, S2_TOP)
    l.hero(1.9, S2_TOP, left=True)
    l.coins(0.35, S2_TOP, 0.7, 0.3)
    l.coins(-1.0, FLOOR, 2.6, 0.3)
    return l


def level_30():
    # The magma lake: the whole ground storey is a chamber of magma under the middle storey, where a
    # goblin stands on a pin at each side of the hero; a gate holds the right-hand one back. Win: left
    # and right, in either order (each goblin drops into the lake). Lose: gate first.
    l = Level("Enemy", "drop both goblins into the magma lake; keep the gate shut", targets=2, direction=2)
    l.liquid("Magma", -1.3, FLOOR, 44, radius=0.09, tank="Large")
    l.liquid("Magma", 1.3, FLOOR, 44, radius=0.09, tank="Large")
    l.pin_from_left("left", SHELF_PIN, -1.7)
    l.wall(-1.7, 1.7, c=S1)
    l.pin_from_right("right", SHELF_PIN, 1.7)
    l.vwall(-0.95, SHELF_TOP, S2 - 0.25)
    l.gate("gate", 0.7, **MIDDLE_GATE)
    l.goblin(-2.1, SHELF_TOP)
    l.hero(-0.15, SHELF_TOP)
    l.goblin(2.1, SHELF_TOP, left=True)
    l.wall(-2.5, 2.5, c=S2)
    l.coins(0, S2_TOP, 4.0, 0.3)
    return l


def level_31():
    # A goblin over a gas pocket, a bug under a frost tank; the hero waits upstairs on a pin.
    # Win: gas and frost, in either order. Lose: hero first (he drops between them).
    l = Level("Enemy", "gas for the goblin, frost for the bug", targets=2, direction=2)
    l.pin_from_left("gas", SHELF_PIN, -0.4)
    l.wall(-0.4, 2.5, c=S1)
    l.vwall(-0.65, FLOOR, S1 - 0.25)
    l.liquid("Gas", -1.6, FLOOR, 40)
    l.goblin(-1.7, SHELF_TOP)
    l.vwall(0.9, SHELF_TOP, S2 - 0.25)   # the goblin would go for the bug
    l.bug(1.8, SHELF_TOP, left=True)
    l.wall(-2.5, -0.2, c=S2)
    l.pin_from_right("hero", S2_PIN, -0.2, arq=0)
    l.vwall(1.05, S2_TOP, TOWER_TOP)
    l.hero(0.3, S2_TOP, left=True)
    l.liquid("Frost", 1.8, S2_TOP, 24, tank="Small")
    l.coins(-1.4, S2_TOP, 2.0, 0.3)
    l.coins(1.0, FLOOR, 2.6, 0.3)
    return l


def level_32():
    # The goblin runs at the hero as soon as the door opens; a cell of magma waits over his way, with
    # water over it that would waste it. Win: magma, door (he runs into the pool). Lose: door first, or
    # water, door (the magma is stone before it falls). All three tools are required, so the hero, who
    # would walk once they are all used, stays where he is in a win and never steps into the pool.
    l = Level("Enemy", "the magma is the weapon: do not cool it", targets=1, direction=2)
    l.door("door", -1.6, rail=2.3)
    l.hero(-2.2, FLOOR)
    l.goblin(1.9, FLOOR, left=True)
    l.wall(-2.5, -0.6, c=S1)
    l.pin_from_right("magma", SHELF_PIN, -0.6, at=1.6)
    l.wall(0.6, 2.5, c=S1)   # under the pin's far part, so the cell's wall stands when it slides out
    l.vwall(-0.85, SHELF_TOP, S2 - 0.25)
    l.vwall(0.85, SHELF_TOP, S2 - 0.25)
    l.liquid("Magma", 0, SHELF_TOP, 24, tank="Small")
    l.wall(-2.5, -0.6, c=S2)
    l.pin_from_right("water", S2_PIN, -0.6, at=1.6)
    l.wall(0.6, 2.5, c=S2)
    l.vwall(-0.85, S2_TOP, TOWER_TOP)
    l.vwall(0.85, S2_TOP, TOWER_TOP)
    l.liquid("Water", 0, S2_TOP, 36, tank="Small")
    l.item("PileOfGold", -1.7, SHELF_TOP)
    l.coins(1.7, SHELF_TOP, 1.2, 0.3)
    l.coins(-1.7, S2_TOP, 1.2, 0.3)
    l.coins(1.7, S2_TOP, 1.2, 0.3)
    return l


def level_33():
    # The chest hangs at the top of the tower over a hole down to the hero's storey, behind a gate; the
    # floor he stands on roofs a gas pocket. Win: rope, gate (in either order). Lose: floor (the gas
    # rises round him).
    l = Level("Chest", "cut the chest down and open the gate; keep the hero's floor in", direction=2)
    l.pin_from_right("floor", SHELF_PIN, 0.2, arq=0)
    l.wall(-2.5, 0.2, c=S1)
    l.vwall(-0.05, FLOOR, S1 - 0.25)
    l.liquid("Gas", 1.25, FLOOR, 40)
    l.hero(1.7, SHELF_TOP, left=True)
    l.gate("gate", -0.9, **MIDDLE_GATE)
    l.wall(-0.4, 2.5, c=S2)
    l.wall(-2.5, -0.8, c=S2 + 2.4)
    l.rope("rope", "ChestRope", "Chest", (-1.6, S2 + 2.15), (-1.6, S2 + 1.0))
    l.coins(-1.5, FLOOR, 2.0, 0.3)
    l.coins(1.0, S2_TOP, 2.4, 0.3)
    return l


def level_34():
    # The hero comes down two storeys to the gold, one pin at a time; the magma over his way out would
    # burn the gold, and the water over it only makes a heap of stone in his way. Win: hero, lower (or
    # lower, hero). Lose: magma first.
    l = Level("Coin", "bring the hero down; the magma stays up", direction=2)
    l.pin_from_left("lower", SHELF_PIN, -0.4)
    l.wall(-0.4, 0.6, c=S1)
    l.pin_from_right("magma", SHELF_PIN, 0.6, arq=0)
    l.vwall(0.35, SHELF_TOP, S2 - 0.25)
    l.liquid("Magma", 1.55, SHELF_TOP, 36)
    l.item("PileOfGold", 1.9, FLOOR)
    l.pin_from_left("hero", S2_PIN, -0.6)
    l.wall(-0.6, 0.5, c=S2)
    l.pin_from_right("water", S2_PIN, 0.5, arq=0)
    l.vwall(0.75, S2_TOP, TOWER_TOP)
    l.liquid("Water", 1.6, S2_TOP, 44)
    l.hero(-1.0, S2_TOP)
    l.coins(-0.05, S2_TOP, 0.9, 0.3)
    l.coins(-1.5, FLOOR, 1.6, 0.3)
    return l


def level_35():
    # Two goblins: one over a gas pocket, one under magma, with water over the magma that would waste
    # it; the hero waits upstairs. Win: gas and magma, in either order. Lose: hero first (he drops on
    # the goblin), or water, magma (the stone spares the goblin) and then the hero.
    l = Level("Enemy", "gas for one goblin, magma for the other; the water is a trap", targets=2, direction=2)
    l.pin_from_left("gas", SHELF_PIN, -0.6)
    l.wall(-0.6, 0.6, c=S1)
    l.vwall(-0.85, FLOOR, S1 - 0.25)
    l.liquid("Gas", -1.7, FLOOR, 36, tank="Small")
    l.goblin(-1.8, SHELF_TOP)
    l.pin_from_right("magma", SHELF_PIN, 0.6)
    l.vwall(0.85, SHELF_TOP, S2 - 0.25)
    l.liquid("Magma", 1.7, SHELF_TOP, 36)
    l.goblin(1.8, FLOOR, left=True)
    l.hero(-1.8, S2_TOP)
    l.pin_from_left("hero", S2_PIN, -0.9, arq=0)
    l.wall(-0.9, 0.85, c=S2)
    l.pin_from_right("water", S2_PIN, 0.85, arq=0)
    l.vwall(1.1, S2_TOP, TOWER_TOP)
    l.liquid("Water", 1.8, S2_TOP, 44)
    l.coins(-0.0, S2_TOP, 1.4, 0.3)
    return l


LEVELS = [level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9, level_10,
          level_11, level_12, level_13, level_14, level_15, level_16, level_17, level_18, level_19, level_20,
          level_21, level_22, level_23, level_24, level_25,
          level_26, level_27, level_28, level_29, level_30, level_31, level_32, level_33, level_34,
          level_35]


def pieces(text):
    return [text[i:i + PIECE] for i in range(0, len(text), PIECE)]


def numbered():
    """Every chamber by its number: levels 1-35 here, the trap chambers from 36 on in modules of their own
    (tools/art/levels_traps_*.py, each a dict NUMBERED of number -> maker). The numbers must run on from 1
    without a gap: the game counts the assets up to the first missing one."""
    import levels_traps_a
    import levels_traps_b
    import levels_traps_c
    out = {i: make for i, make in enumerate(LEVELS, start=1)}
    for module in (levels_traps_a, levels_traps_b, levels_traps_c):
        for i, make in module.NUMBERED.items():
            if i in out:
                sys.exit("level %d is made twice (%s)" % (i, module.__name__))
            out[i] = make
    missing = [i for i in range(1, max(out) + 1) if i not in out]
    if missing:
        sys.exit("levels missing: %s" % missing)
    return [out[i] for i in sorted(out)]


def write(levels):
    os.makedirs(OUT_DIR, exist_ok=True)
    for i, make in enumerate(levels, start=1):
        record = make().record(i)
        text = json.dumps(record, separators=(",", ":"), ensure_ascii=False)
        asset = {"data": pieces(text), "find": ""}
        with open(os.path.join(OUT_DIR, "Lv_%03d.json" % i), "w") as f:
            json.dump(asset, f, indent=1, ensure_ascii=False)
            f.write("\n")
    print("wrote %d levels to %s" % (len(levels), os.path.relpath(OUT_DIR, ROOT)))


def taps(levels):
    # Tools are numbered per kind in record order (pin0, slider0, rope0, ...), as levelsolver names them.
    for i, make in enumerate(levels, start=1):
        l = make()
        print("%d %s: %s" % (i, l.condition, l.idea))
        count = {}
        for t in l.tools:
            label = "%s%d" % (t.kind, count.setdefault(t.kind, 0))
            count[t.kind] += 1
            if t.kind == "rope":
                (x1, y1), (x2, y2) = t.where
                how = "--swipe %s,%s>%s,%s@T" % (num(x1), num(y1), num(x2), num(y2))
            else:
                how = "--tap %s,%s@T" % (num(t.where[0]), num(t.where[1]))
            print("  %-8s %-9s %s" % (label, t.name, how))


if __name__ == "__main__":
    if "--taps" in sys.argv[1:]:
        taps(numbered())
    else:
        write(numbered())
