"""Chambers 44-51: traps, doors, portals and heavy objects (written by levels.py)."""
from levels import *  # noqa: F401,F403 (the builder and the tower's measures)

CHARACTERS = 256                    # the layer the traps look for
TRAP_BLOCK = 15360                  # stone, rock, ground and bars stop a trap's view


def arrow_trap(l, x, y, right, patrol=0.0, speed=1.0):
    """An arrow trap whose lane runs level with y; it watches and shoots towards +x when `right`.
    A patrolling one rides `patrol` units up and back at `speed` until it fires."""
    r = base("ArrowTrap", (x, y))
    r["irg"] = "1" if right else "0"
    # A lane no taller than the pair of arrows: a character falling into it is seen only once the
    # arrows, shot at the trap's height, can meet his body (a taller box fires while he is still
    # above their flight, and they miss).
    r["siz"] = size(0.1, 0.1)
    r["dtc"] = size(0, 0)
    r["lyb"] = num(TRAP_BLOCK)
    r["lyc"] = num(CHARACTERS)
    if patrol:
        r["dtm"] = num(patrol)
        r["spm"] = num(speed)
    l.objects.append(r)


def bear_trap(l, x, surface):
    l.objects.append(base("BearTrap", (x, surface + 0.01)))


def mine(l, x, surface):
    l.item("Mine", x, surface)


def dragon_head(l, x, y, right):
    """A dragon head on a column: the flame ignores turning, so the head faces by its template."""
    l.objects.append(base("DragonHead" if right else "DragonHeadLeft", (x, y)))


def fan(l, x, surface, reach=3.0, pull=1.0, name="fan"):
    """A fan standing on `surface`: a tap switches it on or off. While on it eats the gas within two
    units of it (and, once it has eaten five drops, all the gas within `reach` three seconds later)."""
    r = base("Fan", (x, surface))
    r["rdu"] = num(reach)
    r["frc"] = num(pull)
    r["srt"] = "180"
    l.objects.append(r)
    centre = (x, surface + 0.42)
    l._tool(name, "fan", (centre[0], centre[1] + LEVEL_ROOT_Y), (centre, centre), 0.45)


def spin_wood(l, x, y, width, lower, upper):
    """A plank of `width` turning on a hinge at its middle between `lower` and `upper` degrees."""
    r = base("SpinWood", (x, y))
    r["siz"] = size(lower, upper)
    # The hinge's pin picture, where the template has it: a record without it shrinks it to nothing.
    r["tsn"] = {"pos": vec(x, y), "rot": vec(), "scl": vec(1, 1, 1)}
    r["lio"] = "Default"
    r["iil"] = "5"
    plank = base("Wood", (x, y))   # the plank's own place, read in the same frame as the hinge's
    plank["bcd"] = {"ofs": size(0, 0), "siz": size(width - 0.1, 0.36), "eab": "1"}
    plank["spt"] = {"siz": size(width, 0.4), "lio": "Default", "iil": "4"}
    r["dat"] = plank
    l.objects.append(r)


def red_brick(l, x0, x1, y0, y1):
    w, h = x1 - x0, y1 - y0
    r = base("RedBrick", ((x0 + x1) / 2, (y0 + y1) / 2))
    r["bcd"] = {"ofs": size(0, 0), "siz": size(w, h), "eab": "1"}
    r["spt"] = {"siz": size(w, h), "lio": "Default", "iil": "3"}
    l.objects.append(r)


def level_44():
    # An arrow trap on the right column watches the ground storey's lane; a door shuts its eye, a goblin
    # waits between that door and the hero's gate, and a mine waits at the top of a shaft over him.
    # Win: door, gate (the trap sees the goblin and shoots him; the hero walks on to the gold). Lose:
    # gate first (the goblin meets the hero), or mine (its blast takes the goblin and reaches the hero
    # behind his gate).
    l = Level("Coin", "open the trap's eye on the goblin, then let the hero walk its lane", direction=2)
    l.hero(-2.0, FLOOR)
    l.gate("gate", -1.2)
    l.goblin(0.2, FLOOR, left=True)
    l.door("door", 1.5, rail=2.3)
    l.item("PileOfGold", 2.0, FLOOR)
    arrow_trap(l, 2.2, FLOOR + 0.7, right=False)
    l.wall(-2.5, -0.3, c=S1)
    l.wall(0.7, 2.5, c=S1)
    l.vwall(-0.55, SHELF_TOP, S2 - 0.25)
    l.vwall(0.95, SHELF_TOP, S2 - 0.25)
    l.wall(-2.5, -0.3, c=S2)
    l.pin_from_right("mine", S2_PIN, -0.3, arq=0)
    mine(l, 0.2, S2_TOP)
    l.coins(-1.65, SHELF_TOP, 1.3, 0.3)
    l.coins(1.85, SHELF_TOP, 1.1, 0.3)
    l.coins(-1.4, S2_TOP, 1.8, 0.3)
    return l


