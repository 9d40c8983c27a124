"""Chambers 52-60: doors worked by plates, dropped spikes, portals and teleport pads (written by levels.py).

Plates, doors, portals and pads are not tools: they answer what the player's pins let loose. A plate
fires once, when the hero, the princess, a bug or an archer lands or walks on it, or a chest falls on it;
a goblin passes over it without a sound. A walker cannot step over the rim of an armed plate or of a
pad (a fired plate's box is off), so those in a walker's way lie flush in a floor course.
"""
from levels import *  # noqa: F401,F403 (the builder and the tower's measures)
from levels_traps_b import arrow_trap  # the same trap as in 44-51, here without a patrol

PLATE_H = 0.16         # a plate's height over the floor it lies on
FLOOR_TO_SHELF = (S1 - 0.25) - FLOOR   # the ground storey's height under the first floor piece


def plate_record(x, surface):
    r = base("Plate", (x, surface))
    r["bcd"] = {"ofs": size(0, PLATE_H / 2), "siz": size(0.8, PLATE_H), "eab": "1"}
    return r


PAD_H = 0.12           # a teleport pad's base


def course(l, bottom, x0, x1, plates=(), h=PLATE_H, gap=0.8):
    """A floor course h thick on `bottom` from x0 to x1, with a gap `gap` wide for each plate (or pad)
    at the x of `plates`, so they lie flush and walkers cross them. Returns the new surface."""
    edges = [x0]
    for x in sorted(plates):
        edges += [x - gap / 2, x + gap / 2]
    edges.append(x1)
    for a, b in zip(edges[::2], edges[1::2]):
        if b - a > 1e-6:
            l.wall(a, b, c=bottom + h / 2, h=h)
    return bottom + h


def plate_door(l, plate_x, plate_surface, x, y, w, h):
    """A plate and the door it opens: the door stands from its lower left corner (x, y), w wide and h
    high, and shrinks towards that corner when the plate fires (lying in a floor, a trapdoor)."""
    r = base("TriggerDoor", (0, 0))
    door = base("Door", (x, y))
    door["siz"] = size(w, h)
    r["mob"] = door
    r["trg"] = plate_record(plate_x, plate_surface)
    l.objects.append(r)


def plate_spike(l, plate_x, plate_surface, x, y, width=1.0):
    """A plate and the spike it drops: the spike hangs point down with its base at (x, y); its picture
    is `width` wide and its teeth 0.1 narrower (the solid back keeps the template's)."""
    r = base("TriggerSpike", (0, 0))
    spike = base("Spike", (x, y), 180)
    spike["bcd"] = {"ofs": size(0, 0.15), "siz": size(width - 0.1, 0.3), "eab": "1"}
    spike["spt"] = {"siz": size(width, 0.5), "lio": "Default", "iil": "4"}
    r["mob"] = spike
    r["trg"] = plate_record(plate_x, plate_surface)
    l.objects.append(r)


def portal_end(name, pos, to=None, seconds=1.0):
    r = base(name, pos)
    r["tim"] = num(seconds)
    r["irg"] = "1" if to else "0"
    r["dtm"] = size(*(to or pos))
    return r


def portal(l, a, b, b_to=None, seconds=2.0, shrink=0.6, hidden=0.4):
    """A portal from end a to end b (world points): a character or a sword that enters one end
    shrinks, waits `hidden` seconds and grows back at the other. With `b_to`, end b travels between b
    and b_to, `seconds` a leg."""
    r = base("Portal", (0, 0))
    r["pt1"] = portal_end("End1", a)
    r["pt2"] = portal_end("End2", b, b_to, seconds)
    r["tsi"] = num(shrink)
    r["tso"] = num(shrink)
    r["tiw"] = num(hidden)
    l.objects.append(r)