def level_45():
    # A bear trap lies on the princess's floor; a goblin waits over it, the hero over the far end.
    # Win: goblin, hero (the goblin drops into the trap and it shuts on him; the hero walks over it).
    # Lose: hero first (he walks into the open trap).
    l = Level("Princess", "let the goblin spring the bear trap before the hero comes down", direction=1)
    l.princess(-2.0, FLOOR)
    bear_trap(l, -0.5, FLOOR)
    l.pin_from_left("goblin", SHELF_PIN, 0.1)
    l.wall(0.1, 1.3, c=S1)
    l.pin_from_right("hero", SHELF_PIN, 1.3)
    l.vwall(-1.55, SHELF_TOP, S2 - 0.25)
    l.vwall(0.7, SHELF_TOP, S2 - 0.25)
    l.goblin(-0.5, SHELF_TOP, left=True)
    l.hero(1.9, SHELF_TOP, left=True)
    l.wall(-2.5, 2.5, c=S2)
    l.coins(0, S2_TOP, 4.0, 0.3)
    return l


def level_46():
    # A dragon head breathes along the ground storey; a gate shields the goblin in the cell before it,
    # the hero waits on a pin over the goblin. Win: shield (the next breath burns the goblin). Lose:
    # hero first (he drops on the goblin unarmed).
    l = Level("Enemy", "pull the shield away from the dragon's breath, not the hero's floor", targets=1, direction=2)
    dragon_head(l, -2.1, FLOOR + 0.55, right=True)
    l.gate("shield", -1.5)
    l.goblin(-0.05, FLOOR, left=True)
    l.vwall(0.65, FLOOR, S1 - 0.25)
    l.wall(-2.5, -0.5, c=S1)
    l.pin_from_right("hero", SHELF_PIN, -0.5)
    l.hero(-0.05, SHELF_TOP, left=True)
    l.wall(-2.5, 2.5, c=S2)
    l.coins(1.7, FLOOR, 1.4, 0.3)
    l.coins(-1.9, SHELF_TOP, 0.8, 0.3)
    l.coins(0, S2_TOP, 4.0, 0.3)
    return l


def level_47():
    # Gas pools in a cup under the first floor, under the hero's pin; a fan waits on a ledge in the cup
    # and the princess beyond its lip. Win: fan, hero (the fan eats the gas, then he drops through the
    # clean cup and walks under the lip to her). Lose: hero first (he falls through the gas).
    l = Level("Princess", "switch the fan on to eat the gas before the hero drops through it", direction=1)
    l.princess(-2.0, FLOOR)
    l.vwall(0.2, FLOOR + 1.0, S1 - 0.25)
    l.liquid("Gas", 1.4, FLOOR, 30, tank="Small")
    l.wall(1.6, 2.5, c=FLOOR + 0.85, h=0.3)
    fan(l, 2.05, FLOOR + 1.0)
    l.wall(-2.5, 0.4, c=S1)
    l.pin_from_right("hero", SHELF_PIN, 0.4)
    l.hero(0.9, SHELF_TOP, left=True)
    l.wall(-2.5, 2.5, c=S2)
    l.coins(-1.0, SHELF_TOP, 2.4, 0.3)
    l.coins(0, S2_TOP, 4.0, 0.3)
    return l


def level_48():
    # A mine rests on a plank that turns on a hinge; a pin holds the plank's far end level over the
    # goblin's cell. Win: prop (the plank tips and the mine rolls off onto the goblin). Lose: gate
    # first (the goblin reaches the hero).
    l = Level("Enemy", "knock the plank's prop away: it tips the mine onto the goblin", targets=1, direction=2)
    l.wall(-2.5, 2.5, c=S1)
    l.hero(-1.9, SHELF_TOP)
    l.gate("gate", -0.9, **MIDDLE_GATE)
    l.goblin(1.8, SHELF_TOP, left=True)
    l.wall(-2.5, -0.6, c=S2)
    spin_wood(l, 0.4, S2_TOP + 0.18, 2.0, -50, 1)
    l.pin_from_right("prop", S2_PIN, 0.9)
    mine(l, 1.0, S2_TOP + 0.36)
    l.coins(0, FLOOR, 4.0, 0.3)
    return l