def level_52():
    # The hero is shut in behind a door that a plate across the ground storey opens, the gold beyond
    # it; the bug waits two storeys over that plate, the sword one storey over the hero. Win: sword,
    # bug (it lands on the plate, the door opens, it runs onto the armed hero, who walks on to the
    # gold). Lose: bug first.
    l = Level("Coin", "the bug lands on the plate and the door opens: arm the hero first", direction=2)
    l.pin_from_left("sword", SHELF_PIN, -1.0)
    l.wall(-1.0, 0.2, c=S1)
    l.item("Sword", -1.8, SHELF_TOP)
    l.hero(-2.0, FLOOR)
    plate_door(l, 0.75, FLOOR, -1.0, FLOOR, 0.5, FLOOR_TO_SHELF)
    l.wall(-2.5, 0.2, c=S2)
    l.pin_from_right("bug", S2_PIN, 0.2)
    l.bug(0.75, S2_TOP, left=True)
    l.item("PileOfGold", 2.05, FLOOR)
    l.coins(-1.0, S2_TOP, 2.6, 0.3)
    return l


def level_53():
    # A spike hangs in a niche right over the goblin's head; its plate lies in the ground storey under
    # the princess's shaft. Win: princess, gate (she lands on the plate, the spike drops on the goblin,
    # the hero walks to her). Lose: gate first (the goblin sees the hero and runs at him).
    l = Level("Princess", "the princess's landing drops the spike on the goblin", direction=2)
    ground = course(l, FLOOR, -2.5, 2.5, plates=[0.2])
    l.hero(-2.0, ground)
    l.gate("gate", -1.4)
    l.wall(-2.5, -0.3, c=S1)
    l.pin_from_right("princess", SHELF_PIN, -0.3)
    l.princess(0.2, SHELF_TOP, left=True)
    niche = ground + 1.55
    l.wall(1.1, 2.5, c=niche)
    l.goblin(1.85, ground, left=True)
    plate_spike(l, 0.2, ground - PLATE_H, 1.8, niche - 0.25, width=1.3)
    l.wall(-2.5, 2.5, c=S2)
    l.coins(-1.9, SHELF_TOP, 0.9, 0.3)
    l.coins(0, S2_TOP, 3.6, 0.3)
    return l


def marker(l, x, y):
    """A TriggerTransPos: a placed point with no behaviour and nothing drawn."""
    l.objects.append(base("TriggerTransPos", (x, y)))


def plank(l, x0, x1, surface, h=0.36):
    """A wooden plank lying from x0 to x1 on `surface`: magma burns it away."""
    r = base("Wood", ((x0 + x1) / 2, surface + h / 2 + 0.01))
    r["bcd"] = {"ofs": size(0, 0), "siz": size(x1 - x0, h), "eab": "1"}
    r["spt"] = {"siz": size(x1 - x0 + 0.1, h + 0.04), "lio": "Default", "iil": "4"}
    l.objects.append(r)


def level_54():
    # The goblin stands on a trapdoor at the top of the tower over a magma pool; the trapdoor's plate
    # lies at the foot of the hero's shaft. Win: hero (he lands on the plate, the trapdoor drops the
    # goblin into the magma). Lose: magma first (it burns the plank lying under it and floods the
    # ground storey, where the hero lands).
    l = Level("Enemy", "land the hero on the plate: the trapdoor drops the goblin into the magma; leave the magma's pin",
              targets=1, direction=2)
    ground = course(l, FLOOR, -2.5, 2.5, plates=[-1.0])
    plank(l, 0.6, 2.2, ground)
    plate_door(l, -1.0, FLOOR, 0.0, S2 - 0.25, 2.5, 0.5)
    marker(l, -1.0, ground + 0.5)
    l.wall(-0.5, 0.0, c=S1)
    l.pin_from_right("magma", SHELF_PIN, 0.0, arq=0)
    l.vwall(-0.25, SHELF_TOP, S2 - 0.25)
    l.liquid("Magma", 1.25, SHELF_TOP, 90, tank="Large")
    l.pin_from_left("hero", S2_PIN, -0.5)
    l.wall(-0.5, 0.0, c=S2)
    l.vwall(-0.25, S2_TOP, TOWER_TOP)
    l.hero(-1.0, S2_TOP)
    l.goblin(1.6, S2_TOP, left=True)
    l.coins(-2.0, S2_TOP, 0.7, 0.3)
    return l


def level_55():
    # The sword waits at the top of the tower over a portal in a closed room; the portal's other end
    # opens over the hero, shut in beside the goblin's gate. Win: sword, gate (the sword goes through
    # the portal and drops onto the hero). Lose: gate first.
    l = Level("Enemy", "the portal takes the sword down to the hero; keep the gate shut till then",
              targets=1, direction=2)
    l.hero(-2.0, FLOOR)
    l.gate("gate", 0.3)
    l.goblin(1.7, FLOOR, left=True)
    l.wall(-2.5, 2.5, c=S1)
    l.wall(-2.5, 0.8, c=S2)
    l.pin_from_right("sword", S2_PIN, 0.8)
    l.item("Sword", 1.65, S2_TOP)
    portal(l, (1.65, SHELF_TOP + 0.55), (-2.0, FLOOR + 1.75))
    l.coins(-1.2, SHELF_TOP, 2.4, 0.3)
    l.coins(-1.0, S2_TOP, 2.6, 0.3)
    return l


def level_56():
    # One end of the portal sweeps the middle storey to and fro; the other opens in the princess's
    # sealed cell. Whoever drops into the middle storey is swept through to her. Win: hero. Lose:
    # goblin first (he comes out beside her).
    l = Level("Princess", "the travelling portal sweeps up whoever drops in: send the hero, not the goblin",
              direction=1)
    l.princess(-2.0, FLOOR)
    l.vwall(-0.9, FLOOR, S1 - 0.25)
    portal(l, (-1.55, FLOOR + 1.35), (-1.8, SHELF_TOP + 0.45), b_to=(1.8, SHELF_TOP + 0.45), seconds=2.0)
    l.wall(-2.5, 2.5, c=S1)
    l.pin_from_left("hero", S2_PIN, -0.5)
    l.wall(-0.5, 0.5, c=S2)
    l.pin_from_right("goblin", S2_PIN, 0.5, arq=0)
    l.vwall(0, S2_TOP, TOWER_TOP)
    l.hero(-1.6, S2_TOP)
    l.goblin(1.6, S2_TOP, left=True)
    l.coins(0.8, FLOOR, 2.8, 0.3)
    return l


def pads(l, x, surface):
    """Twin teleport pads on one floor, at x - 1.5 and x + 1.5, their bases on `surface`."""
    l.objects.append(base("TeleportPads", (x, surface + 0.02)))


def level_57():
    # The hero waits in the middle storey over pad A, the sword over him; pad B stands in the goblin's
    # room across the wall. Win: sword, hero (armed, he lands on A, comes out on B and beats the
    # goblin). Lose: hero first.
    l = Level("Enemy", "the pad sends the hero to the goblin: arm him before he steps on it", targets=1,
              direction=2)
    pads(l, -0.2, FLOOR)
    ground = course(l, FLOOR, 0.05, 2.5, plates=[1.3], h=PAD_H, gap=1.0)
    l.vwall(-0.2, FLOOR, S1 - 0.25)
    l.goblin(2.15, ground, left=True)
    l.pin_from_left("hero", SHELF_PIN, -0.45)
    l.wall(-0.45, 2.5, c=S1)
    l.hero(-1.7, SHELF_TOP)
    l.pin_from_left("sword", S2_PIN, -0.45)
    l.wall(-0.45, 2.5, c=S2)
    l.item("Sword", -1.7, S2_TOP)
    l.coins(1.1, SHELF_TOP, 2.4, 0.3)
    l.coins(1.1, S2_TOP, 2.4, 0.3)
    return l