def level_49():
    # A red brick walls the chest in; a mine waits at the top of a shaft that comes down on the hero's
    # side of it, the hero on a pin in the storey above. Win: mine, hero (the blast clears the brick
    # before he comes near). Lose: hero, mine (he waits at the brick and the mine comes down on him).
    l = Level("Chest", "blast the red brick before the hero walks up to it", direction=2)
    red_brick(l, 1.2, 1.7, FLOOR, S1 - 0.25)
    l.item("Chest", 2.15, FLOOR)
    l.pin_from_left("hero", SHELF_PIN, -1.0)
    l.wall(-1.0, 0.1, c=S1)
    l.wall(1.1, 2.5, c=S1)
    l.hero(-1.9, SHELF_TOP)
    l.vwall(-0.15, SHELF_TOP, S2 - 0.25)
    l.vwall(1.35, SHELF_TOP, S2 - 0.25)
    l.wall(-2.5, 0.1, c=S2)
    l.pin_from_right("mine", S2_PIN, 0.1)
    mine(l, 0.6, S2_TOP)
    l.coins(-0.6, FLOOR, 2.4, 0.3)
    l.coins(2.0, SHELF_TOP, 0.8, 0.3)
    l.coins(-1.2, S2_TOP, 2.4, 0.3)
    return l


def level_50():
    # The trap gallery: the hero comes down the tower into the ground storey and walks it to the gold,
    # past gas (the fan on its ledge eats it), an arrow trap's lane and a bear trap; a goblin over the
    # bear trap springs both, and a gate keeps a dragon head's breath off him while he waits.
    # Win: fan, goblin, hero. Lose: hero first (he lands by the goblin), goblin before the fan (the gas
    # rises up the goblin's hole, out of the fan's reach and round the hero's way down), or shield (the
    # goblin burns and the traps stay loaded).
    l = Level("Coin", "a gallery of traps: spend each one before the hero walks it", direction=1)
    arrow_trap(l, -2.2, FLOOR + 0.5, right=True)
    l.item("PileOfGold", -1.0, FLOOR)
    bear_trap(l, 0.0, FLOOR)
    l.liquid("Gas", 1.3, FLOOR, 30, tank="Small")
    l.wall(1.8, 2.5, c=FLOOR + 0.85, h=0.3)
    fan(l, 2.2, FLOOR + 1.0)   # clear of the hero's way down: its touch kills him while it runs
    l.wall(-2.5, -0.5, c=S1)
    l.pin_from_right("goblin", SHELF_PIN, -0.5)
    l.goblin(0.0, SHELF_TOP, left=True)
    dragon_head(l, -2.1, SHELF_TOP + 0.55, right=True)
    l.gate("shield", -1.5, **MIDDLE_GATE)
    l.wall(-2.5, 0.9, c=S2)
    l.pin_from_right("hero", S2_PIN, 0.9)
    l.hero(1.45, S2_TOP, left=True)
    l.coins(-0.6, S2_TOP, 2.4, 0.3)
    return l


def level_51():
    # An arrow trap rides up and down the right column of the middle storey; the hero waits behind a
    # gate at the far end. Over the storey a goblin stands on a plank turning on a hinge, its far end
    # on a prop. Win: prop (the plank tips him down into the storey, where the trap's lane finds him
    # on its next sweep). Lose: gate first (the trap finds the hero).
    l = Level("Enemy", "tip the goblin down into the riding arrow trap's sweep", targets=1, direction=2)
    l.wall(-2.5, 2.5, c=S1)
    l.hero(-2.0, SHELF_TOP)
    l.gate("gate", -1.2, **MIDDLE_GATE)
    arrow_trap(l, 2.2, SHELF_TOP + 0.3, right=False, patrol=1.0, speed=1.0)
    l.wall(-2.5, -0.5, c=S2)
    spin_wood(l, 0.5, S2_TOP + 0.18 - 0.25, 2.0, -60, 1)
    l.pin_from_right("prop", S2_PIN, 1.2)
    l.goblin(1.0, S2_TOP + 0.11, left=True)
    l.coins(0, FLOOR, 4.0, 0.3)
    l.coins(-1.6, S2_TOP, 1.6, 0.3)
    return l


NUMBERED = {44: level_44, 45: level_45, 46: level_46, 47: level_47, 48: level_48, 49: level_49, 50: level_50,
            51: level_51}