def level_58():
    # The goblin waits over pad A; pad B stands in the hero's room, behind a narrow door whose plate
    # waits under the chest; the sword hangs over the hero. Win: sword first, then goblin and chest in
    # either order. Lose: goblin and chest before the sword (he comes through the pads and the door).
    l = Level("Enemy", "the pads bring the goblin, the plate opens his door: arm the hero first", targets=1,
              direction=2)
    pads(l, -0.5, FLOOR)
    l.vwall(-0.5, FLOOR, S2 - 0.25)
    plate_door(l, 0.5, SHELF_TOP, 1.6, FLOOR, 0.3, FLOOR_TO_SHELF)
    l.hero(2.2, FLOOR, left=True)
    l.pin_from_left("goblin", SHELF_PIN, -0.75)
    l.goblin(-2.0, SHELF_TOP)
    l.wall(-0.75, 1.7, c=S1)
    l.pin_from_right("sword", SHELF_PIN, 1.7)
    l.item("Sword", 2.2, SHELF_TOP)
    l.pin_from_left("chest", S2_PIN, 1.2)
    l.item("Chest", 0.5, S2_TOP)
    l.wall(1.2, 2.5, c=S2)
    l.coins(-1.6, S2_TOP, 1.4, 0.3)
    l.coins(1.1, FLOOR, 0.8, 0.3)
    return l


def level_59():
    # The goblin stands under a hanging spike; its plate lies under the far end of a portal whose
    # near end waits under the bug. Win: bug (through the portal onto the plate: the spike drops on
    # the goblin). Lose: gate first (the goblin runs at the hero).
    l = Level("Enemy", "the portal drops the bug onto the spike's plate; keep the gate shut till then",
              targets=1, direction=1)
    ground = course(l, FLOOR, -2.5, 2.5, plates=[-0.2])
    l.hero(2.0, ground, left=True)
    l.gate("gate", 1.4)
    niche = ground + 1.55
    l.wall(-2.5, -1.1, c=niche)
    l.goblin(-1.85, ground)
    plate_spike(l, -0.2, FLOOR, -1.8, niche - 0.25, width=1.3)
    portal(l, (-1.6, SHELF_TOP + 0.55), (-0.2, ground + 1.6))
    l.wall(-2.5, 2.5, c=S1)
    l.pin_from_left("bug", S2_PIN, -0.8)
    l.wall(-0.8, 2.5, c=S2)
    l.bug(-1.6, S2_TOP)
    l.coins(2.1, SHELF_TOP, 0.6, 0.3)
    l.coins(-0.2, SHELF_TOP, 1.4, 0.3)
    l.coins(0.5, S2_TOP, 1.8, 0.3)
    return l



def level_60():
    # The whole tower: the hero drops into the middle storey, where one end of a portal sweeps to and
    # fro, and comes out over the plate of the princess's door in the ground storey, in the lane of an
    # arrow trap that shoots once; the goblin waits over the same lane. Win: goblin (the trap shoots
    # him), hero. Lose: hero first (the trap shoots him as he lands).
    l = Level("Princess", "let the arrow trap spend its arrows on the goblin, then send the hero through the portal",
              direction=2)
    ground = course(l, FLOOR, -2.5, 2.5, plates=[0.0])
    arrow_trap(l, -2.2, ground + 0.45, True)
    door_top = SHELF_PIN - 0.65
    plate_door(l, 0.0, FLOOR, 1.2, ground, 0.4, door_top - ground)
    marker(l, 0.0, ground + 0.5)
    l.princess(2.05, ground, left=True)
    portal(l, (0.0, ground + 1.6), (-2.0, SHELF_TOP + 0.45), b_to=(-0.6, SHELF_TOP + 0.45), seconds=1.5)
    l.wall(-2.5, 0.2, c=S1)
    l.vwall(-0.05, SHELF_TOP, S2 - 0.25)
    l.pin_from_right("goblin", SHELF_PIN, 0.2)
    l.goblin(0.8, SHELF_TOP, left=True)
    l.pin_from_left("hero", S2_PIN, -0.6)
    l.wall(-0.6, 2.5, c=S2)
    l.hero(-1.6, S2_TOP)
    l.coins(1.2, S2_TOP, 2.2, 0.3)
    l.coins(1.9, SHELF_TOP, 0.8, 0.3)
    return l


LEVELS_C = [level_52, level_53, level_54, level_55, level_56, level_57, level_58, level_59, level_60]
FIRST = 52
NUMBERED = {FIRST + i: make for i, make in enumerate(LEVELS_C)}
